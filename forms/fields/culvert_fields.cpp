#include "culvert_fields.h"

#include <cmath>

#include "calculation.h"
#include "field_text.h"
#include "messages.h"
#include "numbers.h"

namespace pm {

namespace {

// One numeric entry of the form: its text, where it goes, and its message on failure.
struct Entry {
    const char* field;  // name of the text box
    const std::string& text;
    double& target;
    const char* message;
    Dim dim = Dim::Ratio;  // how the typed value converts to the stored one
};

// Converts the entries in order into the project; the failed entry at the first failure,
// which leaves that entry and the later ones as they were. With blankIsZero an empty entry
// stores 0.
FailedEntry ConvertEntries(std::initializer_list<Entry> entries, Project& prj, const UnitSystem& units,
                           bool blankIsZero = false)
{
    for (const Entry& e : entries) {
        std::optional<double> v = blankIsZero && IsBlankText(e.text) ? std::optional<double>(0) : ConvertNumber(e.text);
        if (!v) return FailEntry(prj, e.message, e.field, e.text);
        e.target = EntryValue(*v, e.target, e.dim, units);
    }
    return {};
}

constexpr const char* HeightMessage = "Entry for Culvert Height is not a number";
constexpr const char* WidthMessage = "Entry for Culvert Width is not a number";
constexpr const char* TopMessage = "Entry for Top Radius is not a number";

// Converts the dimensions that the shape uses.
FailedEntry ConvertDimensions(const CulvertFields& f, Project& prj, const UnitSystem& units, bool blankIsZero = false)
{
    constexpr Dim L = Dim::Length;
    switch (prj.ShapeCode) {
    case 1:
        return ConvertEntries({{"TextRise", f.TextRise, prj.CulvertRise, HeightMessage, L}}, prj, units, blankIsZero);
    case 2:
        return ConvertEntries({{"TextRise", f.TextRise, prj.CulvertRise, HeightMessage, L},
                               {"TextSpan", f.TextSpan, prj.CulvertSpan, WidthMessage, L},
                               {"TextTop", f.TextTop, prj.TopRadius, TopMessage, L}},
                              prj, units, blankIsZero);
    case 3:
    case 4:
        return ConvertEntries({{"TextRise", f.TextRise, prj.CulvertRise, HeightMessage, L},
                               {"TextSpan", f.TextSpan, prj.CulvertSpan, WidthMessage, L}},
                              prj, units, blankIsZero);
    default:
        return {};  // the user-defined rise comes from the culvert table
    }
}

bool ValidShapeIndex(int index) { return index >= 0 && index <= 4; }

}  // namespace

CulvertFields FillCulvertForm(const Project& prj, const UnitSystem& units)
{
    CulvertFields f;
    f.TextDesc = prj.ProjectDescription;
    f.Textusel = EntryText(prj.UsInvertElev, Dim::Elevation, units);
    f.Textdsel = EntryText(prj.DsInvertElev, Dim::Elevation, units);
    f.Textlength = EntryText(prj.CulvertLength, Dim::Length, units);
    f.Textroughness = EntryText(prj.ManningN);
    f.Textentloss = EntryText(prj.EntranceLossCoeff);
    f.Textexloss = EntryText(prj.ExitLossCoeff);
    f.TextRise = EntryText(prj.CulvertRise, Dim::Length, units);
    f.TextSpan = EntryText(prj.CulvertSpan, Dim::Length, units);
    f.TextTop = EntryText(prj.TopRadius, Dim::Length, units);
    f.SelectedShape = ValidShapeIndex(prj.ShapeCode - 1) ? prj.ShapeCode - 1 : -1;
    f.labculslope = UpdateCulvertSlope(f).value_or(std::string());
    return f;
}

namespace {

FailedEntry ReadCulvertForm(const CulvertFields& f, Project& prj, const UnitSystem& units, bool blankIsZero)
{
    prj.InputErrorCount = 0;
    prj.InputErrorMessage.clear();
    prj.ProjectDescription = f.TextDesc;
    FailedEntry failed = ConvertEntries(
        {{"Textusel", f.Textusel, prj.UsInvertElev, "Entry for U/S Invert El is not a number", Dim::Elevation},
         {"Textdsel", f.Textdsel, prj.DsInvertElev, "Entry for D/S Invert El is not a number", Dim::Elevation},
         {"Textlength", f.Textlength, prj.CulvertLength, "Entry for Culvert Length is not a number", Dim::Length},
         {"Textroughness", f.Textroughness, prj.ManningN, "Entry for Roughness Coefficient is not a number"},
         {"Textentloss", f.Textentloss, prj.EntranceLossCoeff, "Entry for Entrance Loss Coefficient is not a number"},
         {"Textexloss", f.Textexloss, prj.ExitLossCoeff, "Entry for Exit Loss Coefficient is not a number"}},
        prj, units, blankIsZero);
    if (failed.failed()) return failed;
    // With no option selected the stored shape stands.
    if (ValidShapeIndex(f.SelectedShape)) {
        prj.ShapeCode = f.SelectedShape + 1;
        prj.ShapeName = ShapeNameOf(prj.ShapeCode);
    }
    return ConvertDimensions(f, prj, units, blankIsZero);
}

}  // namespace

FailedEntry ParseCulvertForm(const CulvertFields& f, Project& prj, const UnitSystem& units)
{
    return ReadCulvertForm(f, prj, units, false);
}

FailedEntry ParseCulvertFormToSave(const CulvertFields& f, Project& prj, const UnitSystem& units)
{
    return ReadCulvertForm(f, prj, units, true);
}

std::optional<std::string> UpdateCulvertSlope(const CulvertFields& f)
{
    std::optional<double> us = ConvertNumber(f.Textusel);
    std::optional<double> ds = ConvertNumber(f.Textdsel);
    std::optional<double> length = ConvertNumber(f.Textlength);
    if (!us || !ds || !length) return std::nullopt;
    if (*us == 0 || *ds == 0 || *length == 0) return std::string();
    const double slope = (*us - *ds) / *length;
    // Entries at the ends of the number range can give a slope with no decimal form.
    if (!std::isfinite(slope)) return std::string();
    return FixedText(slope, 5);
}

ShapeRows ShowShapeFields(int shapeCode)
{
    ShapeRows rows;
    rows.Rise = shapeCode >= 1 && shapeCode <= 4;
    rows.Span = shapeCode >= 2 && shapeCode <= 4;
    rows.Top = shapeCode == 2;
    rows.Other = shapeCode == 5;
    return rows;
}

FailedEntry BuildXsTableFromForm(const CulvertFields& f, Project& prj, SectionTable& table, const UnitSystem& units)
{
    prj.InputErrorCount = 0;
    prj.InputErrorMessage.clear();
    if (!ValidShapeIndex(f.SelectedShape)) {
        prj.InputErrorCount = 1;
        prj.InputErrorMessage = "Error selecting shape";
        return {};
    }
    prj.ShapeCode = f.SelectedShape + 1;
    prj.ShapeName = ShapeNameOf(prj.ShapeCode);
    if (FailedEntry failed = ConvertDimensions(f, prj, units); failed.failed()) return failed;
    CalcOptions opt;
    opt.Units = units.Id;
    if (!CalculateSectionTable(prj, table, opt).ok) {
        prj.InputErrorCount = 1;
        prj.InputErrorMessage = SectionTableErrorMessage;
    }
    return {};
}

}  // namespace pm
