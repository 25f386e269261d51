#include "results_csv.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "csv.h"
#include "numbers.h"
#include "project_block.h"
#include "result_rows.h"

namespace pm {

namespace {

// The cells of one CSV line, written as they come: numbers with 17 significant digits (empty
// when not finite), text cells quoted where they need it.
class CsvRow {
public:
    explicit CsvRow(std::string& out) : out_(out) {}
    void Text(const std::string& text)
    {
        Separate();
        out_ += CsvField(text);
    }
    void Number(double v)
    {
        Separate();
        if (std::isfinite(v)) AppendReal17(out_, v);
    }
    void Integer(long long v)
    {
        Separate();
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out_.append(buf, r.ptr);
    }
    void Empty(std::size_t cells)
    {
        for (std::size_t k = 0; k < cells; ++k) Separate();
    }
    void End() { out_ += "\r\n"; }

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
    void (*cell)(CsvRow& row, const ProjectRun& run, int i);
};

// Columns before and after the summary quantities of the result table.
const Column LeadColumns[] = {
    {"discharge", [](CsvRow& c, const ProjectRun&, int i) { c.Integer(i); }},
    {"culvert_slope", [](CsvRow& c, const ProjectRun& r, int) { c.Number(r.res.CulvertSlope); }},
    {"q", [](CsvRow& c, const ProjectRun& r, int i) { c.Number(r.prj.Discharge[i]); }},
};
const Column TrailColumns[] = {
    {"flow_type", [](CsvRow& c, const ProjectRun& r, int i) { c.Text(r.res.ResFlowDescription[i]); }},
    {"warnings", [](CsvRow& c, const ProjectRun& r, int i) {
         std::string s;
         for (const std::string& w : HeadwaterWarningTexts(r.res.ResWarnings[i])) s += (s.empty() ? "" : "; ") + w;
         c.Text(s);
     }},
    {"method", [](CsvRow& c, const ProjectRun& r, int) { c.Text(std::string(MethodWord(r.prj.Method))); }},
    {"inlet", [](CsvRow& c, const ProjectRun& r, int) { c.Text(r.prj.InletCode); }},
};
constexpr std::size_t DischargeColumnCount = std::size(LeadColumns) + std::size(TrailColumns);

const char* const ErrorColumns[] = {"error_title", "error_message", "error_count"};

}  // namespace

std::string ResultsCsvHeader(const std::vector<std::string>& lead)
{
    std::vector<std::string> f = lead;
    for (const Column& c : LeadColumns) f.emplace_back(c.name);
    for (const ResultRow& row : SummaryRows) f.emplace_back(row.csvKey);
    for (const Column& c : TrailColumns) f.emplace_back(c.name);
    for (const char* e : ErrorColumns) f.emplace_back(e);
    return CsvLine(f);
}

std::string ResultsCsvRows(const std::vector<std::string>& lead, const ProjectRun& run)
{
    std::string s;
    if (!run.status.ok) {
        CsvRow c(s);
        for (const std::string& l : lead) c.Text(l);
        c.Empty(DischargeColumnCount + SummaryRows.size());
        c.Text(run.status.title);
        c.Text(run.status.message);
        c.Integer(run.status.count);
        c.End();
        return s;
    }
    for (int i = 1; i <= run.prj.DischargeCount; ++i) {
        CsvRow c(s);
        for (const std::string& l : lead) c.Text(l);
        for (const Column& col : LeadColumns) col.cell(c, run, i);
        for (const ResultRow& row : SummaryRows) c.Number(row.value(run.prj, run.res, i));
        for (const Column& col : TrailColumns) col.cell(c, run, i);
        c.Empty(std::size(ErrorColumns));
        c.End();
    }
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
