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
//     "first variant","Existing"
//     "variant","Proposed"
//     "culvert",<shape code>,<the fields of the plain file's culvert lines>
//     "method","refined"
//     ...
//     "end"
// One line per datum, each written only when it differs from its default, in one fixed
// order; the whole block is left out when every datum is at its default. Keys that begin
// with "display " hold how the project is shown, never what it calculates: a reader skips
// such a key that it does not know, so a later program's display data never make an older
// one refuse the block.
//
// Variants (variants.h) come last: "first variant" names the project's own data (the plain
// lines and the block lines before it) as the first variant; each further variant follows
// from its "variant" line: its "culvert" line, always written, then the rows of the data a
// variant holds (method, inlet, barrels, further barrel groups, road, crest, criteria), each
// written only off its default, under the keys the project's own data use. The design
// floods and the tailwater sources are site data, in the project's rows only. A reader of
// the plain format takes the project's own data alone: the first variant.
//
// Each key belongs to the block version that brought it: version 1 the method, inlet,
// barrels, road, crest, criteria, design floods and display data; version 2 the further
// barrel groups, the tailwater rating table and the irregular channel section; version 3
// "first variant", "variant" and "culvert". The header carries the version of the newest key
// written, so a project without the later data keeps the block an earlier release wrote and
// reads there; a reader refuses a block newer than it knows, and a key newer than the
// version its block names.
constexpr int ProjectBlockVersion = 3;  // the newest version this program reads and writes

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
