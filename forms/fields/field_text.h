#pragma once

#include <string>
#include <string_view>

namespace pm {

// Text form of a value on the culvert and boundary forms: a value of exactly 0 counts
// as not entered and shows as an empty field.
std::string EntryText(double value);

// A row number as it appears in the messages: one leading blank, then the digits.
std::string RowNumberText(int row);

// True when the text holds nothing but blanks (or nothing at all).
bool IsBlankText(std::string_view text);

}  // namespace pm
