#pragma once

#include <string>
#include <string_view>

#include "project.h"

namespace pm {

// Variants: designs of one crossing compared side by side, such as the existing culvert and a
// proposed one. Every variant is calculated with the same discharges and design floods.
//
// A variant holds (struct Variant): the culvert (shape, section, user table, inverts, length,
// Manning's n, entrance and exit losses), the calculation method and the inlet type, and the
// crossing's barrels, further barrel groups, road and design criteria.
// Every variant shares (the project's): the description, the tailwater method, the discharges
// and their tailwater elevations, the downstream channel, the tailwater source (a rating
// table or an irregular channel section), the design floods, the display units and the
// performance curve's range.
//
// The first variant is the project itself (its plain file lines and its block data); the
// others are kept in the project-data block.
constexpr int MaxVariants = 10;
constexpr int MaxVariantNameLength = 40;

// 1 for a project without variants.
int VariantCount(const Project& prj);
// Two or more variants.
bool HasVariants(const Project& prj);
// The name of variant k (1..VariantCount); "Variant 1" for a project without variants.
std::string VariantName(const Project& prj, int k);
// The variant named name (1..VariantCount), 0 when none is.
int FindVariant(const Project& prj, std::string_view name);
// "Variant <n>": the first n from VariantCount + 1 that no variant is named.
std::string NextVariantName(const Project& prj);
// Why name cannot be the name of variant k (0 for a new variant): empty when it can. A name
// is 1 to MaxVariantNameLength printable ASCII characters, with no blank at either end, and
// no other variant of the project has it.
std::string VariantNameProblem(const Project& prj, const std::string& name, int k);

// The variant data in prj's fields, under name.
Variant VariantOf(const Project& prj, std::string name);
// Puts v's data into prj's fields; the name, the design floods and every shared datum stay.
void PutVariant(const Variant& v, Project& prj);

// Variant k as a project of its own: the shared data and variant k's, without variants.
// Calculated, it gives variant k's results.
Project VariantProject(const Project& prj, int k);
// prj with its first variant in the fields (CurrentVariant 1), as files and outputs take it.
Project FirstVariantInFields(const Project& prj);

// Makes variant k (1..VariantCount) the one in prj's fields.
void SelectVariant(Project& prj, int k);
// Adds a copy of the current variant named name (VariantNameProblem empty, fewer than
// MaxVariants) after the last and makes it current. A project without variants names its
// own design "Variant 1".
void AddVariant(Project& prj, const std::string& name);
// Renames variant k of two or more (VariantNameProblem empty).
void RenameVariant(Project& prj, int k, const std::string& name);
// Removes variant k of two or more; the current variant stays current (the one after k
// takes the place of a current k, the one before when k was the last). A project left with
// one variant has no variants again: its name goes too.
void RemoveVariant(Project& prj, int k);

}  // namespace pm
