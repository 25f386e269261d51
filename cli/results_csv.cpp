#include "results_csv.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "cli_messages.h"
#include "csv.h"
#include "messages.h"
#include "project_block.h"
#include "result_rows.h"

namespace pm {

namespace {

std::string Number(double v)
{
    return std::isfinite(v) ? JsonText(nlohmann::ordered_json(v)) : std::string();
}

// The columns of one discharge.
struct Column {
    const char* name;
    std::string (*cell)(const ProjectRun& run, int i);
};

// Columns before and after the summary quantities of the result table.
const Column LeadColumns[] = {
    {"discharge", [](const ProjectRun&, int i) { return std::to_string(i); }},
    {"culvert_slope", [](const ProjectRun& r, int) { return Number(r.res.CulvertSlope); }},
    {"q", [](const ProjectRun& r, int i) { return Number(r.prj.Discharge[i]); }},
};
const Column TrailColumns[] = {
    {"flow_type", [](const ProjectRun& r, int i) { return r.res.ResFlowDescription[i]; }},
    {"warnings", [](const ProjectRun& r, int i) {
         std::string s;
         for (const std::string& w : HeadwaterWarningTexts(r.res.ResWarnings[i])) s += (s.empty() ? "" : "; ") + w;
         return s;
     }},
    {"method", [](const ProjectRun& r, int) { return std::string(MethodWord(r.prj.Method)); }},
    {"inlet", [](const ProjectRun& r, int) { return r.prj.InletCode; }},
};
constexpr std::size_t DischargeColumnCount = std::size(LeadColumns) + std::size(TrailColumns);

const char* const ErrorColumns[] = {"error_title", "error_message", "error_count"};

// The lead cells, texts of the user's, neutralised for spreadsheets.
std::vector<std::string> TextCells(const std::vector<std::string>& texts)
{
    std::vector<std::string> f;
    f.reserve(texts.size());
    for (const std::string& t : texts) f.push_back(CsvTextCell(t));
    return f;
}

// The row of a failed run: its lead, no discharge, its error.
std::string ErrorRow(const std::vector<std::string>& lead, const std::string& title, const std::string& message,
                     int count)
{
    std::vector<std::string> f = TextCells(lead);
    f.resize(lead.size() + DischargeColumnCount + SummaryRows.size());
    f.push_back(CsvTextCell(title));
    f.push_back(CsvTextCell(message));
    f.push_back(std::to_string(count));
    return CsvLine(f);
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
    std::vector<std::string> f = TextCells(lead);
    for (const Column& c : LeadColumns) f.emplace_back(c.name);
    for (const ResultRow& row : SummaryRows) f.emplace_back(row.csvKey);
    for (const Column& c : TrailColumns) f.emplace_back(c.name);
    for (const char* e : ErrorColumns) f.emplace_back(e);
    return CsvLine(f);
}

std::string ResultsCsvRows(const std::vector<std::string>& lead, const ProjectRun& run)
{
    if (!run.status.ok) return ErrorRow(lead, run.status.title, run.status.message, run.status.count);
    const std::vector<std::string> leadCells = TextCells(lead);
    std::vector<std::string> f;
    std::string s;
    for (int i = 1; i <= run.prj.DischargeCount; ++i) {
        f = leadCells;
        for (const Column& c : LeadColumns) f.push_back(c.cell(run, i));
        for (const ResultRow& row : SummaryRows) f.push_back(Number(row.value(run.prj, run.res, i)));
        for (const Column& c : TrailColumns) f.push_back(CsvTextCell(c.cell(run, i)));
        f.resize(f.size() + std::size(ErrorColumns));
        s += CsvLine(f);
    }
    // A design flood that failed in a run that did not: a row with its error after the discharges.
    if (run.res.Xing.Present)
        for (int i = 1; i <= std::clamp(run.prj.Xing.FloodCount, 0, MaxDesignFloods); ++i)
            if (!run.res.Xing.Flood[i].Ok)
                s += ErrorRow(lead, CalculationErrorTitle,
                              FailedFloodMessage(run.prj.Xing.FloodName[i], i, run.res.Xing.Flood[i].Message), 0);
    return s;
}

std::string RunResultsText(const Project& prj, const RunResults& res, bool csv)
{
    ProjectRun run;
    run.prj = prj;
    run.res = res;
    return csv ? ResultsCsvHeader({}) + ResultsCsvRows({}, run) : JsonText(RunJson(run)) + "\n";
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
