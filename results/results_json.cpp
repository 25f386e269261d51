#include "results_json.h"

#include <algorithm>
#include <vector>

#include "barrel_groups.h"
#include "calc_choice.h"
#include "project_block.h"

namespace pm {

namespace {

// "method" and "inlet" of a project whose choices are not the defaults; nothing otherwise.
void WriteCalcChoice(JsonWriter& w, const Project& prj)
{
    if (DefaultCalcChoice(prj)) return;
    w.Key("method").String(MethodWord(prj.Method));
    w.Key("inlet");
    if (prj.InletCode.empty())
        w.Null();
    else
        w.String(prj.InletCode);
}

void WriteCapacity(JsonWriter& w, const ResultUnits& u, const CapacityAnswer& a)
{
    w.BeginObject();
    w.Key("status").String(CapacityStatusName(a.Status));
    w.Key("q");
    if (CapacityHasDischarge(a))
        w.Real(u.CapacityDischarge(a));
    else
        w.Null();
    w.EndObject();
}

// One crossing point as a JSON object: its quantities, flow type, warnings and criteria checks.
void WriteCrossingPoint(JsonWriter& w, const ResultUnits& u, const std::vector<const PointRow*>& rows,
                        const Project& prj, const CrossingPoint& p)
{
    w.BeginObject();
    w.Key("ok").Bool(p.Ok);
    if (!p.Ok) {
        w.Key("discharge").Real(u.Entered(p.Discharge, Dim::Discharge));
        w.Key("message").String(p.Message);
        w.EndObject();
        return;
    }
    for (const PointRow* q : rows) w.Key(q->key).Real(u.Value(*q, p));
    w.Key("flow_type").String(p.FlowDescription);
    if (const auto warnings = u.Warnings(p); !warnings.empty()) {
        w.Key("warnings").BeginArray();
        for (const std::string& text : warnings) w.String(text);
        w.EndArray();
    }
    w.Key("criteria").BeginObject();
    for (int k = 1; k <= CriterionCount; ++k) {
        if (!p.Check[k].Given) continue;
        w.Key(CriterionKey(k)).BeginObject();
        w.Key("limit").Real(u.Limit(prj, k));
        w.Key("pass").Bool(p.Check[k].Pass);
        w.Key("margin").Real(u.Margin(k, p));
        w.EndObject();
    }
    w.EndObject();
    // With several barrel groups: each group's quantities, and the groups whose outlet
    // velocity and HW/rise the criteria checked.
    if (p.GroupCount > 1) {
        w.Key("groups").BeginArray();
        for (int g = 1; g <= p.GroupCount; ++g) {
            const GroupFlow& f = p.Group[g];
            w.BeginObject();
            w.Key("barrels").Integer(GroupOf(prj, g).BarrelCount);
            for (const GroupRow& q : u.GroupRows()) {
                w.Key(q.key);
                if (q.value)
                    w.Real(u.Value(q, f));
                else
                    w.String(q.text(f));
            }
            w.EndObject();
        }
        w.EndArray();
        w.Key("fastest_group").Integer(p.FastestGroup);
        w.Key("highest_group").Integer(p.HighestGroup);
    }
    w.EndObject();
}

// "notes": the tailwater's notes, when there are any.
void WriteNotes(JsonWriter& w, const std::vector<std::string>& lines)
{
    if (lines.empty()) return;
    w.Key("notes").BeginArray();
    for (const std::string& l : lines) w.String(l);
    w.EndArray();
}

}  // namespace

void WriteUnitsMember(JsonWriter& w, const ResultUnits& u)
{
    if (!u.Si()) w.Key("units").String(u.Units().Word);
}

void WriteErrorMember(JsonWriter& w, const std::string& title, const std::string& message, const std::string& cause,
                      int count)
{
    w.Key("error").BeginObject();
    w.Key("title").String(title);
    w.Key("message").String(message);
    if (!cause.empty()) w.Key("cause").String(cause);
    w.Key("count").Integer(count);
    w.EndObject();
}

void WriteRunJsonMembers(JsonWriter& w, const ResultTable& t)
{
    WriteUnitsMember(w, t);
    const CalcStatus& st = t.Status();
    if (!st.ok) {
        WriteErrorMember(w, st.title, st.message, st.cause, st.count);
        return;
    }
    const Project& prj = t.Input();
    WriteCalcChoice(w, prj);
    const RunExtras& x = t.Extras();
    if (x.Datum != 0) {
        w.Key("datum").BeginObject();
        w.Key("raised_by").Real(t.Shown(x.Datum, Dim::Elevation));
        w.Key("elevations_from").String(x.FromInlet ? "inlet invert" : "inventory datum");
        w.EndObject();
    }
    if (const CapacityResults* row = x.Capacity) {
        // a capacity row: no discharges, the answers
        w.Key("culvert_slope").Real(row->CulvertSlope);
        w.Key("discharges").BeginArray();
        w.EndArray();
        w.Key("tailwater").String(x.Tailwater);
        w.Key("capacity").BeginObject();
        for (const CapacityLine& c : t.Capacity()) WriteCapacity(w.Key(c.key), t, *c.answer);
        w.EndObject();
        return;
    }
    w.Key("culvert_slope").Real(t.CulvertSlope());
    w.Key("discharges").BeginArray();
    // The summary keys in their JSON order.
    std::vector<const ResultRow*> keyed;
    keyed.reserve(t.Summary().size());
    for (const ResultRow& row : t.Summary())
        if (row.jsonOrder > 0) keyed.push_back(&row);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const ResultRow* a, const ResultRow* b) { return a->jsonOrder < b->jsonOrder; });
    const auto stations = t.Stations();
    const int shared = t.SharedStations();
    for (int i = 1; i <= prj.DischargeCount; ++i) {
        w.BeginObject();
        w.Key("q").Real(t.Discharge(i));
        for (const ResultRow* row : keyed) w.Key(row->key).Real(t.Value(*row, i));
        w.Key("flow_type").String(t.FlowType(i));
        // The distance is the stations' own, shared by the discharges; the others are stored per discharge.
        const int stored = t.StoredStations(i);
        for (std::size_t c = 0; c < stations.size(); ++c) {
            w.Key(stations[c].key).BeginArray();
            for (int k = 1, m = c == 0 ? shared : stored; k <= m; ++k) w.Real(t.Value(stations[c], i, k));
            w.EndArray();
        }
        if (t.HasCrossing()) WriteCrossingPoint(w.Key("crossing"), t, t.PointRows(), prj, t.Point(i));
        if (t.Results().ResWarnings[i] != 0) {
            w.Key("warnings").BeginArray();
            for (const std::string& text : t.Warnings(i)) w.String(text);
            w.EndArray();
        }
        w.EndObject();
    }
    w.EndArray();
    if (!t.HasCrossing()) {
        WriteNotes(w, t.TailwaterNoteLines());
        return;
    }
    w.Key("barrels").Integer(t.Barrels());
    w.Key("design_floods").BeginArray();
    for (int k = 1; k <= t.Floods(); ++k) {
        w.BeginObject();
        w.Key("name").String(t.FloodName(k));
        WriteCrossingPoint(w.Key("crossing"), t, t.PointRows(), prj, t.Flood(k));
        w.EndObject();
    }
    w.EndArray();
    w.Key("capacity").BeginObject();
    for (const CapacityLine& c : t.Capacity()) WriteCapacity(w.Key(c.key), t, *c.answer);
    w.EndObject();
    WriteNotes(w, t.TailwaterNoteLines());
}

