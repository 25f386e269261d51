#pragma once

#include <string>
#include <string_view>

#include "project.h"

namespace pm {

// The project-data block: the data of a project beyond the plain project file, kept in
// one versioned block after that file's last line, which readers of the plain format
// ignore:
//     "Pontemark project data",1
//     "method","refined"
//     "inlet","<code>"
//     ...
//     "display units","us"
//     "display curve range",<from>,<to>,<points>
//     "end"
// One line per datum, each written only when it differs from its default, in one fixed
// order; the whole block is left out when every datum is at its default. Keys that begin
// with "display " hold how the project is shown, never what it calculates: a reader skips
// such a key that it does not know, so a later program's display data never make an older
// one refuse the block. Each key belongs to the version that brought it (version 2: the
// further barrel groups, the tailwater rating table and the irregular channel section);
// the header carries the version of the newest key written, so a project without them
// still reads in a program that knows version 1 only, and one with them is refused there
// as newer, while its plain lines open in a reader of the plain format as the first group.
constexpr int ProjectBlockVersion = 2;  // the newest version this program reads and writes

// The block lines (CRLF line ends) to append after the plain file; empty when every datum
// is at its default.
std::string ProjectBlockText(const Project& prj);

// Reads the block from the text after the plain file's last line, whose first line is line
// firstLine of the file. Nothing but blank lines there means no block: the data keep their
// defaults. Any other text must be the block. Returns false on a malformed block, or on text
// that is no block, and sets message to the text the user sees, naming the line; the block's
// data are then left as they were before the call.
bool ReadProjectBlock(Project& prj, std::string_view rest, int firstLine, std::string& message);

// True when every character of text is printable ASCII (blank to tilde): the only texts the
// block keeps (names), so that the file's one encoding never depends on them.
bool IsPlainText(std::string_view text);

// Key words of the calculation methods as the block stores them.
std::string_view MethodWord(CalcMethod method);

}  // namespace pm
