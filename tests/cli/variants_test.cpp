// `run` and `curve` on a project of variants: every variant reported as a project of its own
// would be (text, JSON, CSV), --variant for one alone, and a batch line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "batch.h"
#include "project_file.h"
#include "report.h"
#include "results_csv.h"
#include "run_cli.h"
#include "variants.h"

namespace {

const std::string Examples = PM_EXAMPLES_DIR;
const std::string TwoVariants = Examples + "/crossing-existing-proposed.csv";

// A file of prj in the test's temporary folder.
std::string Saved(const pm::Project& prj, const std::string& name)
{
    const std::string path = testing::TempDir() + "pm-variants-" + std::to_string(getpid()) + "-" + name + ".csv";
    EXPECT_TRUE(pm::SaveProjectFile(prj, path));
    return path;
}

pm::Project Read(const std::string& file)
{
    pm::Project p;
    EXPECT_TRUE(pm::ReadProject(file, p));
    return p;
}

// The shipped example with a third variant that cannot be calculated and a sound fourth.
std::string WithABrokenVariant()
{
    pm::Project p = Read(TwoVariants);
    pm::AddVariant(p, "Too short");
    p.CulvertLength = -1;
    pm::AddVariant(p, "Mended");
    p.CulvertLength = 24;
    return Saved(p, "broken");
}

}  // namespace

// The JSON of a project of variants: the first variant's object as today, then "variants",
// each what the variant's own file gives, with its name first.
TEST(Variants, JsonIsTheFirstsObjectAndOnePerVariant)
{
    const pm::Project p = Read(TwoVariants);
    ASSERT_TRUE(pm::HasVariants(p));
    const pm::CliOutcome o = pm::RunCommand(TwoVariants, true);
    ASSERT_EQ(o.exitCode, pm::ExitSuccess) << o.out;
    const auto j = nlohmann::ordered_json::parse(o.out);
    ASSERT_EQ(j["variants"].size(), 2u);
    for (int k = 1; k <= 2; ++k) {
        const std::string alone = pm::RunCommand(Saved(pm::VariantProject(p, k), "alone"), true).out;
        nlohmann::ordered_json one = j["variants"][std::size_t(k - 1)];
        EXPECT_EQ(one["name"], pm::VariantName(p, k));
        EXPECT_EQ(one.begin().key(), "name");
        one.erase("name");
        EXPECT_EQ(pm::JsonText(one) + "\n", alone) << k;
        // --variant gives that output alone, in any capitals
        EXPECT_EQ(pm::RunCommand(TwoVariants, true, {{}, {}, k == 1 ? "EXISTING" : "proposed"}).out, alone);
        if (k == 1) {
            nlohmann::ordered_json first = j;
            first.erase("variants");
            EXPECT_EQ(pm::JsonText(first) + "\n", alone);
        }
    }
    // the variants differ where their designs do
    EXPECT_EQ(j["variants"][0]["barrels"], 1);
    EXPECT_EQ(j["variants"][1]["barrels"], 2);
    EXPECT_LT(j["variants"][1]["discharges"][3]["headwater_elev"].get<double>(),
              j["variants"][0]["discharges"][3]["headwater_elev"].get<double>());
}

// The text: each variant under its heading, the report its own file gives; CSV: a leading
// variant column before the rows each variant's own file gives.
TEST(Variants, TextAndCsvReportEveryVariant)
{
    const pm::Project p = Read(TwoVariants);
    const std::string first = pm::RunCommand(Saved(pm::VariantProject(p, 1), "first"), false).out;
    const std::string second = pm::RunCommand(Saved(pm::VariantProject(p, 2), "second"), false).out;
    const pm::CliOutcome t = pm::RunCommand(TwoVariants, false);
    EXPECT_EQ(t.exitCode, pm::ExitSuccess);
    EXPECT_EQ(t.out, "VARIANT 1 : Existing\n====================\n\n" + first +
                         "\nVARIANT 2 : Proposed\n====================\n\n" + second);
    EXPECT_EQ(t.err, "");
    EXPECT_EQ(pm::RunCommand(TwoVariants, false, {{}, {}, "Proposed"}).out, second);

    const std::string csv = pm::RunCsvCommand(TwoVariants).out;
    const std::string one = pm::RunCsvCommand(Saved(pm::VariantProject(p, 1), "one")).out;
    const std::string two = pm::RunCsvCommand(Saved(pm::VariantProject(p, 2), "two")).out;
    auto rows = [](const std::string& text, const std::string& lead) {
        std::string out;
        std::size_t at = text.find('\n') + 1;   // after the header
        while (at < text.size()) {
            const std::size_t end = text.find('\n', at);
            out += lead + text.substr(at, end + 1 - at);
            at = end + 1;
        }
        return out;
    };
    EXPECT_EQ(csv, "variant," + one.substr(0, one.find('\n') + 1) + rows(one, "Existing,") + rows(two, "Proposed,"));
    EXPECT_EQ(pm::RunCsvCommand(TwoVariants, {{}, {}, "existing"}).out, one);
}

