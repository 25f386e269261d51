/*
 * Turns a project file into what a command prints: text, JSON or CSV, with an exit status.
 * RunProjectFile reads the file into a ProjectRun, picks a variant, applies the choices and
 * calculates; TableOf then wraps the run in a ResultTable, from which the text, JSON and CSV
 * writers take their captions and values. The curve and section table commands follow a similar
 * path with tables of their own. Failures go through ErrorOutcome, so text errors land on stderr
 * and JSON errors on stdout. The order matters: variants are built from the project as read,
 * before choices are set over it.
 */
#include "report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <vector>

#include "calc_choice.h"
#include "calculation.h"
#include "cli_messages.h"
#include "datum.h"
#include "inlet_catalogue.h"
#include "messages.h"
#include "numbers.h"
#include "project_file.h"
#include "results_csv.h"
#include "results_json.h"
#include "variants.h"

namespace pm {

namespace {

// The width is a minimum, counted in bytes: longer text is kept whole and pushes the rest of its
// line to the right.
std::string PadRight(std::string s, std::size_t width)
{
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// Text as wide as its column gets no blank before it, so callers that need a gap add a space
// themselves and pad to one less.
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
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // fail the range tests and the shifts below.
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '\n' && keepLines) {
            out += '\n';
        } else if (c < 0x20 || c == 0x7F) {
            // The high four bits give the first digit and the low four the second: 0x1B gives 1
            // and 11, written \x1B.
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
            // Other bytes, including those of longer UTF-8 sequences, pass unchanged, so accented
            // letters stay readable.
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Messages may hold a carriage return as their line break; other control characters (from the
// text of a file) are escaped.
std::string ForTerminal(std::string s)
{
    // This has to come before the escaping, which would turn each carriage return into a visible
    // \x0D. A CR LF pair becomes two line breaks.
    std::replace(s.begin(), s.end(), '\r', '\n');
    return TerminalText(s, true);
}

}  // namespace

void ApplyRunChoices(Project& prj, const RunChoices& choices)
{
    // The test is whether a choice was given, not whether it is empty: an empty inlet string still
    // replaces the code of the project.
    if (choices.method) prj.Method = *choices.method;
    if (choices.inlet) prj.InletCode = *choices.inlet;
}

bool ReadProject(const std::string& file, Project& prj)
{
    ResetProject(prj);
    ReadProblem why = ReadProblem::None;
    const FileRead read = LoadProjectFile(prj, file, &why);
    // Only the wording is set here; whether the read succeeded is decided by InputErrorCount
    // below.
    if (read == FileRead::Failed) prj.InputErrorMessage = FileReadMessage(why);
    if (prj.InputErrorCount != 0) return false;
    // The name is derived from the code once the input is accepted; after a failed read it is not
    // set here.
    prj.ShapeName = ShapeNameOf(prj.ShapeCode);
    return true;
}

std::string CrossingReportText(const ResultTable& t)
{
    std::string s = "\nCROSSING :\n";
    if (t.Groups() == 1) {
        s += "Identical barrels : " + std::to_string(t.Barrels()) +
             " (results and profiles above are those of one barrel)\n";
    } else {
        s += "Barrel groups : " + std::to_string(t.Groups()) +
             " (results and profiles above are those of one barrel of group 1)\n";
        // Groups are numbered from 1, here and in the tables below.
        for (int g = 1; g <= t.Groups(); ++g) s += t.GroupLine(g) + "\n";
    }
    s += t.RoadText() + "\n";

    constexpr std::size_t LabelWidth = 32, ColumnWidth = 16;
    // Both the discharge table and the design flood table come from this lambda, one column per
    // point, so their rows and widths cannot drift apart. A failed point keeps its column, filled
    // with "failed", and its message follows under the table.
    auto table = [&](const std::string& title, const PointColumns& cols) {
        // The rule spans the label and all the columns: three points give 32 + 16 * 3 = 80 dashes.
        const std::string rule(LabelWidth + ColumnWidth * cols.points.size(), '-');
        std::string r = "\n" + title + " :\n" + rule + "\n" + std::string(LabelWidth, ' ');
        for (const std::string& h : cols.heads) r += PadLeft(TerminalText(h), ColumnWidth);
        r += "\n" + rule + "\n";
        for (const PointRow* q : t.PointRows()) {
            r += PadRight(t.Caption(*q), LabelWidth);
            for (const CrossingPoint* p : cols.points) r += PadLeft(p->Ok ? t.Text(*q, *p) : "failed", ColumnWidth);
            r += "\n";
        }
        r += PadRight("Flow Type per Barrel", LabelWidth);
        // The blank before a description padded to 15 keeps neighbours apart even when the text
        // fills its cell; the two still add up to the column's 16.
        for (const CrossingPoint* p : cols.points) r += " " + PadLeft(p->Ok ? p->FlowDescription : "failed", ColumnWidth - 1);
        r += "\n";
        // With several groups, each group's quantities, the worst velocity and HW/rise marked.
        for (int g = 1; t.Groups() > 1 && g <= t.Groups(); ++g)
            for (const GroupRow& q : t.GroupRows()) {
                // A row whose q.value is null is padded to 15 behind a blank, as the flow type is;
                // one with a value takes the full 16. The test of g against GroupCount keeps a
                // point that holds fewer groups from being asked for one it does not have.
                r += PadRight(t.Caption(q, g), LabelWidth);
                for (const CrossingPoint* p : cols.points)
                    r += (q.value ? "" : " ") +
                         PadLeft(p->Ok && g <= p->GroupCount ? t.Text(q, *p, g) : "failed", ColumnWidth - (q.value ? 0 : 1));
                r += "\n";
            }
        for (int k : t.Criteria()) {
            r += PadRight(t.CriterionTitle(k), LabelWidth);
            for (const CrossingPoint* p : cols.points) r += PadLeft(p->Ok ? t.Mark(k, *p) : "failed", ColumnWidth);
            r += "\n";
        }
        // The cells have room only for "failed", so the reason is given here, led by the discharge
        // to tell which column it belongs to.
        for (const CrossingPoint* p : cols.points)
            if (!p->Ok)
                r += "Q = " + t.Measure(t.Entered(p->Discharge, Dim::Discharge), Dim::Discharge) +
                     " failed: " + ForTerminal(p->Message) + "\n";
        return r + rule + "\n";
    };

    s += table("DISCHARGES", t.DischargeColumns());
    if (t.Floods() > 0) s += table("DESIGN FLOODS", t.FloodColumns());

    s += "\nCAPACITY :\n";
    constexpr std::size_t CapacityWidth = 44;
    // The answers come as pointers in each CapacityLine; the text is formatted by the table, in
    // its units.
    for (const CapacityLine& c : t.Capacity()) s += PadRight(c.caption, CapacityWidth) + t.CapacityText(*c.answer) + "\n";
    return s;
}

std::string JsonText(const nlohmann::ordered_json& value)
{
    std::string s;
    JsonWriter(s).Value(value);
    return s;
}

// Only one of the two streams is filled. The text form escapes control characters for the
// terminal; the JSON form hands the message to the writer as it is.
CliOutcome ErrorOutcome(int exitCode, const std::string& title, const std::string& message,
                        int count, bool json, const std::string& cause, UnitSystemId units)
{
    CliOutcome o;
    o.exitCode = exitCode;
    if (json) {
        JsonWriter w(o.out);
        w.BeginObject();
        WriteUnitsMember(w, ResultUnits(UnitsOf(units)));
        WriteErrorMember(w, title, message, cause, count);
        w.EndObject();
        o.out += '\n';
    } else {
        o.err = title + ": " + ForTerminal(message) + "\n";
        if (!cause.empty()) o.err += ForTerminal(cause) + "\n";
    }
    return o;
}

// Unpacks the status for the overload above. Note that the cause goes after the json flag there,
// not beside the message.
CliOutcome ErrorOutcome(int exitCode, const CalcStatus& st, bool json, UnitSystemId units)
{
    return ErrorOutcome(exitCode, st.title, st.message, st.count, json, st.cause, units);
}

std::string ProgramErrorMessage(const std::string& what)
{
    return "The command could not be completed (" + what + ")";
}

CliOutcome GuardedCommand(const std::function<CliOutcome()>& command, bool json)
{
    // Declared outside the try so that the text outlives the handler: the exception object may be
    // gone once its catch block ends.
    std::string what;
    try {
        return command();
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown error";
    }
    try {
        // Building the message allocates memory and can throw in its turn, for instance after
        // memory ran out, hence the second try. The units are left at their default because the
        // command's own are not known here.
        return ErrorOutcome(ExitCalculationFailed, ProgramErrorTitle, ProgramErrorMessage(what), 0, json);
    } catch (...) {
        // Not even the message could be built: the status alone.
        CliOutcome o;
        o.exitCode = ExitCalculationFailed;
        return o;
    }
}

std::string ResultsReportText(const ResultTable& t)
{
    const Project& prj = t.Input();
    const int n = t.Discharges();
    std::string s = "Pontemark v1.0 Output for Project : " + TerminalText(prj.ProjectDescription) + "\n\n";
    s += t.SlopeCaption() + " : " + FixedText(t.CulvertSlope(), t.Decimals(Dim::Slope, DimDecimals)) + "\n\n";
    // The text is empty when there is nothing to name, and then no blank lines are added either.
    if (const std::string choice = CalcChoiceText(prj); !choice.empty()) s += choice + "\n\n";

    // Summary of every discharge.
    constexpr std::size_t LabelWidth = 26, ColumnWidth = 18;
    // With three discharges the rule is 26 + 18 * 3 = 80 characters, as wide as the rows below it.
    std::string rule(LabelWidth + ColumnWidth * static_cast<std::size_t>(n), '-');
    s += "RESULTS :\n" + rule + "\n" + std::string(LabelWidth, ' ');
    for (int i = 1; i <= n; ++i) s += PadLeft(t.DischargeHeading(i), ColumnWidth);
    s += "\n" + rule + "\n";
    for (const ResultRow& row : t.Summary()) {
        s += PadRight(t.ReportCaption(row), LabelWidth);
        for (int i = 1; i <= n; ++i) s += PadLeft(t.Text(row, i), ColumnWidth);
        s += "\n";
    }
    // The flow type is padded by hand, one blank and then 17, so that a long description never
    // touches the one before it.
    s += PadRight(FlowTypeTitle, LabelWidth);
    for (int i = 1; i <= n; ++i) s += " " + PadLeft(t.FlowType(i), ColumnWidth - 1);
    s += "\n" + rule + "\n\n";
    if (const auto warnings = t.WarningLines(); !warnings.empty()) {
        s += "WARNINGS :\n";
        for (const std::string& w : warnings) s += w + "\n";
        s += "\n";
    }
    if (const auto notes = t.TailwaterNoteLines(); !notes.empty()) {
        s += "NOTES :\n";
        for (const std::string& l : notes) s += l + "\n";
        s += "\n";
    }

    // Profiles at the stations, from the outlet upstream: the distance, then the quantities
    // of each discharge side by side.
    const auto columns = t.Stations();
    constexpr std::size_t XWidth = 18, ValueWidth = 9;
    // Column 0 is the distance, printed once per row, so a discharge takes the remaining columns.
    // With five columns and two discharges a group is 9 * 4 = 36 wide and the rule 18 + 36 * 2 =
    // 90. The list must hold at least the distance, or the unsigned subtraction would wrap.
    const std::size_t group = ValueWidth * (columns.size() - 1);
    std::string rule2(XWidth + group * static_cast<std::size_t>(n), '-');
    s += "PROFILES :\n" + rule2 + "\n" + std::string(XWidth, ' ');
    for (int i = 1; i <= n; ++i) s += PadLeft(t.DischargeHeading(i), group);
    const StationColumn& x = columns[0];
    s += "\n" + PadRight(t.Caption(x, x.reportCaption), XWidth);
    for (int i = 1; i <= n; ++i)
        for (std::size_t c = 1; c < columns.size(); ++c)
            s += PadLeft(t.Caption(columns[c], columns[c].reportCaption), ValueWidth);
    s += "\n" + rule2 + "\n";
    const int m = t.SharedStations();
    for (int j = 1; j <= m; ++j) {
        // The distance is read from discharge 1 and serves the whole row. It is right-aligned in 8
        // so that the digits line up, then filled to 18 to set it apart from the first group.
        s += PadRight(PadLeft(t.Text(x, 1, j, x.reportDecimals), 8), XWidth);
        for (int i = 1; i <= n; ++i) {
            // A discharge may store fewer stations than there are rows. Its cells are then left
            // blank but padded, so that the discharges to its right stay under their headings.
            const bool stored = j <= t.StoredStations(i);
            for (std::size_t c = 1; c < columns.size(); ++c)
                s += PadLeft(stored ? t.Text(columns[c], i, j, columns[c].reportDecimals) : "", ValueWidth);
        }
        s += "\n";
    }
    s += rule2 + "\n";
    return s;
}

std::string CurveReportText(const CurveTable& t)
{
    const Project& prj = t.Input();
    std::string s = "Performance curve for Project : " + TerminalText(prj.ProjectDescription) + "\n";
    if (!DefaultCalcChoice(prj)) s += CalcChoiceText(prj) + "\n";
    const int groups = t.Groups();
    if (groups == 1)
        s += "Identical barrels : " + std::to_string(t.Barrels()) + "\n";
    else
        s += "Barrel groups : " + std::to_string(groups) + " (per barrel and flow type: group 1)\n";
    if (t.HasRoad())
        s += t.Caption("Lowest road crest", Dim::Elevation) + " : " + t.Fixed(t.LowestCrest(), Dim::Elevation) + "\n";
    // columns of 12, wider where a heading with its unit needs it
    std::size_t Width = 12;
    // One width serves all columns: the longest heading plus a blank, so a heading of 14
    // characters makes them 15 wide, while headings up to 11 leave the 12.
    for (const PointRow* q : t.PointRows()) Width = std::max(Width, t.CurveHeading(*q).size() + 1);
    std::string head;
    for (const PointRow* q : t.PointRows()) head += PadLeft(t.CurveHeading(*q), Width);
    // With several groups, each group's flow.
    const GroupRow& flow = t.GroupRows()[0];
    for (int g = 1; groups > 1 && g <= groups; ++g) head += PadLeft("Group " + std::to_string(g), Width);
    head += "  Flow Type";
    // The rule runs 8 past the heading because the flow descriptions, which end each row unpadded,
    // can be longer than the words "Flow Type".
    const std::string rule(head.size() + 8, '-');
    s += rule + "\n" + head + "\n" + rule + "\n";
    for (const CrossingPoint& p : t.Curve().Point) {
        // A failed point has no results to show, so its row holds the discharge and the reason,
        // and the curve goes on with the next point.
        if (!p.Ok) {
            s += PadLeft(t.Fixed(t.Entered(p.Discharge, Dim::Discharge), Dim::Discharge), Width) + "  failed: " +
                 ForTerminal(p.Message) + "\n";
            continue;
        }
        for (const PointRow* q : t.PointRows()) s += PadLeft(t.Text(*q, p), Width);
        for (int g = 1; groups > 1 && g <= groups; ++g) s += PadLeft(t.Text(flow, p, g), Width);
        s += "  " + p.FlowDescription + "\n";
    }
    s += rule + "\n";
    for (const std::string& l : t.NoteLines()) s += l + "\n";
    if (const auto warnings = t.WarningLines(); !warnings.empty()) {
        s += "\nWARNINGS :\n";
        for (const std::string& w : warnings) s += w + "\n";
    }
    return s;
}

std::string SectionTableText(const SectionResultTable& t)
{
    std::string s = t.Title() + "\n\n";
    for (const SectionColumn& c : t.Columns()) s += PadLeft(t.Caption(c), 12);
    s += "\n";
    // Rows are numbered from 1, and each cell is padded to the same 12 as its caption.
    for (int k = 1; k <= t.Rows(); ++k) {
        for (const SectionColumn& c : t.Columns()) s += PadLeft(t.Text(c, k), 12);
        s += "\n";
    }
    return s;
}

void CalculateRun(ProjectRun& run)
{
    CalcOptions opt;
    opt.Units = run.units;
    run.status = Calculate(run.prj, run.res, opt);
    // Done before the status is tested, so that successful and failed runs alike carry the command
    // line's wording.
    run.status.message = CommandLineWording(run.status.message);
    if (!run.status.ok) {
        // A count above 0 means errors were found in the input, which gives status 2; a failure
        // without a count came from the calculation and gives 4.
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
    // Set ahead of the calculation, so that TableOf lays the run out as a capacity row even when
    // the calculation fails.
    run.capacityRow = true;
    CalcOptions opt;
    opt.Units = run.units;
    run.status = CalculateCapacity(run.prj, hwRise, run.capacity, opt);
    run.status.message = CommandLineWording(run.status.message);
    if (!run.status.ok) run.exitCode = run.status.count > 0 ? ExitInvalidProject : ExitCalculationFailed;
}

ResultTable TableOf(const ProjectRun& run)
{
    RunExtras extras;
    extras.Datum = run.datum;
    extras.FromInlet = run.fromInlet;
    if (run.capacityRow) {
        // The table gets a pointer to the answers, not a copy, so run must outlive the table and
        // stay where it is.
        extras.Capacity = &run.capacity;
        extras.Tailwater = run.tailwater;
    }
    return ResultTable(run.prj, run.res, run.status, UnitsOf(run.units), StandardResults(), extras);
}

std::string RunJsonText(const ProjectRun& run)
{
    // A run without variants goes straight to the overload that takes a table; the object is
    // assembled here only when a list of variants has to follow the results.
    if (run.variants.empty()) return RunJsonText(TableOf(run));
    std::string s;
    JsonWriter w(s);
    w.BeginObject();
    WriteRunJsonMembers(w, run);
    w.EndObject();
    return s;
}

void WriteRunJsonMembers(JsonWriter& w, const ProjectRun& run)
{
    // The results of the run itself, which are those of the first variant, come first, so a reader
    // that knows nothing of variants finds them in the usual place.
    WriteRunJsonMembers(w, TableOf(run));
    if (run.variants.empty()) return;
    // every variant's object, laid out from its own table as the first variant's above
    w.Key("variants").BeginArray();
    for (const ProjectRun& v : run.variants) {
        w.BeginObject();
        w.Key("name").String(v.variantName);
        WriteRunJsonMembers(w, TableOf(v));
        w.EndObject();
    }
    w.EndArray();
}

std::string ResultsCsvRows(const std::vector<std::string>& lead, const ProjectRun& run, CsvLayout layout)
{
    return ResultsCsvRows(lead, TableOf(run), layout);
}

void WriteResultRows(const std::vector<std::string>& lead, const ProjectRun& run, ResultCells& cells, CsvLayout layout)
{
    WriteResultRows(lead, TableOf(run), layout, cells);
}

std::string CommandLineWording(std::string message)
{
    const std::string_view d = InletDialogHint;
    // Only a hint at the very end is replaced. The size test must come first: with a shorter
    // message the subtraction would wrap and compare would throw.
    if (message.size() >= d.size() && message.compare(message.size() - d.size(), d.size(), d) == 0)
        return message.substr(0, message.size() - d.size()) + InletOptionHint;
    return message;
}

bool TakeChosenVariant(Project& prj, const RunChoices& choices, std::string& message)
{
    if (!choices.variant) return true;
    // Variants are numbered from 1, which leaves 0 to mean that no name matched. The project is
    // then left as it was and the message lists the names there are.
    const int k = FindVariant(prj, *choices.variant);
    if (k == 0) {
        std::string names;
        for (int v = 1; v <= VariantCount(prj); ++v) names += (v > 1 ? ", " : "") + VariantName(prj, v);
        message = NoSuchVariantMessage(*choices.variant, names);
        return false;
    }
    prj = VariantProject(prj, k);
    return true;
}

void RunProjectFile(const std::string& file, ProjectRun& run, const RunChoices& choices, UnitSystemId units)
{
    // Clears everything from an earlier use of run, the list of variants included; the units must
    // therefore be set after this line.
    run = ProjectRun{};
    run.units = units;
    if (!ReadProject(file, run.prj)) {
        run.exitCode = ExitFileUnreadable;
        run.status.ok = false;
        run.status.title = FileErrorTitle;
        run.status.message = run.prj.InputErrorMessage;
        run.status.count = 1;
        return;
    }
    // The message is written straight into the status, so only the title, count and exit status
    // remain to be set.
    if (!TakeChosenVariant(run.prj, choices, run.status.message)) {
        run.exitCode = ExitUsage;
        run.status.ok = false;
        run.status.title = UsageErrorTitle;
        run.status.count = 0;
        return;
    }
    // A copy from before the choices are applied and the calculation runs: the later variants are
    // built from it, so nothing done to run.prj for the first variant reaches them.
    const Project read = run.prj;
    ApplyRunChoices(run.prj, choices);
    CalculateRun(run);
    if (!HasVariants(read)) return;
    // every variant as a project of its own, the first being the run above
    for (int k = 1; k <= VariantCount(read); ++k) {
        ProjectRun v;
        v.units = units;
        if (k == 1) {
            // The first variant was calculated above, so its results are copied instead of
            // calculated again. Its list of variants is cleared to make it a project of its own.
            v.prj = run.prj;
            v.prj.Variants.clear();
            v.res = run.res;
            v.status = run.status;
            v.exitCode = run.exitCode;
        } else {
            v.prj = VariantProject(read, k);
            ApplyRunChoices(v.prj, choices);
            CalculateRun(v);
        }
        v.variantName = VariantName(read, k);
        // The highest status wins: variants ending with 0, 4 and 2 make the run end with 4.
        // run.status itself stays that of the first variant. This has to precede the move below,
        // which empties v.
        run.exitCode = std::max(run.exitCode, v.exitCode);
        run.variants.push_back(std::move(v));
    }
}

CliOutcome RunCommand(const std::string& file, bool json, const RunChoices& choices, UnitSystemId units)
{
    ProjectRun run;
    RunProjectFile(file, run, choices, units);
    // With variants the command goes on even when the first one failed, since the others may have
    // results; each failure is then reported under its own heading.
    if (!run.status.ok && run.variants.empty()) return ErrorOutcome(run.exitCode, run.status, json, units);
    CliOutcome o;
    o.exitCode = run.exitCode;
    if (json) {
        o.out = RunJsonText(run) + "\n";
        return o;
    }
    auto report = [&o](const ProjectRun& r) {
        const ResultTable t = TableOf(r);
        o.out += ResultsReportText(t);
        if (t.HasCrossing()) o.out += CrossingReportText(t);
    };
    if (run.variants.empty()) {
        report(run);
        return o;
    }
    for (std::size_t k = 0; k < run.variants.size(); ++k) {
        const ProjectRun& v = run.variants[k];
        // The name is escaped before the heading is built, so the line of equals signs below is
        // measured on the text that is printed.
        const std::string heading = VariantHeading(static_cast<int>(k) + 1, ForTerminal(v.variantName));
        o.out += (k > 0 ? "\n" : "") + heading + "\n" + std::string(heading.size(), '=') + "\n\n";
        if (v.status.ok) {
            report(v);
            continue;
        }
        // the error as a failed run reports it, in its place and on stderr
        const CliOutcome e = ErrorOutcome(v.exitCode, v.status, false, units);
        o.out += e.err;
        // Several variants can fail in one run, so on stderr each error is led by the name of its
        // variant.
        o.err += ForTerminal(v.variantName) + " : " + e.err;
    }
    return o;
}

CliOutcome RunCsvCommand(const std::string& file, const RunChoices& choices, UnitSystemId units)
{
    ProjectRun run;
    RunProjectFile(file, run, choices, units);
    CliOutcome o;
    o.exitCode = run.exitCode;
    if (run.variants.empty()) {
        o.out = RunCsvText(TableOf(run));
        return o;
    }
    // every variant's rows, each led by its name, in the crossing layout when any variant
    // has crossing data
    const bool crossing = std::any_of(run.variants.begin(), run.variants.end(),
                                      [](const ProjectRun& v) { return CsvLayoutOf(v.prj) == CsvLayout::Crossing; });
    // The header is written once for all variants, so they must share one layout: a single variant
    // with crossing data puts the rows of the others in the crossing layout too.
    const CsvLayout layout = crossing ? CsvLayout::Crossing : CsvLayout::Culvert;
    o.out = ResultsCsvHeader({VariantColumn}, layout, ResultUnits(UnitsOf(units)));
    for (const ProjectRun& v : run.variants) o.out += ResultsCsvRows({v.variantName}, TableOf(v), layout);
    return o;
}

CliOutcome CurveCommand(const std::string& file, double from, double to, int points, CurveFormat format,
                        const RunChoices& choices, UnitSystemId units)
{
    Project prj;
    if (!ReadProject(file, prj))
        return ErrorOutcome(ExitFileUnreadable, FileErrorTitle, prj.InputErrorMessage, 1,
                            format == CurveFormat::Json, {}, units);
    if (std::string message; !TakeChosenVariant(prj, choices, message))
        return ErrorOutcome(ExitUsage, UsageErrorTitle, message, 0, format == CurveFormat::Json, {}, units);
    // The choices come after the variant is taken, so that they override the values of that
    // variant and not just those of the project as read.
    ApplyRunChoices(prj, choices);
    // A project from a file is calculated on its own elevations, so the datum is 0 and nothing is
    // shifted back.
    return CurveOutcome(prj, from, to, points, format, 0, units);
}

CliOutcome CurveOutcome(Project& prj, double from, double to, int points, CurveFormat format, double datum,
                        UnitSystemId units)
{
    const bool json = format == CurveFormat::Json;
    const UnitSystem& u = UnitsOf(units);
    PerformanceCurve curve;
    CalcOptions opt;
    opt.Units = units;
    const CalcStatus st =
        CalculateCurve(prj, ToSi(from, Dim::Discharge, u), ToSi(to, Dim::Discharge, u), points, curve, opt);
    if (!st.ok) return ErrorOutcome(st.count > 0 ? ExitInvalidProject : ExitCalculationFailed, st, json, units);
    // The calculation ran on raised elevations; now both the project and the points are lowered
    // again: with a datum of 100, an elevation of 103.5 is reported as 3.5. The caller's prj is
    // changed by this. The empty RunResults merely fills the parameter, as a curve has no run
    // results.
    if (datum != 0) {
        RunResults none;
        ShiftElevations(prj, none, -datum);
        for (CrossingPoint& p : curve.Point) ShiftElevations(p, -datum);
    }

    // Built after the shift so that the table shows the elevations on the caller's datum.
    const CurveTable t(prj, curve, u);
    CliOutcome o;
    if (json) {
        JsonWriter w(o.out);
        WriteCurveJson(w, t);
        o.out += '\n';
    } else if (format == CurveFormat::Csv) {
        o.out = CurveCsvText(t);
    } else {
        o.out = CurveReportText(t);
    }
    return o;
}

CliOutcome InletsCommand(bool json)
{
    CliOutcome o;
    // An ordered list, so that the members of each inlet are printed in the order given below:
    // code, shape, description. For text output it stays empty and the lines go straight to o.out.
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

CliOutcome TableCommand(const std::string& file, bool json, UnitSystemId units)
{
    Project prj;
    if (!ReadProject(file, prj))
        return ErrorOutcome(ExitFileUnreadable, FileErrorTitle, prj.InputErrorMessage, 1, json, {}, units);

    SectionTable table;
    CalcOptions opt;
    opt.Units = units;
    const CalcStatus st = CalculateSectionTable(prj, table, opt);
    // The count is given as 1 and the cause is left out, so a failure here ends with status 4
    // whatever count the status holds, unlike a run or a curve.
    if (!st.ok) return ErrorOutcome(ExitCalculationFailed, st.title, st.message, 1, json, {}, units);

    const SectionResultTable t(table, UnitsOf(units));
    CliOutcome o;
    if (!json) {
        o.out = SectionTableText(t);
        return o;
    }
    JsonWriter w(o.out);
    WriteSectionJson(w, t);
    o.out += '\n';
    return o;
}

}  // namespace pm
