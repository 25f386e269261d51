#pragma once

#include <string>

#include "project.h"

namespace pm {

// Writes the project file at path (replaced atomically). Returns false when the
// file could not be written; an existing file at path is then left intact.
bool SaveProjectFile(const Project& prj, const std::string& path);

// The project file text exactly as SaveProjectFile writes it.
std::string ProjectFileText(const Project& prj);

// Reads the project file at path into prj (the caller resets prj first).
// Sets InputErrorCount to 0 on success and to 1 on any failure.
void LoadProjectFile(Project& prj, const std::string& path);

// Reads project file text (the bytes of a file) into prj, as LoadProjectFile does.
void ParseProjectFileText(Project& prj, const std::string& bytes);

}  // namespace pm
