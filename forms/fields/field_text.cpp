#include "field_text.h"

#include "numbers.h"

namespace pm {

std::string EntryText(double value)
{
    return value == 0 ? std::string() : GeneralText(value);
}

std::string RowNumberText(int row)
{
    return " " + std::to_string(row);
}

bool IsBlankText(std::string_view text)
{
    for (char c : text)
        if (c != ' ' && c != '\t') return false;
    return true;
}

}  // namespace pm
