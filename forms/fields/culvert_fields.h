#pragma once

#include <optional>
#include <string>

#include "field_text.h"
#include "project.h"
#include "results.h"

namespace pm {

// The texts as shown on the culvert geometry form.
struct CulvertFields {
    std::string TextDesc;
    std::string Textusel, Textdsel, Textlength;
    std::string Textroughness, Textentloss, Textexloss;
    std::string TextRise, TextSpan, TextTop;
    int SelectedShape = 0;      // index 0..4 of the selected Shape option; -1 when none is
    std::string labculslope;    // culvert slope as displayed
    bool operator==(const CulvertFields&) const = default;
};

// Which dimension rows (label and text box together) and buttons a shape shows.
struct ShapeRows {
    bool Rise = false;    // Rise, TextRise
    bool Span = false;    // Span, TextSpan
    bool Top = false;     // Top, TextTop
    bool Other = false;   // the "User De&fined Shape" button
};

// The fields of a freshly loaded form for the project, lengths and elevations in units;
// the slope label is filled too.
CulvertFields FillCulvertForm(const Project& prj, const UnitSystem& units = SiUnits);

// Reads the form into the project, stopping at the first entry that is not a number;
// entries converted before it stay stored. Sets InputErrorCount and InputErrorMessage;
// returns the entry it stopped at. Lengths and elevations are read in units and stored in m.
FailedEntry ParseCulvertForm(const CulvertFields& f, Project& prj, const UnitSystem& units = SiUnits);

// The reading of Save: as ParseCulvertForm, except that an empty entry stores 0 (which the
// file holds and the form shows empty again), so that an unfinished project can be saved;
// only an entry the file could not hold (a text that is not a number) stops it.
FailedEntry ParseCulvertFormToSave(const CulvertFields& f, Project& prj, const UnitSystem& units = SiUnits);

// New text of the slope label from the three elevation and length entries, or nullopt
// when one of them is not a number (the label keeps what it shows).
std::optional<std::string> UpdateCulvertSlope(const CulvertFields& f);

// The rows shown for shape code 1..5.
ShapeRows ShowShapeFields(int shapeCode);

// Takes the shape and its dimensions from the form, then builds the property table.
// Dimensions converted stay in the project; no validation is made. Returns the
// dimension entry that is not a number, if one is not.
FailedEntry BuildXsTableFromForm(const CulvertFields& f, Project& prj, SectionTable& table,
                                 const UnitSystem& units = SiUnits);

}  // namespace pm
