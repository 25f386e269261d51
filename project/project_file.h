#pragma once

#include <string>

#include "atomic_write.h"
#include "project.h"

namespace pm {

// Writes the project file at path (replaced atomically). Returns false when the
// file could not be written; an existing file at path is then left intact.
bool SaveProjectFile(const Project& prj, const std::string& path);

// The project file text exactly as SaveProjectFile writes it.
std::string ProjectFileText(const Project& prj);

// How a project file read: in full, not at all, or its plain lines without the project-data
// block after them (which was malformed: its data stay at their defaults).
enum class FileRead { Ok, Failed, BlockFailed };

// Reads the project file at path into prj (the caller resets prj first).
// Sets InputErrorCount to 0 on success and to 1 on any failure, with InputErrorMessage
// saying what failed; on BlockFailed the data of the plain lines are kept in prj.
// why, when given, says why a file could not be read at all (None when it was read).
FileRead LoadProjectFile(Project& prj, const std::string& path, ReadProblem* why = nullptr);

// FileReadErrorMessage with the reason a file could not be read ("... (no such file)"), or
// alone for ReadProblem::None (a file read that is no project).
std::string FileReadMessage(ReadProblem why);

// Reads project file text (the bytes of a file) into prj, as LoadProjectFile does.
FileRead ParseProjectFileText(Project& prj, const std::string& bytes);

// Field texts of the project file, shared with the project-data block.
// A real: up to 15 significant digits, no trailing zeros, no point on a whole value,
// positional from 1E-15 to 1E+15 and an exponent beyond.
std::string FileReal(double v);
// A quoted text (a double quote doubled); Windows-1252 bytes where they cannot be taken
// for UTF-8, else UTF-8.
std::string FileText(const std::string& text);

}  // namespace pm