std::string RunJsonText(const ResultTable& t)
{
    std::string s;
    JsonWriter w(s);
    w.BeginObject();
    WriteRunJsonMembers(w, t);
    w.EndObject();
    return s;
}

void WriteCurveJson(JsonWriter& w, const CurveTable& t)
{
    const Project& prj = t.Input();
    w.BeginObject();
    WriteUnitsMember(w, t);
    WriteCalcChoice(w, prj);
    w.Key("barrels").Integer(t.Barrels());
    if (t.HasRoad()) w.Key("lowest_crest").Real(t.LowestCrest());
    w.Key("points").BeginArray();
    for (const CrossingPoint& p : t.Curve().Point) WriteCrossingPoint(w, t, t.PointRows(), prj, p);
    w.EndArray();
    WriteNotes(w, t.NoteLines());
    w.EndObject();
}

void WriteSectionJson(JsonWriter& w, const SectionResultTable& t)
{
    w.BeginObject();
    WriteUnitsMember(w, t);
    w.Key("rows").BeginArray();
    for (int k = 1; k <= t.Rows(); ++k) {
        w.BeginArray();
        for (const SectionColumn& c : t.Columns()) w.Real(t.Value(c, k));
        w.EndArray();
    }
    w.EndArray();
    w.EndObject();
}

}  // namespace pm
