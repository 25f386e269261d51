#include "report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <vector>

#include "calculation.h"
#include "calc_choice.h"
#include "cli_messages.h"
#include "crossing.h"
#include "datum.h"
#include "engine_api.h"
#include "inlet_catalogue.h"
#include "messages.h"
#include "numbers.h"
#include "project_block.h"
#include "project_file.h"
#include "result_rows.h"

namespace pm {

namespace {

std::string Real17(double v)
{
    if (!std::isfinite(v)) return "null";
    std::string s;
    AppendReal17(s, v);
    return s;
}

std::string PadRight(std::string s, std::size_t width)
{
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

std::string PadLeft(const std::string& s, std::size_t width)
{
    return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

// Text of a file as the terminal gets it: control characters (C0, DEL and C1, which could move
// the cursor or change the terminal's state) written as escapes, \x1B or \u009B; line breaks
// too, unless keepLines.
std::string TerminalText(std::string_view s, bool keepLines = false)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '\n' && keepLines) {
            out += '\n';
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += Hex[c >> 4];
            out += Hex[c & 15];
        } else if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(s[i + 1]) <= 0x9F) {
            const auto d = static_cast<unsigned char>(s[++i]);
            out += "\\u00";
            out += Hex[d >> 4];
            out += Hex[d & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Messages may hold a carriage return as their line break; other control characters (from the
// text of a file) are escaped.
std::string ForTerminal(std::string s)
{
    std::replace(s.begin(), s.end(), '\r', '\n');
    return TerminalText(s, true);
}

// The member "error" of a failure: {"title", "message", "count"}.
void WriteErrorMember(JsonWriter& w, const std::string& title, const std::string& message, int count)
{
    w.Key("error").BeginObject();
    w.Key("title").String(title);
    w.Key("message").String(message);
    w.Key("count").Integer(count);
    w.EndObject();
}

}  // namespace

void ApplyRunChoices(Project& prj, const RunChoices& choices)
{
    if (choices.method) prj.Method = *choices.method;
    if (choices.inlet) prj.InletCode = *choices.inlet;
}

bool ReadProject(const std::string& file, Project& prj)
{
    ResetProject(prj);
    ReadProblem why = ReadProblem::None;
    const FileRead read = LoadProjectFile(prj, file, &why);
    if (read == FileRead::Failed) prj.InputErrorMessage = FileReadMessage(why);
    if (prj.InputErrorCount != 0) return false;
    prj.ShapeName = ShapeNameOf(prj.ShapeCode);
    return true;
}

const char* CapacityStatusName(int status)
{
    switch (status) {
    case 1: return "found";
    case 2: return "not reached";
    case 3: return "exceeded at the least discharge";
    default: return "not asked";
    }
}

namespace {

const char* SurfaceName(int surface) { return surface == 2 ? "gravel" : "paved"; }

bool RoadGiven(const Project& prj) { return prj.Xing.RoadKind != 0; }

void WriteCapacity(JsonWriter& w, const CapacityAnswer& a)
{
    w.BeginObject();
    w.Key("status").String(CapacityStatusName(a.Status));
    w.Key("q");
    if (a.Status == 1 || a.Status == 3)
        w.Real(a.Discharge);
    else
        w.Null();
    w.EndObject();
}

// One crossing point as a JSON object: its quantities, flow type and criteria checks.
void WriteCrossingPoint(JsonWriter& w, const Project& prj, const CrossingPoint& p)
{
    w.BeginObject();
    w.Key("ok").Bool(p.Ok);
    if (!p.Ok) {
        w.Key("discharge").Real(p.Discharge);
        w.Key("message").String(p.Message);
        w.EndObject();
        return;
    }
    for (const CrossingQuantity& q : CrossingQuantities())
        if (!q.RoadOnly || RoadGiven(prj)) w.Key(q.Key).Real(q.Value(p));
    w.Key("flow_type").String(p.FlowDescription);
    if (p.Warnings != 0) {
        w.Key("warnings").BeginArray();
        for (const std::string& t : HeadwaterWarningTexts(p.Warnings)) w.String(t);
        w.EndArray();
    }
    w.Key("criteria").BeginObject();
    for (int k = 1; k <= CriterionCount; ++k) {
        if (!p.Check[k].Given) continue;
        w.Key(CriterionKey(k)).BeginObject();
        w.Key("limit").Real(prj.Xing.CriterionValue[k]);
        w.Key("pass").Bool(p.Check[k].Pass);
        w.Key("margin").Real(p.Check[k].Margin);
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
}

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

std::string PassText(const CriterionCheck& c)
{
    return (c.Pass ? "PASS " : "FAIL ") + FixedText(c.Margin, 3);
}

}  // namespace

std::string CrossingReportText(const Project& prj, const RunResults& res)
{
    const Crossing& x = prj.Xing;
    const CrossingResults& xr = res.Xing;
    std::string s = "\nCROSSING :\n";
    s += "Identical barrels : " + std::to_string(x.BarrelCount) +
         " (results and profiles above are those of one barrel)\n";
    if (x.RoadKind == 1)
        s += "Road crest : constant, elevation " + FixedText(x.CrestElev, 3) + " m, length " +
             FixedText(x.CrestLength, 3) + " m";
    else if (x.RoadKind == 2)
        s += "Road crest : profile of " + std::to_string(x.CrestPointCount) + " points, lowest " +
             FixedText(LowestCrest(x), 3) + " m";
    if (x.RoadKind != 0)
        s += ", width " + FixedText(x.CrestWidth, 3) + " m, " + SurfaceName(x.RoadSurface) + "\n";
    else
        s += "Road crest : none\n";

    constexpr std::size_t LabelWidth = 32, ColumnWidth = 16;
    auto table = [&](const std::string& title, const std::vector<const CrossingPoint*>& pts,
                     const std::vector<std::string>& heads) {
        const std::string rule(LabelWidth + ColumnWidth * pts.size(), '-');
        std::string t = "\n" + title + " :\n" + rule + "\n" + std::string(LabelWidth, ' ');
        for (const std::string& h : heads) t += PadLeft(h, ColumnWidth);
        t += "\n" + rule + "\n";
        for (const CrossingQuantity& q : CrossingQuantities()) {
            if (q.RoadOnly && !RoadGiven(prj)) continue;
            t += PadRight(q.Caption, LabelWidth);
            for (const CrossingPoint* p : pts) t += PadLeft(p->Ok ? FixedText(q.Value(*p), q.Decimals) : "failed", ColumnWidth);
            t += "\n";
        }
        t += PadRight("Flow Type per Barrel", LabelWidth);
        for (const CrossingPoint* p : pts) t += " " + PadLeft(p->Ok ? p->FlowDescription : "failed", ColumnWidth - 1);
        t += "\n";
        for (int k = 1; k <= CriterionCount; ++k) {
            if (!x.CriterionGiven[k]) continue;
            t += PadRight(std::string(CriterionCaption(k)) + " " + FixedText(x.CriterionValue[k], 3), LabelWidth);
            for (const CrossingPoint* p : pts) t += PadLeft(p->Ok ? PassText(p->Check[k]) : "failed", ColumnWidth);
            t += "\n";
        }
        for (const CrossingPoint* p : pts)
            if (!p->Ok) t += "Q = " + FixedText(p->Discharge, 3) + " cms failed: " + ForTerminal(p->Message) + "\n";
        return t + rule + "\n";
    };

    const int n = std::clamp(prj.DischargeCount, 0, MaxDischarges);
    std::vector<const CrossingPoint*> pts;
    std::vector<std::string> heads;
    for (int i = 1; i <= n; ++i) {
        pts.push_back(&xr.Point[i]);
        heads.push_back("Q = " + FixedText(prj.Discharge[i], 2) + " cms");
    }
    s += table("DISCHARGES", pts, heads);
    const int floods = std::clamp(x.FloodCount, 0, MaxDesignFloods);
    if (floods > 0) {
        pts.clear();
        heads.clear();
        for (int i = 1; i <= floods; ++i) {
            pts.push_back(&xr.Flood[i]);
            heads.push_back(x.FloodName[i].empty() ? "Flood " + std::to_string(i) : x.FloodName[i]);
        }
        s += table("DESIGN FLOODS", pts, heads);
    }

    s += "\nCAPACITY :\n";
    constexpr std::size_t CapacityWidth = 44;
    if (x.RoadKind != 0) s += PadRight("Road overtops at Q", CapacityWidth) + CapacityText(xr.Capacity.Overtopping) + "\n";
    for (int k = 1; k <= CriterionCount; ++k)
        if (x.CriterionGiven[k])
            s += PadRight(std::string(CriterionCaption(k)) + " exceeded at Q", CapacityWidth) +
                 CapacityText(xr.Capacity.Criterion[k]) + "\n";
    return s;
}

std::string JsonText(const nlohmann::ordered_json& value)
{
    std::string s;
    JsonWriter(s).Value(value);
    return s;
}

CliOutcome ErrorOutcome(int exitCode, const std::string& title, const std::string& message,
                        int count, bool json)
{
    CliOutcome o;
    o.exitCode = exitCode;
    if (json) {
        JsonWriter w(o.out);
        w.BeginObject();
        WriteErrorMember(w, title, message, count);
        w.EndObject();
        o.out += '\n';
    } else {
        o.err = title + ": " + ForTerminal(message) + "\n";
    }
    return o;
}

std::string ProgramErrorMessage(const std::string& what)
{
    return "The command could not be completed (" + what + ")";
}

CliOutcome GuardedCommand(const std::function<CliOutcome()>& command, bool json)
{
    std::string what;
    try {
        return command();
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown error";
    }
    try {
        return ErrorOutcome(ExitCalculationFailed, ProgramErrorTitle, ProgramErrorMessage(what), 0, json);
    } catch (...) {
        // Not even the message could be built: the status alone.
        CliOutcome o;
        o.exitCode = ExitCalculationFailed;
        return o;
    }
}

std::string ResultsReportText(const Project& prj, const RunResults& res)
{
    const int n = std::clamp(prj.DischargeCount, 0, MaxDischarges);
    std::string s = "Pontemark v1.0 Output for Project : " + TerminalText(prj.ProjectDescription) + "\n\n";
    s += "Culvert Slope (m/m) : " + FixedText(res.CulvertSlope, 5) + "\n\n";
    if (const std::string choice = CalcChoiceText(prj); !choice.empty()) s += choice + "\n\n";

    // Summary of every discharge.
    constexpr std::size_t LabelWidth = 26, ColumnWidth = 18;
    std::string rule(LabelWidth + ColumnWidth * static_cast<std::size_t>(n), '-');
    s += "RESULTS :\n" + rule + "\n" + std::string(LabelWidth, ' ');
    for (int i = 1; i <= n; ++i)
        s += PadLeft(DischargeHeading(prj.Discharge[i]), ColumnWidth);
    s += "\n" + rule + "\n";
    for (const ResultRow& row : SummaryRows) {
        s += PadRight(row.reportLabel, LabelWidth);
        for (int i = 1; i <= n; ++i) s += PadLeft(FixedText(row.value(prj, res, i), row.decimals), ColumnWidth);
        s += "\n";
    }
    s += PadRight("Flow Type", LabelWidth);
    for (int i = 1; i <= n; ++i) s += " " + PadLeft(res.ResFlowDescription[i], ColumnWidth - 1);
    s += "\n" + rule + "\n\n";
    if (const auto warnings = HeadwaterWarningLines(prj, res); !warnings.empty()) {
        s += "WARNINGS :\n";
        for (const std::string& w : warnings) s += w + "\n";
        s += "\n";
    }

    // Profiles at the stations, from the outlet upstream.
    constexpr std::size_t XWidth = 18, YWidth = 9, VWidth = 9;
    const std::size_t pair = YWidth + VWidth;
    std::string rule2(XWidth + pair * static_cast<std::size_t>(n), '-');
    s += "PROFILES :\n" + rule2 + "\n" + std::string(XWidth, ' ');
    for (int i = 1; i <= n; ++i) s += PadLeft(DischargeHeading(prj.Discharge[i]), pair);
    const StationColumn& x = DistanceColumn();
    const StationColumn& y = DepthColumn();
    const StationColumn& v = VelocityColumn();
    s += "\n" + PadRight(x.reportLabel, XWidth);
    for (int i = 1; i <= n; ++i) s += PadLeft(y.reportLabel, YWidth) + PadLeft(v.reportLabel, VWidth);
    s += "\n" + rule2 + "\n";
    const int m = SharedStationCount(res);
    for (int j = 1; j <= m; ++j) {
        s += PadRight(PadLeft(FixedText(x.value(res, 1, j), x.reportDecimals), 8), XWidth);
        for (int i = 1; i <= n; ++i) {
            const bool stored = j <= StoredStationCount(res, i);
            s += PadLeft(stored ? FixedText(y.value(res, i, j), y.reportDecimals) : "", YWidth);
            s += PadLeft(stored ? FixedText(v.value(res, i, j), v.reportDecimals) : "", VWidth);
        }
        s += "\n";
    }
    s += rule2 + "\n";
    return s;
}

std::string SectionTableText(const SectionTable& table)
{
    std::string s = table.Title + "\n\n";
    const char* heads[] = {"Y (m)", "A (sq.m)", "P (m)", "R (m)", "T (m)"};
    for (const char* h : heads) s += PadLeft(h, 12);
    s += "\n";
    for (int k = 1; k <= table.XsTableCount && k <= MaxSectionRows; ++k) {
        const double p = table.XsTablePerimeter[k];
        const double cells[] = {table.XsTableDepth[k], table.XsTableArea[k], p,
                                p == 0 ? 0.0 : table.XsTableArea[k] / p, table.XsTableTopWidth[k]};
        for (double c : cells) s += PadLeft(FixedText(c, 3), 12);
        s += "\n";
    }
    return s;
}

void CalculateRun(ProjectRun& run)
{
    run.status = Calculate(run.prj, run.res);
    run.status.message = CommandLineWording(run.status.message);
    if (!run.status.ok) {
        run.exitCode = run.status.count > 0 ? ExitInvalidProject : ExitCalculationFailed;
        return;
    }
    // A design flood that failed is a calculation that failed, though the discharges ran.
    if (run.res.Xing.Present)
        for (int i = 1; i <= std::clamp(run.prj.Xing.FloodCount, 0, MaxDesignFloods); ++i)
            if (!run.res.Xing.Flood[i].Ok) run.exitCode = ExitCalculationFailed;
}

void CalculateCapacityRun(ProjectRun& run, const std::vector<double>& hwRise)
{
    run.capacityRow = true;
    run.status = CalculateCapacity(run.prj, hwRise, run.capacity);
    run.status.message = CommandLineWording(run.status.message);
    if (!run.status.ok) run.exitCode = run.status.count > 0 ? ExitInvalidProject : ExitCalculationFailed;
}

std::vector<std::pair<std::string, CapacityAnswer>> CapacityAnswers(const ProjectRun& run)
{
    const Crossing& x = run.prj.Xing;
    const CrossingCapacity& c = run.capacityRow ? run.capacity.Crossing : run.res.Xing.Capacity;
    std::vector<std::pair<std::string, CapacityAnswer>> answers;
    if (x.RoadKind != 0) answers.emplace_back("overtopping", c.Overtopping);
    for (int k = 1; k <= CriterionCount; ++k)
        if (x.CriterionGiven[k]) answers.emplace_back(CriterionKey(k), c.Criterion[k]);
    if (run.capacityRow)
        for (std::size_t k = 0; k < run.capacity.HwRise.size() && k < run.capacity.HwRiseAnswer.size(); ++k) {
            // The ratio with one decimal at least: hw_rise_1.0, hw_rise_1.25.
            std::string ratio = GeneralText(run.capacity.HwRise[k]);
            ratio.erase(0, ratio.find_first_not_of(' '));
            if (ratio.front() == '.') ratio.insert(0, "0");
            if (ratio.find('.') == std::string::npos && ratio.find('E') == std::string::npos) ratio += ".0";
            answers.emplace_back("hw_rise_" + ratio, run.capacity.HwRiseAnswer[k]);
        }
    return answers;
}

std::string CommandLineWording(std::string message)
{
    const std::string_view d = InletDialogHint;
    if (message.size() >= d.size() && message.compare(message.size() - d.size(), d.size(), d) == 0)
        return message.substr(0, message.size() - d.size()) + InletOptionHint;
    return message;
}

void RunProjectFile(const std::string& file, ProjectRun& run, const RunChoices& choices)
{
    run = ProjectRun{};
    if (!ReadProject(file, run.prj)) {
        run.exitCode = ExitFileUnreadable;
        run.status.ok = false;
        run.status.title = FileErrorTitle;
        run.status.message = run.prj.InputErrorMessage;
        run.status.count = 1;
        return;
    }
    ApplyRunChoices(run.prj, choices);
    CalculateRun(run);
}

void WriteRunJsonMembers(JsonWriter& w, const ProjectRun& run)
{
    const Project& prj = run.prj;
    const RunResults& res = run.res;
    if (!run.status.ok) {
        WriteErrorMember(w, run.status.title, run.status.message, run.status.count);
        return;
    }
    WriteCalcChoice(w, prj);
    if (run.datum != 0) {
        w.Key("datum").BeginObject();
        w.Key("raised_by").Real(run.datum);
        w.Key("elevations_from").String(run.fromInlet ? "inlet invert" : "inventory datum");
        w.EndObject();
    }
    if (run.capacityRow) {
        w.Key("culvert_slope").Real(run.capacity.CulvertSlope);
        w.Key("discharges").BeginArray();
        w.EndArray();
        w.Key("tailwater").String(run.tailwater);
        w.Key("capacity").BeginObject();
        for (const auto& [key, answer] : CapacityAnswers(run)) WriteCapacity(w.Key(key), answer);
        w.EndObject();
        return;
    }
    w.Key("culvert_slope").Real(res.CulvertSlope);
    w.Key("discharges").BeginArray();
    // The summary keys in their JSON order.
    std::array<const ResultRow*, 8> keyed{};
    std::size_t keys = 0;
    for (const ResultRow& row : SummaryRows)
        if (row.jsonKey && keys < keyed.size()) keyed[keys++] = &row;
    std::sort(keyed.begin(), keyed.begin() + keys,
              [](const ResultRow* a, const ResultRow* b) { return a->jsonOrder < b->jsonOrder; });
    const int stations = SharedStationCount(res);
    for (int i = 1; i <= prj.DischargeCount; ++i) {
        w.BeginObject();
        w.Key("q").Real(prj.Discharge[i]);
        for (std::size_t r = 0; r < keys; ++r) w.Key(keyed[r]->jsonKey).Real(keyed[r]->value(prj, res, i));
        w.Key("flow_type").String(res.ResFlowDescription[i]);
        const int stored = StoredStationCount(res, i);
        w.Key(DistanceColumn().jsonKey).BeginArray();
        for (int k = 1; k <= stations; ++k) w.Real(DistanceColumn().value(res, i, k));
        w.EndArray();
        for (const StationColumn* c : {&DepthColumn(), &VelocityColumn()}) {
            w.Key(c->jsonKey).BeginArray();
            for (int k = 1; k <= stored; ++k) w.Real(c->value(res, i, k));
            w.EndArray();
        }
        if (res.Xing.Present) WriteCrossingPoint(w.Key("crossing"), prj, res.Xing.Point[i]);
        if (res.ResWarnings[i] != 0) {
            w.Key("warnings").BeginArray();
            for (const std::string& t : HeadwaterWarningTexts(res.ResWarnings[i])) w.String(t);
            w.EndArray();
        }
        w.EndObject();
    }
    w.EndArray();
    if (res.Xing.Present) {
        const Crossing& x = prj.Xing;
        w.Key("barrels").Integer(x.BarrelCount);
        w.Key("design_floods").BeginArray();
        for (int i = 1; i <= std::clamp(x.FloodCount, 0, MaxDesignFloods); ++i) {
            w.BeginObject();
            w.Key("name").String(x.FloodName[i]);
            WriteCrossingPoint(w.Key("crossing"), prj, res.Xing.Flood[i]);
            w.EndObject();
        }
        w.EndArray();
        w.Key("capacity").BeginObject();
        for (const auto& [key, answer] : CapacityAnswers(run)) WriteCapacity(w.Key(key), answer);
        w.EndObject();
    }
}

std::string RunJsonText(const ProjectRun& run)
{
    std::string s;
    JsonWriter w(s);
    w.BeginObject();
    WriteRunJsonMembers(w, run);
    w.EndObject();
    return s;
}

CliOutcome RunCommand(const std::string& file, bool json, const RunChoices& choices)
{
    ProjectRun run;
    RunProjectFile(file, run, choices);
    if (!run.status.ok)
        return ErrorOutcome(run.exitCode, run.status.title, run.status.message, run.status.count, json);
    CliOutcome o;
    o.exitCode = run.exitCode;
    o.out = json ? RunJsonText(run) + "\n" : ResultsReportText(run.prj, run.res);
    if (!json && run.res.Xing.Present) o.out += CrossingReportText(run.prj, run.res);
    return o;
}

std::string CurveCsvText(const Project& prj, const PerformanceCurve& curve)
{
    const auto quantities = CrossingQuantities();
    const bool named = !DefaultCalcChoice(prj);
    std::string line;
    for (const CrossingQuantity& q : quantities) line += std::string(q.Key) + ",";
    std::string out = line + (named ? "flow_type,message,warnings,method,inlet\r\n" : "flow_type,message,warnings\r\n");
    const std::string choice = named ? ",\"" + std::string(MethodWord(prj.Method)) + "\",\"" + prj.InletCode + "\"" : "";
    for (const CrossingPoint& p : curve.Point) {
        line.clear();
        for (std::size_t k = 0; k < quantities.size(); ++k)  // a failed point keeps its discharge
            line += (p.Ok || k == 0 ? Real17(quantities[k].Value(p)) : std::string()) + ",";
        std::string warnings;
        for (const std::string& t : HeadwaterWarningTexts(p.Ok ? p.Warnings : 0)) warnings += (warnings.empty() ? "" : "; ") + t;
        out += line + "\"" + (p.Ok ? p.FlowDescription : std::string()) + "\",\"" + p.Message + "\",\"" + warnings + "\"" +
               choice + "\r\n";
    }
    return out;
}

CliOutcome CurveCommand(const std::string& file, double from, double to, int points, CurveFormat format,
                        const RunChoices& choices)
{
    Project prj;
    if (!ReadProject(file, prj))
        return ErrorOutcome(ExitFileUnreadable, FileErrorTitle, prj.InputErrorMessage, 1, format == CurveFormat::Json);
    ApplyRunChoices(prj, choices);
    return CurveOutcome(prj, from, to, points, format);
}

CliOutcome CurveOutcome(Project& prj, double from, double to, int points, CurveFormat format, double datum)
{
    const bool json = format == CurveFormat::Json;
    PerformanceCurve curve;
    const CalcStatus st = CalculateCurve(prj, from, to, points, curve);
    if (!st.ok)
        return ErrorOutcome(st.count > 0 ? ExitInvalidProject : ExitCalculationFailed, st.title, st.message,
                            st.count, json);
    if (datum != 0) {
        RunResults none;
        ShiftElevations(prj, none, -datum);
        for (CrossingPoint& p : curve.Point) ShiftElevations(p, -datum);
    }

    CliOutcome o;
    const auto quantities = CrossingQuantities();
    const bool named = !DefaultCalcChoice(prj);
    if (json) {
        JsonWriter w(o.out);
        w.BeginObject();
        WriteCalcChoice(w, prj);
        w.Key("barrels").Integer(prj.Xing.BarrelCount);
        if (RoadGiven(prj)) w.Key("lowest_crest").Real(LowestCrest(prj.Xing));
        w.Key("points").BeginArray();
        for (const CrossingPoint& p : curve.Point) WriteCrossingPoint(w, prj, p);
        w.EndArray();
        w.EndObject();
        o.out += '\n';
        return o;
    }
    if (format == CurveFormat::Csv) {
        o.out = CurveCsvText(prj, curve);
        return o;
    }
    std::string s = "Performance curve for Project : " + TerminalText(prj.ProjectDescription) + "\n";
    if (named) s += CalcChoiceText(prj) + "\n";
    s += "Identical barrels : " + std::to_string(prj.Xing.BarrelCount) + "\n";
    if (RoadGiven(prj)) s += "Lowest road crest (m) : " + FixedText(LowestCrest(prj.Xing), 3) + "\n";
    constexpr std::size_t Width = 12;
    std::string head;
    const char* heads[] = {"Q (cms)", "TW (m)", "HW (m)", "Barrels", "Per barrel", "Road", "Overtop (m)",
                           "Fb road (m)", "V D/S (m/s)", "HW/Rise"};
    for (std::size_t k = 0; k < quantities.size(); ++k)
        if (!quantities[k].RoadOnly || RoadGiven(prj)) head += PadLeft(heads[k], Width);
    head += "  Flow Type";
    const std::string rule(head.size() + 8, '-');
    s += rule + "\n" + head + "\n" + rule + "\n";
    for (const CrossingPoint& p : curve.Point) {
        if (!p.Ok) {
            s += PadLeft(FixedText(p.Discharge, 3), Width) + "  failed: " + ForTerminal(p.Message) + "\n";
            continue;
        }
        for (const CrossingQuantity& q : quantities)
            if (!q.RoadOnly || RoadGiven(prj)) s += PadLeft(FixedText(q.Value(p), q.Decimals), Width);
        s += "  " + p.FlowDescription + "\n";
    }
    s += rule + "\n";
    if (const auto warnings = CurveWarningLines(curve.Point); !warnings.empty()) {
        s += "\nWARNINGS :\n";
        for (const std::string& w : warnings) s += w + "\n";
    }
    o.out = s;
    return o;
}

CliOutcome InletsCommand(bool json)
{
    CliOutcome o;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const InletType& t : InletCatalogue()) {
        const std::string code(t.Code), shape = ShapeNameOf(t.ShapeCode), text(t.Description);
        if (json)
            list.push_back({{"code", code}, {"shape", shape}, {"description", text}});
        else
            o.out += PadRight(code, 17) + PadRight(shape, 9) + text + "\n";
    }
    if (json) {
        nlohmann::ordered_json j;
        j["inlets"] = list;
        o.out = JsonText(j) + "\n";
    }
    return o;
}

CliOutcome TableCommand(const std::string& file, bool json)
{
    Project prj;
    if (!ReadProject(file, prj)) return ErrorOutcome(ExitFileUnreadable, FileErrorTitle, prj.InputErrorMessage, 1, json);

    SectionTable table;
    const EngineStatus st = BuildSectionTable(prj, table);
    if (!st.ok) return ErrorOutcome(ExitCalculationFailed, st.title, st.message, 1, json);

    CliOutcome o;
    if (!json) {
        o.out = SectionTableText(table);
        return o;
    }
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int k = 1; k <= table.XsTableCount; ++k) {
        const double p = table.XsTablePerimeter[k];
        rows.push_back({table.XsTableDepth[k], table.XsTableArea[k], p,
                        p == 0 ? 0.0 : table.XsTableArea[k] / p, table.XsTableTopWidth[k]});
    }
    nlohmann::ordered_json j;
    j["rows"] = rows;
    o.out = JsonText(j) + "\n";
    return o;
}

}  // namespace pm