// A variant that cannot be calculated: its error in its place, the others' results, the
// status of the worst.
TEST(Variants, AFailedVariantKeepsItsPlace)
{
    const std::string file = WithABrokenVariant();
    const pm::CliOutcome j = pm::RunCommand(file, true);
    EXPECT_EQ(j.exitCode, pm::ExitInvalidProject);
    const auto o = nlohmann::ordered_json::parse(j.out);
    ASSERT_EQ(o["variants"].size(), 4u);
    EXPECT_TRUE(o["variants"][0].contains("discharges"));
    EXPECT_EQ(o["variants"][2]["name"], "Too short");
    EXPECT_EQ(o["variants"][2]["error"]["title"], "Input Error");
    EXPECT_TRUE(o["variants"][3].contains("discharges"));  // the status stays the highest
    EXPECT_TRUE(o.contains("discharges"));   // the first variant ran

    const pm::CliOutcome t = pm::RunCommand(file, false);
    EXPECT_EQ(t.exitCode, pm::ExitInvalidProject);
    EXPECT_NE(t.out.find("VARIANT 3 : Too short\n=====================\n\nInput Error: "), std::string::npos);
    EXPECT_EQ(t.err.rfind("Too short : Input Error: ", 0), 0u) << t.err;

    const std::string csv = pm::RunCsvCommand(file).out;
    EXPECT_NE(csv.find("\nToo short,,,,,,,,,,,,,,,,Input Error,"), std::string::npos) << csv;

    // with the broken one alone, the run is the error of a plain project
    const pm::CliOutcome alone = pm::RunCommand(file, true, {{}, {}, "too short"});
    EXPECT_EQ(alone.exitCode, pm::ExitInvalidProject);
    EXPECT_EQ(nlohmann::ordered_json::parse(alone.out).begin().key(), "error");
}

TEST(Variants, OptionsOnTheCommandLine)
{
    struct Case { std::string args; int status; const char* contains; };
    const Case cases[] = {
        {"run '" + TwoVariants + "' --json", 0, "\"variants\":[{\"name\":\"Existing\",\"culvert_slope\":"},
        {"run '" + TwoVariants + "' --csv", 0, "variant,discharge,culvert_slope,"},
        {"run '" + TwoVariants + "' --variant Proposed", 0, "Identical barrels : 2"},
        {"run '" + TwoVariants + "' --variant Culvert 2>&1", 1,
         "Usage Error: The project has no variant named 'Culvert' (its variants: Existing, Proposed)"},
        {"run '" + TwoVariants + "' --variant Culvert --json", 1, "\"title\":\"Usage Error\""},
        {"run '" + Examples + "/round-mild-given-tw.csv' --variant 'Variant 1'", 0, "PROFILES :"},
        {"curve '" + TwoVariants + "' --from 1 --to 6 --points 3", 0, "Identical barrels : 1"},
        {"curve '" + TwoVariants + "' --from 1 --to 6 --points 3 --variant proposed", 0, "Identical barrels : 2"},
        {"curve '" + TwoVariants + "' --from 1 --to 6 --points 3 --variant x --json", 1, "no variant named 'x'"},
        {"run --help", 0, "--variant"},
    };
    for (const auto& c : cases) {
        const pmtest::Ran r = pmtest::Cli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.contains), std::string::npos) << c.args << "\n" << r.out;
    }
}

// A batch line of a project of variants is its run --json object; its CSV rows are those of
// the first variant, under the batch's one header (with the crossing columns asked for, the
// layout `run --csv` takes for a crossing).
TEST(Variants, BatchLinesAreTheRunObject)
{
    std::ostringstream err;
    const std::string out = testing::TempDir() + "pm-variants-batch-" + std::to_string(getpid());
    pm::BatchArgs json;
    json.files = {TwoVariants};
    json.output = out + ".jsonl";
    json.jobs = 1;
    ASSERT_EQ(pm::BatchCommand(json, err), 0) << err.str();
    std::ifstream in(json.output);
    std::string line;
    std::getline(in, line);
    auto expected = nlohmann::ordered_json::parse(pm::RunCommand(TwoVariants, true).out);
    auto got = nlohmann::ordered_json::parse(line);
    EXPECT_EQ(got["file"], TwoVariants);
    got.erase("file");
    EXPECT_EQ(got, expected);

    pm::BatchArgs csv = json;
    csv.csv = true;
    csv.crossingColumns = true;
    csv.output = out + ".csv";
    ASSERT_EQ(pm::BatchCommand(csv, err), 0) << err.str();
    std::ifstream c(csv.output);
    const std::string text{std::istreambuf_iterator<char>(c), std::istreambuf_iterator<char>()};
    const std::string first = pm::RunCsvCommand(TwoVariants, {{}, {}, "Existing"}).out;
    std::string expectedCsv = "file," + first.substr(0, first.find('\n') + 1);
    const std::string rest = first.substr(first.find('\n') + 1);
    for (std::size_t at = 0; at < rest.size();) {
        const std::size_t end = rest.find('\n', at);
        expectedCsv += TwoVariants + "," + rest.substr(at, end + 1 - at);
        at = end + 1;
    }
    EXPECT_EQ(text, expectedCsv);
}
