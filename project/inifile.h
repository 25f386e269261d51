#pragma once

#include <string>

namespace pm {

// A private-profile (INI) settings file: "[Section]" header lines and key=value lines.
// Values are kept exactly as written (blanks and backslashes included).

// The value of key in section, or def when the file, the section or the key is missing
// or the file cannot be read. Section and key names compare without regard to case.
std::string ReadProfileString(const std::string& path, const std::string& section,
                              const std::string& key, const std::string& def);

// Sets key in section, creating the file, the section or the key as needed and keeping
// every other line. The file is replaced atomically. Returns false on failure.
bool WriteProfileString(const std::string& path, const std::string& section,
                        const std::string& key, const std::string& value);

}  // namespace pm
