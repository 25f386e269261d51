#pragma once

// The results as JSON, laid out from the finished tables: the object of `run --json` (also
// each batch line and the desktop's JSON export), the performance curve and the section
// table. Values are in the table's unit system; in any but SI the object says so first
// ("units": "us"), and in SI it reads as it always has.

#include <string>

#include "json_writer.h"
#include "result_table.h"

namespace pm {

// "units": "us" in a system other than SI; nothing in SI.
void WriteUnitsMember(JsonWriter& w, const ResultUnits& u);

// The member "error" of a failure: {"title", "message", "cause" (when one is known), "count"}.
void WriteErrorMember(JsonWriter& w, const std::string& title, const std::string& message, const std::string& cause,
                      int count);

// The members of the run object, into an object the caller has begun (a batch line puts its
// "file", or "id" and "columns", ahead of them): the units, then the results, or "error" on
// failure.
void WriteRunJsonMembers(JsonWriter& w, const ResultTable& t);
// The run object as text (no line end).
std::string RunJsonText(const ResultTable& t);

// The curve object: the units, the method and inlet type when not the defaults, the barrels,
// the lowest crest with a road, and every point.
void WriteCurveJson(JsonWriter& w, const CurveTable& t);

// The section table object: the units, then {"rows": [[y, A, P, R, T], ...]}.
void WriteSectionJson(JsonWriter& w, const SectionResultTable& t);

}  // namespace pm
