#include "results_csv.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "cli_messages.h"
#include "csv.h"
#include "messages.h"
#include "numbers.h"
#include "project_block.h"
#include "result_rows.h"

namespace pm {

namespace {

// The cells of CSV lines, written as they come: numbers with 17 significant digits (empty
// when not finite), text cells quoted where they need it and marked as text where a
// spreadsheet would take them for a formula (see CsvTextCell).
class CsvRow final : public ResultCells {
public:
    explicit CsvRow(std::string& out) : out_(out) {}
    void Text(const std::string& text) override
    {
        Separate();
        if (CsvTextNeedsMark(text))
            out_ += CsvField("'" + text);
        else
            out_ += CsvField(text);
    }
    void Number(double v) override
    {
        Separate();
        if (std::isfinite(v)) AppendReal17(out_, v);
    }
    void Integer(long long v) override
    {
        Separate();
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out_.append(buf, r.ptr);
    }
    void Empty(std::size_t cells) override
    {
        for (std::size_t k = 0; k < cells; ++k) Separate();
    }
    void End() override
    {
        out_ += "\r\n";
        first_ = true;
    }

private:
    void Separate()
    {
        if (!first_) out_ += ',';
        first_ = false;
    }
    std::string& out_;
    bool first_ = true;
};

// The columns of one discharge.
struct Column {
    const char* name;
    void (*cell)(ResultCells& row, const ProjectRun& run, int i);
};

// Columns before and after the summary quantities of the result table.
const Column LeadColumns[] = {
    {"discharge", [](ResultCells& c, const ProjectRun&, int i) { c.Integer(i); }},
    {"culvert_slope", [](ResultCells& c, const ProjectRun& r, int) { c.Number(r.res.CulvertSlope); }},
    {"q", [](ResultCells& c, const ProjectRun& r, int i) { c.Number(r.prj.Discharge[i]); }},
};
const Column TrailColumns[] = {
    {"flow_type", [](ResultCells& c, const ProjectRun& r, int i) { c.Text(r.res.ResFlowDescription[i]); }},
    {"warnings", [](ResultCells& c, const ProjectRun& r, int i) {
         std::string s;
         for (const std::string& w : HeadwaterWarningTexts(r.res.ResWarnings[i])) s += (s.empty() ? "" : "; ") + w;
         c.Text(s);
     }},
    {"method", [](ResultCells& c, const ProjectRun& r, int) { c.Text(std::string(MethodWord(r.prj.Method))); }},
    {"inlet", [](ResultCells& c, const ProjectRun& r, int) { c.Text(r.prj.InletCode); }},
};
constexpr std::size_t DischargeColumnCount = std::size(LeadColumns) + std::size(TrailColumns);

const char* const ErrorColumns[] = {"error_title", "error_message", "error_count"};

// The row of a failed run, or of a design flood that failed: its lead, no discharge, its error.
void ErrorRow(ResultCells& c, const std::vector<std::string>& lead, const std::string& title,
              const std::string& message, int count)
{
    for (const std::string& l : lead) c.Text(l);
    c.Empty(DischargeColumnCount + SummaryRows.size());
    c.Text(title);
    c.Text(message);
    c.Integer(count);
    c.End();
}

std::string LowerCase(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::vector<std::string> ResultsCsvColumnNames()
{
    std::vector<std::string> f;
    for (const Column& c : LeadColumns) f.emplace_back(c.name);
    for (const ResultRow& row : SummaryRows) f.emplace_back(row.csvKey);
    for (const Column& c : TrailColumns) f.emplace_back(c.name);
    for (const char* e : ErrorColumns) f.emplace_back(e);
    return f;
}

std::vector<std::string> UniqueLeadColumns(std::vector<std::string> lead)
{
    std::vector<std::string> taken;
    for (const std::string& name : ResultsCsvColumnNames()) taken.push_back(LowerCase(name));
    for (std::string& name : lead) {
        while (std::find(taken.begin(), taken.end(), LowerCase(name)) != taken.end()) name = ClashPrefix + name;
        taken.push_back(LowerCase(name));
    }
    return lead;
}

std::string ResultsCsvHeader(const std::vector<std::string>& lead)
{
    std::vector<std::string> f;
    for (const std::string& name : lead) f.push_back(CsvTextCell(name));
    for (const Column& c : LeadColumns) f.emplace_back(c.name);
    for (const ResultRow& row : SummaryRows) f.emplace_back(row.csvKey);
    for (const Column& c : TrailColumns) f.emplace_back(c.name);
    for (const char* e : ErrorColumns) f.emplace_back(e);
    return CsvLine(f);
}

void WriteResultRows(const std::vector<std::string>& lead, const ProjectRun& run, ResultCells& c)
{
    if (!run.status.ok) {
        ErrorRow(c, lead, run.status.title, run.status.message, run.status.count);
        return;
    }
    // A capacity row: one row per answer, its key in the discharge column, the discharge
    // found in q and its status in flow_type.
    if (run.capacityRow) {
        for (const auto& [key, answer] : CapacityAnswers(run)) {
            for (const std::string& l : lead) c.Text(l);
            c.Text(key);
            c.Number(run.capacity.CulvertSlope);
            if (answer.Status == 1 || answer.Status == 3) c.Number(answer.Discharge);
            else c.Empty(1);
            c.Empty(SummaryRows.size());
            c.Text(CapacityStatusName(answer.Status));
            c.Empty(1);
            c.Text(std::string(MethodWord(run.prj.Method)));
            c.Text(run.prj.InletCode);
            c.Empty(std::size(ErrorColumns));
            c.End();
        }
        return;
    }
    for (int i = 1; i <= run.prj.DischargeCount; ++i) {
        for (const std::string& l : lead) c.Text(l);
        for (const Column& col : LeadColumns) col.cell(c, run, i);
        for (const ResultRow& row : SummaryRows) c.Number(row.value(run.prj, run.res, i));
        for (const Column& col : TrailColumns) col.cell(c, run, i);
        c.Empty(std::size(ErrorColumns));
        c.End();
    }
    // A design flood that failed in a run that did not: a row with its error after the discharges.
    if (run.res.Xing.Present)
        for (int i = 1; i <= std::clamp(run.prj.Xing.FloodCount, 0, MaxDesignFloods); ++i)
            if (!run.res.Xing.Flood[i].Ok)
                ErrorRow(c, lead, CalculationErrorTitle,
                         FailedFloodMessage(run.prj.Xing.FloodName[i], i, run.res.Xing.Flood[i].Message), 0);
}

std::string ResultsCsvRows(const std::vector<std::string>& lead, const ProjectRun& run)
{
    std::string s;
    CsvRow c(s);
    WriteResultRows(lead, run, c);
    return s;
}

std::string RunResultsText(const Project& prj, const RunResults& res, bool csv)
{
    ProjectRun run;
    run.prj = prj;
    run.res = res;
    return csv ? ResultsCsvHeader({}) + ResultsCsvRows({}, run) : RunJsonText(run) + "\n";
}

CliOutcome RunCsvCommand(const std::string& file, const RunChoices& choices)
{
    ProjectRun run;
    RunProjectFile(file, run, choices);
    CliOutcome o;
    o.exitCode = run.exitCode;
    o.out = ResultsCsvHeader({}) + ResultsCsvRows({}, run);
    return o;
}

}  // namespace pm
