/*
 * Checks batch calculation by comparing its output with that of single runs: the same projects go
 * through pm::RunBatch and through pm::RunCommand, and the two texts or their numbers must agree.
 * Small helpers build a source from files or from inventory text, run it into a string and split
 * that into lines or CSV records for the tests to walk. The CSV reader and writer, the inventory
 * columns and the progress line have tests of their own, with tables of input and expected
 * outcome. A project whose calculation fails is expected to give a result like any other, in its
 * place in the order. The last test runs the command line program itself and uses the in-process
 * helpers to make the expected text.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "batch.h"
#include "csv.h"
#include "inventory.h"
#include "project_file.h"
#include "report.h"
#include "variants.h"
#include "run_cli.h"
#include "results_csv.h"

namespace {

namespace fs = std::filesystem;
using pm::BatchFormat;

// The three directories come from macros of the build. Data serves here to name files that must
// not exist, for the cases of unreadable input.
const std::string Data = PM_TEST_DATA_DIR;
const std::string Examples = PM_EXAMPLES_DIR;
const std::string Regression = PM_REGRESSION_DIR;

// Every regression project (among them those that fail to read, to check or to calculate)
// and every example project, sorted.
std::vector<std::string> ManyProjects()
{
    std::vector<std::string> files;
    // directory_iterator does not descend into subdirectories, so the inventories kept below
    // Examples are not taken for project files.
    for (const std::string& dir : {Regression + "/projects", Examples})
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".csv")
                files.push_back(e.path().string());
    // The order of a directory listing is unspecified. Sorting makes it repeatable, so a failure
    // at a given index can be found again.
    std::sort(files.begin(), files.end());
    return files;
}

// Runs the source to its end and returns what was written. Running uses a source up, so callers
// build a new one for each call. The counts that RunBatch returns are dropped here.
std::string Batch(pm::BatchSource& source, BatchFormat format, int threads, bool header = true)
{
    std::ostringstream out;
    pm::RunBatch(source, format, header, threads, out);
    return out.str();
}

// With header false the CSV text starts at its first row, which lets the output of a later chunk
// be appended to that of an earlier one.
std::string BatchFiles(const std::vector<std::string>& files, BatchFormat format, int threads, bool header = true)
{
    auto source = pm::FileBatchSource(files, nullptr);
    return Batch(*source, format, threads, header);
}

// Splits at line feeds and leaves a carriage return at the end of its line. A final line feed adds
// no empty entry: "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// CSV records of a text.
std::vector<std::vector<std::string>> Records(const std::string& text)
{
    std::istringstream in(text);
    pm::CsvReader r(in);
    std::vector<std::vector<std::string>> out;
    std::vector<std::string> f;
    std::string error;
    // Next returns false at the end of the input and true for a malformed record, with error set.
    // The check is an EXPECT because an ASSERT can stand only in a function that returns void.
    while (r.Next(f, error)) {
        EXPECT_EQ(error, "");
        out.push_back(f);
    }
    return out;
}

// `run --json` of file with "file" as its first key.
std::string RunJsonLine(const std::string& file)
{
    // The output is an object and a line feed. For {"a":1} that is 8 characters, and substr(1, 6)
    // leaves "a":1} without the opening brace and the line feed, ready to follow the file key.
    // dump() quotes the path and escapes what JSON needs escaped.
    const std::string out = pm::RunCommand(file, true).out;
    return "{\"file\":" + nlohmann::ordered_json(file).dump() + "," + out.substr(1, out.size() - 2);
}

TEST(Batch, JsonLinesAreRunOfEachFileInInputOrderWhateverTheThreads)
{
    std::vector<std::string> files = ManyProjects();
    // Guards against a wrong or empty directory, with which the comparisons below would pass on
    // next to nothing.
    ASSERT_GT(files.size(), 200u);
    files.push_back(Data + "/no-such-project.csv");
    // Repeats make the batch longer than the window of waiting results.
    std::vector<std::string> input = files;
    // The second half mirrors the first: a, b, missing becomes a, b, missing, missing, b, a. Equal
    // inputs at different places must still give equal lines.
    input.insert(input.end(), files.rbegin(), files.rend());

    std::vector<std::string> expected;
    // The expected lines are made one by one without the batch code, once for the three thread
    // counts.
    for (const std::string& f : input) expected.push_back(RunJsonLine(f));
    for (int threads : {1, 3, 8}) {
        SCOPED_TRACE(threads);
        const std::vector<std::string> got = Lines(BatchFiles(input, BatchFormat::Json, threads));
        // The sizes must agree before the loop uses one index for both lists. The ASSERT in the
        // loop stops at the first difference, as one shifted line would make those after it differ
        // too.
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t k = 0; k < got.size(); ++k) ASSERT_EQ(got[k], expected[k]) << input[k];
    }
}

// Walks the CSV rows with one cursor while running the projects singly. A failed project takes one
// row; a calculated one takes a row per discharge for each barrel group, so 3 discharges and 2
// groups take 3 + 3 = 6 rows.
TEST(Batch, CsvHasOneRowPerDischargeWithTheNumbersOfTheJson)
{
    const std::vector<std::string> files = ManyProjects();
    const auto rec = Records(BatchFiles(files, BatchFormat::Csv, 4));
    ASSERT_FALSE(rec.empty());
    const std::vector<std::string>& head = rec[0];
    // Cells are found by the name in the header, so the test does not depend on the order of the
    // columns.
    auto col = [&](const std::string& name) {
        const auto it = std::find(head.begin(), head.end(), name);
        EXPECT_NE(it, head.end()) << name;
        return static_cast<std::size_t>(it - head.begin());
    };
    // Row 0 is the header. Each row read moves the cursor on, and a missing row stops the test at
    // the ASSERT_LT before it is read.
    std::size_t row = 1;
    int failed = 0;
    for (const std::string& f : files) {
        const nlohmann::json j = nlohmann::json::parse(pm::RunCommand(f, true).out);
        if (j.contains("error")) {
            ++failed;
            ASSERT_LT(row, rec.size());
            const auto& r = rec[row++];
            EXPECT_EQ(r[col("file")], f);
            // An error row belongs to the whole project, so its discharge cell is empty.
            EXPECT_EQ(r[col("discharge")], "");
            EXPECT_EQ(r[col("error_title")], j["error"]["title"]);
            // the message and, when one is known, the entry that made the calculation fail
            const std::string message = j["error"]["message"];
            EXPECT_EQ(r[col("error_message")],
                      j["error"].contains("cause") ? message + ". " + j["error"]["cause"].get<std::string>() : message);
            EXPECT_EQ(r[col("error_count")], std::to_string(j["error"]["count"].get<int>()));
            continue;
        }
        const auto& ds = j["discharges"];
        for (std::size_t i = 0; i < ds.size(); ++i) {
            ASSERT_LT(row, rec.size());
            const auto& r = rec[row++];
            const auto& d = ds[i];
            // The values are compared without a tolerance: the CSV cell and the JSON number must
            // parse to the same double, so neither text may be rounded more than the other.
            auto num = [&](const std::string& name) { return std::stod(r[col(name)]); };
            EXPECT_EQ(r[col("file")], f);
            // Discharges are numbered from 1 in the CSV and indexed from 0 in the JSON.
            EXPECT_EQ(r[col("discharge")], std::to_string(i + 1));
            EXPECT_EQ(num("culvert_slope"), j["culvert_slope"].get<double>());
            for (const char* key : {"q", "tailwater_elev", "headwater_elev", "freeboard", "head_loss",
                                    "normal_depth", "critical_depth"})
                EXPECT_EQ(num(key), d[key].get<double>()) << f << " " << key;
            EXPECT_EQ(r[col("flow_type")], d["flow_type"]);
            std::string warnings;
            // The warnings key may be left out of a discharge, which counts as an empty list. Two
            // warnings A and B share one cell as "A; B".
            for (const auto& w : d.value("warnings", nlohmann::json::array()))
                warnings += (warnings.empty() ? "" : "; ") + w.get<std::string>();
            EXPECT_EQ(r[col("warnings")], warnings);
            // The JSON may leave out the method, and the CSV then says "specified". An inlet that
            // is absent or null becomes an empty cell.
            EXPECT_EQ(r[col("method")], j.value("method", "specified"));
            EXPECT_EQ(r[col("inlet")], j.contains("inlet") && !j["inlet"].is_null() ? j["inlet"].get<std::string>() : "");
            const auto& v = d["velocity"];
            // The first velocity of the list goes to velocity_ds and the last to velocity_us, so a
            // list of one gives both cells the same value. An empty list gives 0 in both.
            EXPECT_EQ(num("velocity_ds"), v.empty() ? 0.0 : v.front().get<double>());
            EXPECT_EQ(num("velocity_us"), v.empty() ? 0.0 : v.back().get<double>());
            EXPECT_EQ(r[col("error_title")], "");
        }
        // A further barrel group: a row per discharge for one of its barrels, after them.
        const std::size_t groups = ds.empty() || !ds[0].contains("crossing") || !ds[0]["crossing"].contains("groups")
                                       ? 1
                                       : ds[0]["crossing"]["groups"].size();
        // Group 1 was covered by the rows above, so this starts at 2, and g - 1 is the index in
        // the JSON list. The discharges run in the inner loop: the rows of group 2 come complete
        // before those of group 3.
        for (std::size_t g = 2; g <= groups; ++g)
            for (std::size_t i = 0; i < ds.size(); ++i) {
                ASSERT_LT(row, rec.size());
                const auto& r = rec[row++];
                EXPECT_EQ(r[col("file")], f);
                EXPECT_EQ(r[col("discharge")], std::to_string(i + 1));
                EXPECT_EQ(std::stod(r[col("q")]), ds[i]["q"].get<double>());
                // A further group's number stands in the flow type cell, as "Group 2: " before the
                // flow type of that group.
                EXPECT_EQ(r[col("flow_type")], "Group " + std::to_string(g) + ": " +
                                                   ds[i]["crossing"]["groups"][g - 1]["flow_type"].get<std::string>());
            }
    }
    // The cursor must end exactly at the end, which shows that the batch wrote no rows beyond
    // those accounted for.
    EXPECT_EQ(row, rec.size());
    // Makes sure that the projects really took the error branch several times.
    EXPECT_GT(failed, 3);
}

// A source of n projects whose first result is slow, recording how far the batch ran ahead
// of the results written.
class SlowFirstSource : public pm::BatchSource {
public:
    explicit SlowFirstSource(long n) : n_(n) {}
    // Set by the progress callback and read in Next, which may run on different threads, hence
    // atomic. maxAhead and taken_ are plain numbers, so the class relies on Next being called by
    // one thread at a time.
    std::atomic<long> written{0};
    long maxAhead = 0;

    bool Next(pm::BatchJob& job) override
    {
        if (taken_ == n_) return false;
        // Measured before this job is counted: with 5 jobs handed out and 2 results written, the
        // batch is 3 ahead.
        maxAhead = std::max(maxAhead, taken_ - written.load());
        // The running number, from 0, serves as the file name and comes back as the result line,
        // so the output shows its own order.
        job.file = std::to_string(taken_++);
        return true;
    }
    pm::BatchResult Result(const pm::BatchJob& job, BatchFormat) const override
    {
        // Results are written in input order, so this delay holds back those behind it. With
        // several threads, the others would run far ahead in that time if nothing limited them.
        if (job.file == "0") std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The second value marks the result as failed. Numbers ending in 7 fail, one in every ten,
        // so 4000 projects give 400 failures.
        return {job.file + "\n", job.file.back() == '7'};
    }
    std::string CsvHeader() const override { return ""; }

private:
    long n_;
    long taken_ = 0;
};

TEST(Batch, HoldsOnlyAWindowOfResultsAndCountsFailures)
{
    for (int threads : {1, 4}) {
        // A new source for each thread count, since both its position and its highest lead must
        // start from zero.
        SlowFirstSource source(4000);
        std::ostringstream out;
        const pm::BatchCounts c =
            pm::RunBatch(source, BatchFormat::Json, true, threads, out, [&](long done) { source.written = done; });
        EXPECT_EQ(c.projects, 4000);
        EXPECT_EQ(c.failed, 400);
        // The limit grows with the number of threads. maxAhead is read after RunBatch has
        // returned, when no more jobs are being taken.
        EXPECT_LE(source.maxAhead, pm::BatchWindowPerThread * threads) << threads;
        const auto lines = Lines(out.str());
        ASSERT_EQ(lines.size(), 4000u);
        for (std::size_t k = 0; k < lines.size(); ++k) ASSERT_EQ(lines[k], std::to_string(k));
    }
}

TEST(Csv, ReadsQuotesEmbeddedCommasAndLineBreaks)
{
    struct Case {
        const char* text;
        std::vector<std::vector<std::string>> records;
    };
    // In turn: CRLF line ends, a last line without an end, a byte order mark dropped before the
    // first name, doubled quotes, a line break kept inside quotes, and blank lines skipped while
    // ",b" still has two fields. The last case sets a quoted empty field, which is a record, apart
    // from a blank line, which is none.
    const Case cases[] = {
        {"a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"\xEF\xBB\xBFid,x\n", {{"id", "x"}}},
        {"\"a,b\",\"say \"\"hi\"\"\",c\r\n", {{"a,b", "say \"hi\"", "c"}}},
        {"\"two\r\nlines\",x\r\n", {{"two\r\nlines", "x"}}},
        {"a,,\r\n\r\n\n,b\n", {{"a", "", ""}, {"", "b"}}},
        {"\"\"\n", {{""}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Records(c.text), c.records) << c.text;

    // A quote left open, a quote inside an unquoted field, and text after a closing quote. Next
    // must return true for these with error set, so that a caller can tell a bad record from the
    // end of the input.
    for (const char* bad : {"\"open,x\n", "ab\"c\",x\n", "\"a\"b,x\n"}) {
        std::istringstream in(bad);
        pm::CsvReader r(in);
        std::vector<std::string> f;
        std::string error;
        EXPECT_TRUE(r.Next(f, error));
        EXPECT_NE(error, "") << bad;
    }
}

TEST(Csv, WrittenFieldsReadBack)
{
    const std::vector<std::string> fields{"plain", "a,b", "say \"hi\"", "two\r\nlines", "", " x "};
    // Fields are quoted where they hold a comma or a quote and left bare otherwise, and the line
    // ends in CRLF.
    EXPECT_EQ(pm::CsvLine({"a", "b,c", "d\"e"}), "a,\"b,c\",\"d\"\"e\"\r\n");
    // Two lines in a row show that the end of one record does not run into the start of the next,
    // even with a line break inside a field.
    EXPECT_EQ(Records(pm::CsvLine(fields) + pm::CsvLine(fields)), (std::vector{fields, fields}));
    // The reader skips blank lines, so a record of a single empty field must be written as
    // something other than a bare line end, or it would be lost on reading back.
    const std::vector<std::string> empty{""};
    EXPECT_EQ(Records(pm::CsvLine(empty) + pm::CsvLine(fields)), (std::vector{empty, fields}));
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps CRLF as it stands in the file. A file that cannot be opened gives an empty
    // text and no error here, so it shows up in the checks of the caller.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string BatchInventory(const std::string& text, BatchFormat format, int threads, bool header = true)
{
    std::istringstream in(text);
    pm::CsvReader r(in);
    std::vector<std::string> names;
    std::string why;
    // The header is taken from the same reader that the source goes on with, so it has to be read
    // first; the source then begins at the first data row.
    EXPECT_TRUE(r.Next(names, why));
    pm::InventoryLayout layout;
    EXPECT_TRUE(pm::ReadInventoryHeader(names, layout, why)) << why;
    auto source = pm::InventoryBatchSource(layout, r);
    return Batch(*source, format, threads, header);
}

// The CSV run of an inventory with choices that apply to the whole batch, passed in through the
// outputs.
std::string BatchInventoryWith(const std::string& text, const pm::RunChoices& choices)
{
    std::istringstream in(text);
    pm::CsvReader r(in);
    std::vector<std::string> names;
    std::string why;
    EXPECT_TRUE(r.Next(names, why));
    pm::InventoryLayout layout;
    EXPECT_TRUE(pm::ReadInventoryHeader(names, layout, why)) << why;
    pm::BatchOutputs outputs;
    outputs.choices = choices;
    auto source = pm::InventoryBatchSource(layout, r, outputs);
    const std::string out = Batch(*source, BatchFormat::Csv, 2);
    // Makes sure the choice reached the rows; otherwise expected text made without it could match
    // output made without it. It also means that the function suits only choices of the refined
    // method.
    EXPECT_NE(out.find(",refined,"), std::string::npos);
    return out;
}

// The example inventory names each row after the example project file it describes.
TEST(Inventory, EachRowRunsAsTheProjectFileItDescribes)
{
    const std::string inventory = ReadFile(Examples + "/inventories/road-culverts.csv");
    // The raw cells stand beside the results, to compare ids and passed-through columns and to
    // build the projects a second time without the batch source.
    const auto rows = Records(inventory);
    const auto lines = Lines(BatchInventory(inventory, BatchFormat::Json, 3));
    std::vector<std::string> names = rows[0];
    pm::InventoryLayout layout;
    std::string message;
    ASSERT_TRUE(pm::ReadInventoryHeader(names, layout, message));
    // One result for each shipped example project, none for anything else: a row each, the
    // crossing of two barrel groups two rows of one crossing_id.
    std::set<std::string> files, ids;
    for (const auto& e : fs::directory_iterator(Examples))
        if (e.path().extension() == ".csv") files.insert(e.path().stem().string());
    // One result may use up several rows, so row moves separately from k. It starts at 1, behind
    // the header.
    std::size_t row = 1, gathered = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        ASSERT_LT(row, rows.size());
        const nlohmann::ordered_json got = nlohmann::ordered_json::parse(lines[k]);
        const std::string id = rows[row][0];
        SCOPED_TRACE(id);
        ids.insert(id);
        EXPECT_EQ(got["id"], id);
        // The columns that are no project data pass through unchanged.
        EXPECT_EQ(got["columns"]["road"], rows[row][1]);
        EXPECT_EQ(got["columns"]["owner"], rows[row][2]);
        // Just road and owner may be passed through: a project column that was not recognised
        // would turn up here as a third.
        EXPECT_EQ(got["columns"].size(), 2u);
        std::vector<std::vector<std::string>> crossing{rows[row]};
        // ordered_json keeps the keys in the order they were read, so once the inventory's own
        // keys are erased the text can be compared character by character with that of a single
        // run.
        nlohmann::ordered_json rest = got;
        if (got.contains("group_ids")) {
            ++gathered;
            // The first group is the row already in the list, so the loop starts at 1. Two
            // group_ids take the rows at row and row + 1.
            for (std::size_t g = 1; g < got["group_ids"].size(); ++g) crossing.push_back(rows[row + g]);
            EXPECT_EQ(got["group_ids"][1], rows[row + 1][0]);
            rest.erase("crossing_id");
            rest.erase("group_ids");
        }
        rest.erase("id");
        rest.erase("columns");
        // a row holds one design: that of a project of variants is its first variant
        pm::Project fromRows, fromFile;
        ASSERT_TRUE(pm::ReadProject(Examples + "/" + id + ".csv", fromFile));
        pm::RunChoices first;
        if (pm::HasVariants(fromFile)) first.variant = pm::VariantName(fromFile, 1);
        EXPECT_EQ(pm::JsonText(rest) + "\n", pm::RunCommand(Examples + "/" + id + ".csv", true, first).out);

        ASSERT_TRUE(pm::ProjectFromInventoryRows(layout, crossing, {}, fromRows, message)) << message;
        // Compares the project data themselves through their file text, where a difference shows
        // even if it does not change the calculated results.
        EXPECT_EQ(pm::ProjectFileText(fromRows), pm::ProjectFileText(pm::VariantProject(fromFile, 1)));
        row += crossing.size();
    }
    EXPECT_EQ(row, rows.size());
    // Equal sets rule out both an example without a row and a row without an example.
    EXPECT_EQ(ids, files);
    EXPECT_EQ(gathered, 1u);
    ASSERT_GE(lines.size(), 10u);
}

// Rows of one crossing_id are the barrel groups of one crossing; its further rows give their
// barrel alone, and anything else there must repeat the first row or be empty; a crossing
// comes in consecutive rows, of at most six groups.
TEST(Inventory, CrossingIdGathersRowsIntoBarrelGroups)
{
    const std::string head =
        "id,crossing_id,shape,culvert_rise,culvert_span,us_invert_elev,ds_invert_elev,culvert_length,manning_n,"
        "entrance_loss_coeff,exit_loss_coeff,barrels,tailwater_method,discharge_1,tailwater_elev_1,crest_elev,"
        "description\n";
    const std::string pipe = "round,1.2,,100.36,100.3,30,0.013,0.5,1,2,given,6,101.6,,Pipes\n";
    const std::string box = "box,1.2,2.4,101.2,101.1,32,0.013,0.5,1,1,,,,,Overflow box\n";
    const std::string inventory = head + "A,X," + pipe + "B,X," + box + "C,," + pipe + "D,Y," + pipe + "E,Y," +
                                  "box,1.2,2.4,101.2,101.1,32,0.013,0.5,1,1,given,6,101.6,,\n" + "F,Y," +
                                  "box,1,1,101,100,30,0.013,0.5,1,1,,7,,,\n" + "G,X," + pipe;
    const auto lines = Lines(BatchInventory(inventory, BatchFormat::Json, 2));
    ASSERT_EQ(lines.size(), 4u);
    const auto a = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(a["id"], "A");
    EXPECT_EQ(a["crossing_id"], "X");
    EXPECT_EQ(a["group_ids"], nlohmann::json::array({"A", "B"}));
    const auto& groups = a["discharges"][0]["crossing"]["groups"];
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]["barrels"], 2);
    EXPECT_EQ(groups[1]["barrels"], 1);
    // The discharge of 6 is shared between the two groups. The tolerance allows for rounding in
    // the flows and in their sum.
    EXPECT_NEAR(groups[0]["flow"].get<double>() + groups[1]["flow"].get<double>(), 6, 1e-9);
    // The same crossing as a project file of two groups.
    pm::Project p;
    ASSERT_TRUE(pm::ReadProject(Examples + "/crossing-pipes-and-overflow-box.csv", p));
    p.DischargeCount = 1;
    p.Discharge[1] = 6;
    p.TailwaterElev[1] = 101.6;
    // A fresh crossing drops the road and whatever else the example file sets there, as the rows
    // above give nothing but barrels. BarrelCount is for the first group and MoreGroup, counted
    // from 1, holds the further ones.
    p.Xing = pm::Crossing{};
    p.Xing.BarrelCount = 2;
    p.Xing.MoreGroupCount = 1;
    pm::Project b;
    // Read a second time because the reset above has removed the box from p.
    ASSERT_TRUE(pm::ReadProject(Examples + "/crossing-pipes-and-overflow-box.csv", b));
    p.Xing.MoreGroup[1] = b.Xing.MoreGroup[1];
    p.ProjectDescription = "Pipes";
    pm::ProjectRun run;
    run.prj = p;
    pm::CalculateRun(run);
    ASSERT_TRUE(run.status.ok) << run.status.message;
    nlohmann::ordered_json rest = nlohmann::ordered_json::parse(lines[0]);
    // These keys come from the inventory; a project calculated directly does not have them.
    for (const char* k : {"id", "columns", "crossing_id", "group_ids"}) rest.erase(k);
    EXPECT_EQ(pm::JsonText(rest), pm::RunJsonText(run));

    const auto c = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(c["id"], "C");
    EXPECT_FALSE(c.contains("group_ids"));
    // A further row that repeats the first's data passes; one that differs is named.
    const auto d = nlohmann::json::parse(lines[2]);
    // The ids of the three rows are listed although the crossing fails, so the error can be traced
    // to them. E repeats method, discharge and tailwater and passes; F has 7 where D has 6.
    EXPECT_EQ(d["group_ids"], nlohmann::json::array({"D", "E", "F"}));
    EXPECT_EQ(d["error"]["message"],
              "Row 3 of crossing 'Y' (line 7), Column 'discharge_1': '7' differs from the crossing's first row, "
              "which holds the data of the whole crossing");
    const auto g = nlohmann::json::parse(lines[3]);
    EXPECT_EQ(g["error"]["message"],
              "Crossing 'X' comes again in line 8 after other rows: the rows of one crossing stand together");
    // Seven rows: more than the groups of a crossing.
    std::string seven = head;
    // R1 to R7 carry the same data, so their number is the sole reason for the error, and it is
    // given once for the crossing and not once per row.
    for (int k = 1; k <= 7; ++k) seven += "R" + std::to_string(k) + ",Z," + pipe;
    const auto many = Lines(BatchInventory(seven, BatchFormat::Json, 1));
    ASSERT_EQ(many.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(many[0])["error"]["message"], "Crossing 'Z' has 7 rows, more than its 6 barrel groups");
}

TEST(Inventory, ColumnsSetTheirDatumAndChoicesTakeWordsOrCodes)
{
    // The capitals in "ID" and the blanks around " Shape " are deliberate: header names are
    // matched without regard to either.
    const std::vector<std::string> header{"ID", " Shape ", "tailwater_method", "channel_shape", "method",
                                          "inlet", "discharge_1", "tailwater_elev_1", "culvert_rise"};
    pm::InventoryLayout layout;
    std::string message;
    ASSERT_TRUE(pm::ReadInventoryHeader(header, layout, message)) << message;
    struct Case {
        std::vector<std::string> cells;
        int shape, tailwater, channel;
        pm::CalcMethod method;
    };
    // Words in any case and number codes lead to the same values: "ELLIPSE" is shape 2 and "3" is
    // shape 3. An empty method means Specified.
    const Case cases[] = {
        {{"a", "round", "channel", "rectangular", "specified", "", "1", "", "1.2"}, 1, 1, 1, pm::CalcMethod::Specified},
        {{"b", "ELLIPSE", "given", "trapezoidal", "refined", "RC-GR-HW", "1", "5", "1.2"}, 2, 2, 1, pm::CalcMethod::Refined},
        {{"c", "3", "2", "3", "", "", "1", "5", "1.2"}, 3, 2, 1, pm::CalcMethod::Specified},
        {{"d", "box", "1", "user", "", "", "1", "", "1.2"}, 4, 1, 3, pm::CalcMethod::Specified},
    };
    for (const Case& c : cases) {
        pm::Project prj;
        ASSERT_TRUE(pm::ProjectFromInventoryRow(layout, c.cells, prj, message)) << c.cells[0] << ": " << message;
        EXPECT_EQ(prj.ShapeCode, c.shape) << c.cells[0];
        EXPECT_EQ(prj.ShapeName, pm::ShapeNameOf(c.shape));
        EXPECT_EQ(prj.TailwaterMethod, c.tailwater) << c.cells[0];
        // The channel shape is compared only where the tailwater comes from the channel. In the
        // rows with the tailwater given, the channel number of the case plays no part.
        if (c.tailwater == 1) {
            EXPECT_EQ(prj.ChannelShape, c.channel) << c.cells[0];
        }
        EXPECT_EQ(prj.Method, c.method) << c.cells[0];
        EXPECT_EQ(prj.InletCode, c.cells[5]) << c.cells[0];
        EXPECT_EQ(prj.DischargeCount, 1);
        EXPECT_EQ(prj.Discharge[1], 1.0);
        EXPECT_EQ(prj.CulvertRise, 1.2);
        if (c.tailwater == 2) {
            EXPECT_EQ(prj.TailwaterElev[1], 5.0);
        }
    }
    // An inlet code outside the catalogue is the column's error, as any cell that does not fit.
    pm::Project prj;
    // The code has a blank where a hyphen belongs. An inlet code must match the catalogue as
    // written, unlike the header names, which are matched loosely.
    EXPECT_FALSE(pm::ProjectFromInventoryRow(layout, {"e", "round", "", "", "", "RC GR-HW", "1", "", "1.2"}, prj, message));
    EXPECT_EQ(message, "Column 'inlet': 'RC GR-HW' is not an inlet type code (see the inlets command)");
    // The README documents every column.
    const std::string readme = ReadFile(Examples + "/../README.md");
    for (const auto& c : pm::InventoryColumns) {
        EXPECT_NE(std::string(c.meaning), "") << c.name;
        const std::string name = std::string("`") + c.name + "`";
        // The backticks keep `shape` from being found inside `channel_shape`. For `discharge_3`
        // the character before the closing backtick is a digit, so the start of its range,
        // "`discharge_1` .. ", is accepted instead. The cast is needed because isdigit is
        // undefined for negative values.
        bool listed = readme.find(name) != std::string::npos;
        // The numbered columns are listed as a range, `discharge_1` .. `discharge_5`.
        if (!listed && std::isdigit(static_cast<unsigned char>(name[name.size() - 2])))
            listed = readme.find(name.substr(0, name.size() - 2) + "1` .. ") != std::string::npos;
        EXPECT_TRUE(listed) << c.name;
    }
}

// The crossing columns the example row leaves empty: a crest profile, the surface, the road
// kind by word or code, criteria left off.
TEST(Inventory, CrossingColumnsSetTheCrossing)
{
    // Each second list comes before the list it pairs with: the order of the header does not matter.
    const std::vector<std::string> header{"id", "culvert_rise", "discharge_1", "barrels", "road_kind",
                                          "crest_profile_elevs", "crest_profile_stations", "crest_width",
                                          "road_surface", "max_outlet_velocity", "design_flood_discharges",
                                          "design_flood_names"};
    pm::InventoryLayout layout;
    std::string message;
    ASSERT_TRUE(pm::ReadInventoryHeader(header, layout, message)) << message;
    struct Case {
        std::vector<std::string> cells;
        int barrels, road, points, surface;
    };
    // Covers a road kind by word and by code, the highest barrel count of 99, and the defaults:
    // empty barrels count as 1, an empty road kind as 0 and an empty surface as 1. The blanks in "
    // Q10 ; Q100" must be gone from the names.
    const Case cases[] = {
        {{"profile", "1.2", "1", "2", "profile", "103.5;103.1;103.6", "0;15;30", "8", "gravel", "2.5", "6;11.5",
          " Q10 ; Q100"},
         2, 2, 3, 2},
        {{"codes", "1.2", "1", "99", "2", "103;104", "0;30", "", "1", "", "", ""}, 99, 2, 2, 1},
        {{"none", "1.2", "1", "", "none", "", "", "", "", "", "", ""}, 1, 0, 0, 1},
        {{"zero", "1.2", "1", "1", "0", "", "", "", "2", "", "", ""}, 1, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells[0]);
        pm::Project prj;
        ASSERT_TRUE(pm::ProjectFromInventoryRow(layout, c.cells, prj, message)) << message;
        const pm::Crossing& x = prj.Xing;
        EXPECT_EQ(x.BarrelCount, c.barrels);
        EXPECT_EQ(x.RoadKind, c.road);
        EXPECT_EQ(x.CrestPointCount, c.points);
        EXPECT_EQ(x.RoadSurface, c.surface);
        if (c.cells[0] == "profile") {
            // The stored lists count from 1, so CrestStation[2] is the second station, 15.
            EXPECT_EQ(x.CrestStation[2], 15.0);
            EXPECT_EQ(x.CrestPointElev[3], 103.6);
            EXPECT_EQ(x.CrestWidth, 8.0);
            EXPECT_EQ(x.CriterionGiven[pm::CriterionVelocity], 1);
            EXPECT_EQ(x.CriterionValue[pm::CriterionVelocity], 2.5);
            EXPECT_EQ(x.FloodCount, 2);
            EXPECT_EQ(x.FloodName[1], "Q10");
            EXPECT_EQ(x.FloodName[2], "Q100");
            EXPECT_EQ(x.FloodDischarge[2], 11.5);
        } else {
            EXPECT_EQ(x.FloodCount, 0);
        }
        // An empty criterion cell must leave its criterion not given. The one exception is the
        // velocity limit of the profile row.
        for (int k = 1; k <= pm::CriterionCount; ++k)
            if (k != pm::CriterionVelocity || c.cells[0] != "profile") EXPECT_EQ(x.CriterionGiven[k], 0) << k;
    }
}

TEST(Inventory, BadRowsGiveAnErrorNamingTheColumnAndTheRunGoesOn)
{
    const std::string inventory = ReadFile(Examples + "/inventories/road-culverts.csv");
    auto rows = Records(inventory);
    const std::vector<std::string>& head = rows[0];
    // The index of a column by its name. An unknown name gives the size of the header, which the
    // ASSERT_LT below catches before the cell is written.
    auto at = [&](const std::string& name) { return std::find(head.begin(), head.end(), name) - head.begin(); };
    struct Case {
        std::string column, value, message;
        std::size_t row;
    };
    // Row 5 is the user section with the tailwater given, row 8 the road crossing.
    const Case cases[] = {
        {"culvert_length", "30 m", "Column 'culvert_length': '30 m' is not a number", 5},
        {"manning_n", "0,013", "Column 'manning_n': '0,013' is not a number", 5},
        {"shape", "oval", "Column 'shape': 'oval' is none of round, ellipse, arch, box, user", 5},
        {"tailwater_method", "3", "Column 'tailwater_method': '3' is none of channel, given", 5},
        {"discharge_2", "", "Column 'discharge_2': empty, but a later discharge is given", 5},
        {"tailwater_elev_3", "", "Column 'tailwater_elev_3': empty, but the tailwater is given for each discharge", 5},
        {"user_top_widths", "1;2", "Column 'user_top_widths': 2 values for 8 depths of user_depths", 5},
        {"user_depths", "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20", "Column 'user_depths': more than 20 values", 5},
        {"barrels", "2.5", "Column 'barrels': '2.5' is not a whole number from 1 to 99", 8},
        {"barrels", "100", "Column 'barrels': '100' is not a whole number from 1 to 99", 8},
        {"barrels", "0", "Column 'barrels': '0' is not a whole number from 1 to 99", 8},
        {"road_kind", "bridge", "Column 'road_kind': 'bridge' is none of none, constant, profile", 8},
        {"road_kind", "3", "Column 'road_kind': '3' is none of none, constant, profile", 8},
        {"crest_elev", "high", "Column 'crest_elev': 'high' is not a number", 8},
        {"crest_width", "9 m", "Column 'crest_width': '9 m' is not a number", 8},
        {"road_surface", "asphalt", "Column 'road_surface': 'asphalt' is none of paved, gravel", 8},
        {"max_hw_rise", "two", "Column 'max_hw_rise': 'two' is not a number", 8},
        {"min_road_freeboard", "0.3;1", "Column 'min_road_freeboard': '0.3;1' is not a number", 8},
        {"crest_profile_elevs", "103;103.5", "Column 'crest_profile_elevs': 2 values for 0 stations of crest_profile_stations", 8},
        {"crest_profile_stations", "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15", "Column 'crest_profile_stations': more than 15 values", 8},
        {"design_flood_discharges", "2.5;4", "Column 'design_flood_discharges': 2 values for 7 names of design_flood_names", 8},
        {"design_flood_discharges", "2.5;4;x;7.5;9.5;12;18", "Column 'design_flood_discharges': 'x' is not a number", 8},
        {"design_flood_names", "a;b;c;d;e;f;g;h;i;j;k;l;m", "Column 'design_flood_names': more than 12 values", 8},
    };
    // The cases pick rows by position, so a reordered example inventory is caught here and not by
    // a series of misleading messages.
    ASSERT_EQ(rows[8][0], "crossing-three-pipes-road");
    // Behind the header, each bad row is followed by a good one, so case k gives results 2k and 2k
    // + 1. The good row shows that an error does not carry over to the next project.
    std::string text = pm::CsvLine(head);
    for (const Case& c : cases) {
        ASSERT_LT(std::size_t(at(c.column)), head.size()) << c.column;
        // A copy, so that the changed cell is the only thing wrong in the row and later cases
        // start from sound data.
        auto row = rows[c.row];
        row[at(c.column)] = c.value;
        row[0] = "bad-" + c.column;
        text += pm::CsvLine(row) + pm::CsvLine(rows[1]);
    }
    // This row has to come last, because an open quote takes in whatever follows it.
    text += "short,row,\"not closed\n";
    const auto lines = Lines(BatchInventory(text, BatchFormat::Json, 2));
    ASSERT_EQ(lines.size(), 2 * std::size(cases) + 1);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const auto bad = nlohmann::json::parse(lines[2 * k]);
        EXPECT_EQ(bad["id"], "bad-" + cases[k].column);
        EXPECT_EQ(bad["error"]["title"], "Input Error");
        EXPECT_EQ(bad["error"]["message"], cases[k].message);
        // Reading a row stops at its first error, so one is counted.
        EXPECT_EQ(bad["error"]["count"], 1);
        EXPECT_TRUE(nlohmann::json::parse(lines[2 * k + 1]).contains("discharges"));
    }
    EXPECT_EQ(nlohmann::json::parse(lines.back())["error"]["message"],
              "Line " + std::to_string(2 * std::size(cases) + 2) + ": a quoted field begins here and is not closed");

    std::string why;
    pm::InventoryLayout layout;
    EXPECT_FALSE(pm::ReadInventoryHeader({"road", "shape"}, layout, why));
    EXPECT_EQ(why, "the header has no 'id' column");
    // Names that differ only in case are the same column, so "Shape" repeats "shape".
    EXPECT_FALSE(pm::ReadInventoryHeader({"id", "shape", "Shape"}, layout, why));
    EXPECT_EQ(why, "the column 'shape' is named twice in the header");
    ASSERT_TRUE(pm::ReadInventoryHeader({"id", "shape"}, layout, why));
    pm::Project prj;
    EXPECT_FALSE(pm::ProjectFromInventoryRow(layout, {"x", "round", "extra"}, prj, why));
    EXPECT_EQ(why, "the row has 3 cells for 2 columns of the header");
}

// Chunks of a list or of an inventory (each with the header, as GNU parallel --header hands
// them out), run one by one and concatenated, give the output of one run.
TEST(Batch, ChunkedRunsConcatenateToOneRun)
{
    const std::vector<std::string> files = ManyProjects();
    const std::string inventory = ReadFile(Examples + "/inventories/road-culverts.csv");
    const auto rows = Records(inventory);
    for (BatchFormat format : {BatchFormat::Json, BatchFormat::Csv}) {
        std::string chunked;
        // The last chunk takes what is left: 80 files would be split into 37, 37 and 6.
        for (std::size_t from = 0; from < files.size(); from += 37) {
            const std::vector<std::string> chunk(files.begin() + from,
                                                 files.begin() + std::min(files.size(), from + 37));
            // The header goes with the first chunk alone; from the others it would land in the
            // middle of the joined text.
            chunked += BatchFiles(chunk, format, 2, from == 0);
        }
        EXPECT_EQ(chunked, BatchFiles(files, format, 4));

        // Chunks of three rows, each taking the rest of a crossing whose rows it begins.
        chunked.clear();
        const auto crossing = std::find(rows[0].begin(), rows[0].end(), "crossing_id") - rows[0].begin();
        // to is worked out in the body and becomes the next from, since the chunks differ in
        // length. Rows start at 1 because row 0 is the header.
        for (std::size_t from = 1, to = 0; from < rows.size(); from = to) {
            // Splitting a crossing would calculate its groups as two separate results, so the end
            // moves on while the next row has the same crossing_id as the one before it. Rows with
            // an empty id do not belong together and may be split anywhere.
            to = std::min(rows.size(), from + 3);
            while (to < rows.size() && !rows[to][crossing].empty() && rows[to][crossing] == rows[to - 1][crossing]) ++to;
            // Each chunk is read as an inventory of its own and needs the column names, whether or
            // not its output has a header.
            std::string text = pm::CsvLine(rows[0]);
            for (std::size_t k = from; k < to; ++k) text += pm::CsvLine(rows[k]);
            chunked += BatchInventory(text, format, 2, from == 1);
        }
        EXPECT_EQ(chunked, BatchInventory(inventory, format, 4));
    }
}

TEST(Batch, ProgressShowsCountRateAndTimeLeft)
{
    struct Case {
        long done, total;
        double seconds;
        const char* text;
    };
    // The bar has 30 marks, rounded down. For 1000 of 10000 in 2 s it shows 3 marks, 500/s, and
    // 9000 / 500 = 18 s left. Long times stay in minutes: 99900 / 10 = 9990 s is 166:30. With
    // nothing done there is no rate or time left, and a total of -1 leaves out the bar.
    const Case cases[] = {
        {0, 100, 0, "[..............................] 0/100 projects"},
        {50, 100, 2, "[###############...............] 50/100 projects, 25/s, 0:02 left"},
        {1000, 10000, 2, "[###...........................] 1000/10000 projects, 500/s, 0:18 left"},
        {100, 100000, 10, "[..............................] 100/100000 projects, 10/s, 166:30 left"},
        {100, 100, 4, "[##############################] 100/100 projects, 25/s, 0:00 left"},
        {700, -1, 2, "700 projects, 350/s"},
    };
    for (const Case& c : cases) EXPECT_EQ(pm::ProgressText(c.done, c.total, c.seconds), c.text);
}

using pmtest::Cli;
using pmtest::Ran;

// CSV text without its first column (whose cells hold no comma or quote).
std::string WithoutFirstColumn(const std::string& csv)
{
    // Turns batch CSV into that of `run --csv`, which has no file column. The carriage return
    // stays at the end of the line and only the line feed is put back. Cutting goes by text line,
    // so no cell may hold a line break.
    std::string out;
    for (const std::string& line : Lines(csv)) out += line.substr(line.find(',') + 1) + "\n";
    return out;
}

std::string WriteList(const std::vector<std::string>& lines)
{
    // The process id keeps test programs running at the same time from sharing a list. Within one
    // process a further call replaces the file.
    const fs::path p = fs::temp_directory_path() / ("pm-list-" + std::to_string(getpid()) + ".txt");
    std::ofstream out(p, std::ios::binary);
    for (const std::string& l : lines) out << l << "\r\n";
    return p.string();
}

TEST(Executable, BatchReadsFilesListsAndInventories)
{
    const std::string a = Examples + "/box-steep-given-tw.csv", b = Examples + "/round-mild-given-tw.csv";
    const std::string both = RunJsonLine(a) + "\n" + RunJsonLine(b) + "\n";
    // Written by the case with -o and read back after the loop over the cases.
    const fs::path out = fs::temp_directory_path() / ("pm-batch-" + std::to_string(getpid()) + ".txt");
    struct Case {
        std::string args;
        int status;
        std::string out;
    };
    // The expected status is 0 for a finished batch, 1 for wrong usage, 2 for a file that is no
    // inventory and 3 for a file that cannot be read. An empty list adds no projects but is no
    // error, and with -o nothing goes to standard output.
    const Case cases[] = {
        {"batch '" + a + "' '" + b + "'", 0, both},
        {"batch --jobs 1 '" + a + "' --list - < /dev/null", 0, RunJsonLine(a) + "\n"},
        {"batch --csv --no-header '" + a + "' '" + b + "'",
         0, BatchFiles({a, b}, BatchFormat::Csv, 1, false)},
        {"batch --inventory '" + Examples + "/inventories/road-culverts.csv' --csv",
         0, BatchInventory(ReadFile(Examples + "/inventories/road-culverts.csv"), BatchFormat::Csv, 1)},
        {"batch '" + a + "' -o '" + out.string() + "'", 0, ""},
        {"run --csv '" + a + "'", 0, WithoutFirstColumn(BatchFiles({a}, BatchFormat::Csv, 1))},
        {"run --csv '" + Data + "/no-such-project.csv'", 3,
         WithoutFirstColumn(BatchFiles({Data + "/no-such-project.csv"}, BatchFormat::Csv, 1))},
        {"batch --method refined --inlet rating '" + a + "'", 0,
         "{\"file\":" + nlohmann::ordered_json(a).dump() + "," +
             pm::RunCommand(a, true, {pm::CalcMethod::Refined, std::string()}).out.substr(1)},
        {"batch --method refined --inventory '" + Examples + "/inventories/road-culverts.csv' --csv", 0,
         BatchInventoryWith(ReadFile(Examples + "/inventories/road-culverts.csv"), {pm::CalcMethod::Refined, {}})},
        {"batch", 1, ""},
        {"batch --inventory x.csv '" + a + "' 2>/dev/null", 1, ""},
        {"batch --json --csv '" + a + "' 2>/dev/null", 1,
         pm::ErrorOutcome(1, "Usage Error", "--json excludes --csv", 0, true).out},
        {"batch --jobs 0 '" + a + "' 2>/dev/null", 1, ""},
        {"batch --list '" + Data + "/no-such-list.txt'", 3, ""},
        {"batch --inventory '" + a + "'", 2, ""},
    };
    // A list from stdin, with blank lines and CRLF line ends.
    const Ran listed = Cli("batch --jobs 1 '" + a + "' --list - 2>/dev/null < '" + WriteList({b, "", a}) + "'");
    EXPECT_EQ(listed.status, 0);
    // The file named on the command line comes before those of the list, giving a, b, a. The blank
    // line adds no project and the carriage returns do not become part of the paths.
    EXPECT_EQ(listed.out, both + RunJsonLine(a) + "\n");
    for (const Case& c : cases) {
        // The shell takes a redirection anywhere in the command. In front, it leaves the end free
        // for the redirections some cases bring themselves.
        const Ran r = Cli("2>/dev/null " + c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
    // The file must hold what the same batch would have printed, so the empty output of that case
    // does not mean that the result was lost.
    EXPECT_EQ(ReadFile(out.string()), RunJsonLine(a) + "\n");
    fs::remove(out);
}

}  // namespace
