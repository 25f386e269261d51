#pragma once

#include <string>
#include <string_view>

#include "project.h"
#include "units.h"

namespace pm {

// Text form of a value on the culvert and boundary forms: a value of exactly 0 counts
// as not entered and shows as an empty field.
std::string EntryText(double value);
// The same for an SI value of dimension d shown in units.
std::string EntryText(double si, Dim d, const UnitSystem& units);
// General text of an SI value of dimension d shown in units (a 0 shows as a number).
std::string ShownText(double si, Dim d, const UnitSystem& units);

// The SI value of an entry of dimension d typed in units, to replace `stored`. An entry that
// still holds the value the form showed for `stored` (general text, or `decimals` fixed
// decimals when decimals >= 0) keeps `stored`: a metre value shown in feet is rounded, and
// reading the rounded feet back would move every value the user left alone. Otherwise the
// typed value converted; in SI always the typed value.
double EntryValue(double typed, double stored, Dim d, const UnitSystem& units, int decimals = -1);

// A row number as it appears in the messages: one leading blank, then the digits.
std::string RowNumberText(int row);

// True when the text holds nothing but blanks (or nothing at all).
bool IsBlankText(std::string_view text);

// The entry a form's reading stopped at: the name of its text box (empty when the
// reading did not stop at an entry) and the text typed in it.
struct FailedEntry {
    std::string Field;
    std::string Text;
    bool failed() const { return !Field.empty(); }
};

// The line shown below the "not a number" message of an entry that would be a number
// with a point in place of its comma ("0,013"); empty text for any other entry.
std::string DecimalCommaNote(std::string_view text);

// Records the failure of an entry: InputErrorCount 1 and the message, with the
// decimal-comma note on a line of its own below it when the text calls for one.
FailedEntry FailEntry(Project& prj, const std::string& message, const std::string& field, const std::string& text);

// Reads the entry `text` of the box `field` into target: a value of dimension dim typed in
// units in place of `stored` (EntryValue). An entry that is not a number records its failure
// ("Entry for <name> is not a number") in prj and failed, and returns false.
bool ReadEntry(const std::string& text, double& target, double stored, Dim dim, const UnitSystem& units,
               const std::string& name, const std::string& field, Project& prj, FailedEntry& failed);

}  // namespace pm
