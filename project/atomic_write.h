#pragma once

#include <string>

namespace pm {

// Replaces the file at path with bytes: writes a temporary file in the same folder,
// flushes it to disk and renames it over path. On failure path is left as it was,
// the temporary file is removed and the result is false. A symbolic link at path
// is followed, so the file it names is replaced.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

// The whole content of the regular file at path; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace pm
