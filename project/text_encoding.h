#pragma once

#include <string>
#include <string_view>

namespace pm {

// True when bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

// Windows-1252 bytes as UTF-8; the five unassigned bytes map to the control
// characters of the same number.
std::string Cp1252ToUtf8(std::string_view bytes);

// The Windows-1252 bytes of UTF-8 text; false when some character has no such byte
// or the text is not valid UTF-8.
bool Utf8ToCp1252(std::string_view text, std::string& bytes);

}  // namespace pm
