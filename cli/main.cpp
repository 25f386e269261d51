// pontemark-cli: runs a project file or shows its cross-section table without a window.
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include <unistd.h>

#include <CLI/CLI.hpp>

#include "batch.h"
#include "cli_messages.h"
#include "messages.h"
#include "report.h"
#include "streams.h"

namespace {

// The number of threads of --jobs: a whole number from 1 to MaxBatchThreads.
std::string JobsCheck(const std::string& text)
{
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > pm::MaxBatchThreads)
        return pm::JobsRangeMessage(text);
    return {};
}

// Writes what a command printed; false, with the message on stderr, when stdout refuses it.
bool WriteOutput(const std::string& out)
{
    int error = 0;
    if (pm::WriteToFd(STDOUT_FILENO, out, error)) return true;
    std::cerr << pm::FileErrorTitle << ": " << pm::WriteFailedMessage(pm::StdoutName, error) << "\n";
    return false;
}

int Main(int argc, char** argv)
{
    CLI::App app{"Pontemark command line: hydraulics of one culvert, in SI or US customary units."};
    app.require_subcommand(1);
    app.footer(
        "Commands:\n"
        "  run FILE [--json] [--method specified|refined] [--inlet CODE] [--units si|us]\n"
        "        [--variant NAME]\n"
        "                       read the project file, validate it, calculate the tailwater when it\n"
        "                       comes from the downstream channel, and run every discharge; prints\n"
        "                       the summary of each discharge and the water-surface profiles.\n"
        "                       --method and --inlet override the project file's choices (--inlet\n"
        "                       rating: the rating of the method in place of an inlet type); a\n"
        "                       project of variants reports every variant (JSON: the first's object\n"
        "                       with \"variants\", one object per variant), --variant one alone\n"
        "  run FILE --csv       the summary as CSV: a header, then one row per discharge, or one\n"
        "                       row with the error of a failed run; a crossing adds its columns\n"
        "                       and rows of its own for the design floods and capacity answers;\n"
        "                       a leading variant column for a project of variants\n"
        "  inlets [--json]      the inlet types of the inlet-control equations: code, shape,\n"
        "                       description\n"
        "  curve FILE --from Q1 --to Q2 --points N [--json|--csv] [--method M] [--inlet CODE]\n"
        "        [--units si|us] [--variant NAME]\n"
        "                       the performance curve: N discharges (2 to 200) from Q1 to Q2 split\n"
        "                       between the barrels and the road; headwater, flows, outlet velocity\n"
        "                       and flow type per point; a point that fails is listed with its reason;\n"
        "                       --method and --inlet as for run; of the first variant, or of the\n"
        "                       one --variant names\n"
        "  table FILE [--json] [--units si|us]\n"
        "                       the cross-section property table (depth, area, wetted perimeter,\n"
        "                       hydraulic radius, top width) of the culvert in FILE; no validation\n"
        "  batch [FILE...] [--list FILE|-] [--inventory CSV|-] [--jobs N] [--csv] [-o OUT]\n"
        "        [--method M] [--inlet CODE] [--columns MAP] [--layer NAME] [--geojson OUT]\n"
        "        [--units si|us] [--crossing]\n"
        "                       many projects in one process on N threads (default: one per core),\n"
        "                       one result per project in input order: JSON lines (the run --json\n"
        "                       object with \"file\", or \"id\" and \"columns\" of an inventory row)\n"
        "                       or CSV rows, one per discharge; a failed project carries its error\n"
        "                       and the batch goes on (exit 0 once every project was run); -o is\n"
        "                       put in place whole at the end, and never if the batch fails;\n"
        "                       an inventory is a CSV table, a GeoJSON FeatureCollection (.geojson,\n"
        "                       .json) or a GeoPackage layer (.gpkg, --layer); --geojson writes the\n"
        "                       results as features with the geometry of their rows; --columns\n"
        "                       reads the inventory's own columns, units and words through a map;\n"
        "                       --crossing gives the CSV the crossing columns (an inventory\n"
        "                       with a crossing column has them anyway)\n"
        "\n"
        "--units us shows every result in feet, ft3/s, ft/s and ft2 (and takes the curve's --from\n"
        "and --to in ft3/s); JSON then begins with \"units\": \"us\" and CSV headers name the units.\n"
        "Exit status: 0 success, 1 usage error, 2 the project failed validation, 3 a file could\n"
        "not be read or the output could not be written, 4 a calculation (or a design flood)\n"
        "failed, or the command could not be completed.\n"
        "Errors go to stderr as \"<title>: <message>\", and the entry that made a calculation fail,\n"
        "when it is known, on the next line.\n"
        "With --json stdout holds exactly one JSON object, numbers to 17 significant digits;\n"
        "a failure is {\"error\": {\"title\": ..., \"message\": ..., \"cause\": ..., \"count\": ...}}\n"
        "(\"cause\" only when one is known).");

    std::string runFile, tableFile;
    bool runJson = false, tableJson = false;

    CLI::App* run = app.add_subcommand(
        "run", "Calculate a project file and print its results");
    run->add_option("FILE", runFile, "project file")->required();
    auto* runJsonFlag = run->add_flag("--json", runJson, "print the results as one JSON object");
    bool runCsv = false;
    run->add_flag("--csv", runCsv, "print the results as CSV, one row per discharge")->excludes(runJsonFlag);
    std::string method, inlet;
    run->add_option("--method", method, "calculation method, overriding the project file")
        ->check(CLI::IsMember({"specified", "refined"}));
    run->add_option("--inlet", inlet,
                    "inlet type code (see the inlets command), or 'rating' for the rating of the method; "
                    "overrides the project file");
    std::string variant;
    run->add_option("--variant", variant, "the variant of the project to run alone, by its name");

    // --units of run, curve, table and batch
    std::string units = "si";
    auto addUnits = [&](CLI::App* command) {
        command->add_option("--units", units, "units of the results: si (the default) or us (ft, ft3/s, ft/s, ft2)")
            ->check(CLI::IsMember({"si", "us"}));
    };
    addUnits(run);

    bool inletsJson = false;
    CLI::App* inlets = app.add_subcommand("inlets", "List the inlet types of the inlet-control equations");
    inlets->add_flag("--json", inletsJson, "print the list as one JSON object {\"inlets\": [...]}");

    std::string curveFile;
    double curveFrom = 0, curveTo = 0;
    int curvePoints = 0;
    bool curveJson = false, curveCsv = false;
    CLI::App* curve = app.add_subcommand("curve", "Print the performance curve of the crossing in a project file");
    curve->add_option("FILE", curveFile, "project file")->required();
    curve->add_option("--from", curveFrom, "first discharge (m3/s; ft3/s with --units us)")->required();
    curve->add_option("--to", curveTo, "last discharge (m3/s; ft3/s with --units us)")->required();
    curve->add_option("--points", curvePoints, "number of discharges, 2 to 200")->required();
    auto* cj = curve->add_flag("--json", curveJson, "print the curve as one JSON object");
    auto* cc = curve->add_flag("--csv", curveCsv, "print the curve as comma-separated values");
    cj->excludes(cc);
    std::string curveMethod, curveInlet;
    curve->add_option("--method", curveMethod, "calculation method, overriding the project file")
        ->check(CLI::IsMember({"specified", "refined"}));
    curve->add_option("--inlet", curveInlet,
                      "inlet type code (see the inlets command), or 'rating' for the rating of the method; "
                      "overrides the project file");
    addUnits(curve);
    std::string curveVariant;
    curve->add_option("--variant", curveVariant, "the variant of the project, by its name (default: the first)");

    CLI::App* table = app.add_subcommand(
        "table", "Print the cross-section property table of the culvert in a project file");
    table->add_option("FILE", tableFile, "project file")->required();
    table->add_flag("--json", tableJson, "print the table as one JSON object {\"rows\": [[y, A, P, R, T], ...]}");
    addUnits(table);

    pm::BatchArgs batchArgs;
    CLI::App* batch = app.add_subcommand("batch", "Calculate many project files or an inventory in one process");
    batch->add_option("FILE", batchArgs.files, "project files");
    batch->add_option("--list", batchArgs.list, "file of project paths, one a line (- for stdin)");
    batch->add_option("--inventory", batchArgs.inventory, "CSV table of culverts, one a row (- for stdin)");
    batch->add_option("--jobs,-j", batchArgs.jobs, "threads, 1 to " + std::to_string(pm::MaxBatchThreads) + " (default: one per core)")
        ->check(CLI::Validator(JobsCheck, "1-" + std::to_string(pm::MaxBatchThreads), "JOBS"));
    bool batchJsonFlag = false;
    auto* batchJson = batch->add_flag("--json", batchJsonFlag, "JSON lines, one object per project (the default)");
    batch->add_flag("--csv", batchArgs.csv, "CSV, one row per discharge")->excludes(batchJson);
    batch->add_flag("--no-header", batchArgs.noHeader, "leave out the CSV header line");
    batch->add_option("-o,--output", batchArgs.output, "write the results to this file");
    batch->add_option("--layer", batchArgs.layer, "layer of a GeoPackage inventory (default: its only layer)");
    batch->add_option("--columns", batchArgs.columns,
                      "column map of the inventory: its columns, units and words as ours (CSV: source,column,unit,offset,values)");
    batch->add_option("--geojson", batchArgs.geojson,
                      "write the results of the inventory as GeoJSON features with its geometry to this file (- for stdout)");
    std::string batchMethod, batchInlet;
    batch->add_option("--method", batchMethod, "calculation method of every project, overriding its own")
        ->check(CLI::IsMember({"specified", "refined"}));
    batch->add_option("--inlet", batchInlet, "inlet type code of every project, or 'rating'; overrides its own");
    addUnits(batch);
    batch->add_flag("--crossing", batchArgs.crossingColumns,
                    "give the CSV the crossing columns and rows whatever the projects");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        const int code = app.exit(e);
        std::cout.flush();
        if (!std::cout) {
            std::cerr << pm::FileErrorTitle << ": " << pm::WriteFailedMessage(pm::StdoutName, errno) << "\n";
            return pm::ExitFileUnreadable;
        }
        return code;
    } catch (const CLI::ParseError& e) {
        bool json = false;
        for (int k = 1; k < argc; ++k)
            if (std::strcmp(argv[k], "--json") == 0) json = true;
        if (json) {
            WriteOutput(pm::ErrorOutcome(pm::ExitUsage, pm::UsageErrorTitle, e.what(), 0, true).out);
            return pm::ExitUsage;
        }
        app.exit(e);
        return pm::ExitUsage;
    }

    const pm::UnitSystemId unitId = units == "us" ? pm::UnitSystemId::US : pm::UnitSystemId::SI;
    if (batch->parsed()) {
        batchArgs.units = unitId;
        if (batch->count("--method") > 0)
            batchArgs.choices.method = batchMethod == "refined" ? pm::CalcMethod::Refined : pm::CalcMethod::Specified;
        if (batch->count("--inlet") > 0) batchArgs.choices.inlet = batchInlet == "rating" ? std::string() : batchInlet;
        return pm::BatchCommand(batchArgs, std::cerr);
    }
    // --method and --inlet of run or curve
    pm::RunChoices choices;
    const CLI::App* chosen = curve->parsed() ? curve : run;
    const std::string& methodText = curve->parsed() ? curveMethod : method;
    const std::string& inletText = curve->parsed() ? curveInlet : inlet;
    if (chosen->count("--method") > 0)
        choices.method = methodText == "refined" ? pm::CalcMethod::Refined : pm::CalcMethod::Specified;
    if (chosen->count("--inlet") > 0) choices.inlet = inletText == "rating" ? std::string() : inletText;
    if (chosen->count("--variant") > 0) choices.variant = curve->parsed() ? curveVariant : variant;
    const bool json = run->parsed()      ? runJson
                      : inlets->parsed() ? inletsJson
                      : curve->parsed()  ? curveJson
                                         : tableJson;
    pm::CliOutcome o = pm::GuardedCommand(
        [&] {
            if (run->parsed() && runCsv) return pm::RunCsvCommand(runFile, choices, unitId);
            return run->parsed()      ? pm::RunCommand(runFile, runJson, choices, unitId)
                   : inlets->parsed() ? pm::InletsCommand(inletsJson)
                   : curve->parsed()
                       ? pm::CurveCommand(curveFile, curveFrom, curveTo, curvePoints,
                                          curveJson  ? pm::CurveFormat::Json
                                          : curveCsv ? pm::CurveFormat::Csv
                                                     : pm::CurveFormat::Text,
                                          choices, unitId)
                                      : pm::TableCommand(tableFile, tableJson, unitId);
        },
        json);
    // Output that does not reach its file is a failure, whatever the command's own outcome.
    const bool written = WriteOutput(o.out);
    std::cerr << o.err;
    return written ? o.exitCode : pm::ExitFileUnreadable;
}

}  // namespace

int main(int argc, char** argv)
{
    // Nothing escapes: a failure outside the command (parsing the arguments, writing the
    // output) is reported as well.
    // A write beyond the file-size limit fails (and is reported) instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return Main(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Program Error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Program Error: unknown error\n");
    }
    return pm::ExitCalculationFailed;
}
