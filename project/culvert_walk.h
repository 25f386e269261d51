#pragma once

#include "project.h"

namespace pm {

// The culvert's fields of a project file after its shape code, in their order: the line of
// inverts, length, n and losses, then the section of the shape (rise; rise, span and top
// radius; rise and span; or the rows of the user table). One call of io per field and
// io.EndLine() at every line end; the plain file (project_file.cpp) and the variants of the
// project-data block (project_block.cpp) both walk it, P being a Project or a Variant.
template <class P, class IO>
bool WalkCulvertFields(P& prj, IO& io)
{
    if (!io.Real(prj.UsInvertElev) || !io.Real(prj.DsInvertElev) || !io.Real(prj.CulvertLength) ||
        !io.Real(prj.ManningN) || !io.Real(prj.EntranceLossCoeff) || !io.Real(prj.ExitLossCoeff))
        return false;
    io.EndLine();

    switch (prj.ShapeCode) {
    case 1:
        if (!io.Real(prj.CulvertRise)) return false;
        io.EndLine();
        break;
    case 2:
        if (!io.Real(prj.CulvertRise) || !io.Real(prj.CulvertSpan) || !io.Real(prj.TopRadius)) return false;
        io.EndLine();
        break;
    case 3:
    case 4:
        if (!io.Real(prj.CulvertRise) || !io.Real(prj.CulvertSpan)) return false;
        io.EndLine();
        break;
    case 5: {
        const int rows = io.Count(prj.UserPairCount, MaxTableRows);
        if (rows < 0) return false;
        io.EndLine();
        for (int i = 1; i <= rows; ++i) {
            if (!io.Real(prj.UserDepth[i]) || !io.Real(prj.UserTopWidth[i])) return false;
            io.EndLine();
        }
        break;
    }
    default:
        break;
    }
    return true;
}

// After a culvert was read: a user-defined culvert takes its rise from the last row of its
// table. One saved before its table was entered has no row: it reads back with an empty
// table and no rise, so what the user typed is not lost (the input check reports the
// missing table).
template <class P>
void TakeUserSectionRise(P& prj)
{
    if (prj.ShapeCode == 5) prj.CulvertRise = prj.UserPairCount >= 1 ? prj.UserDepth[prj.UserPairCount] : 0;
}

}  // namespace pm
