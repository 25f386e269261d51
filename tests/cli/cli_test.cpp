/*
 * Checks the command layer from two sides: most tests call the pm command functions in process and
 * inspect the returned exit status, out and err, while others go through Cli and read the status
 * and output of a command line. Expected numbers mostly come from running pm::Calculate or
 * pm::CalculateCurve on the same project, and are compared exactly because reals are written with
 * enough digits to be read back unchanged. Input comes from the example and test data folders or
 * from temporary files that the helpers write with the process id in their names and the tests
 * delete afterwards. Messages, headers and column orders are compared literally, so a change of
 * wording or order in the program needs the same change here.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <algorithm>
#include <functional>
#include <iterator>
#include <new>
#include <stdexcept>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "calc_choice.h"
#include "fixture.h"
#include "calculation.h"
#include "crossing.h"
#include "numbers.h"
#include "project_file.h"
#include "inlet_catalogue.h"
#include "report.h"
#include "results_csv.h"
#include "run_cli.h"

namespace {

// Both folders come from macros set by the build. They are used without a closing slash, so each
// use adds its own "/".
const std::string Data = PM_TEST_DATA_DIR;
const std::string Examples = PM_EXAMPLES_DIR;

using pmtest::Cli;
using pmtest::Ran;

// Seventeen significant digits are enough to read any double back as the same double, which is why
// later tests can compare parsed JSON numbers with EXPECT_EQ. Trailing zeros are dropped: 1.2 is
// stored slightly below 1.2 but rounds to 1.2000000000000000 and prints as "1.2", while 0.1 needs
// its last digit and prints as 0.10000000000000001.
TEST(JsonText, WritesRealsWithSeventeenSignificantDigits)
{
    struct Case { nlohmann::ordered_json value; const char* text; };
    // JSON has no form for NaN or infinity, so both are expected as null. Some literals are split
    // in two because a hex escape takes in every hex digit that follows: "\xA9" directly before
    // "but" would swallow the b.
    const Case cases[] = {
        {0.1, "0.10000000000000001"},
        {0.5, "0.5"},
        {1.2, "1.2"},
        {100.36 - 100.3, "0.060000000000002274"},
        {1e20, "1e+20"},
        {-2.5e-7, "-2.4999999999999999e-07"},
        {3, "3"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {"say \"hi\"\r", "\"say \\\"hi\\\"\\r\""},
        {"C:\\Temp", "\"C:\\\\Temp\""},                   // a backslash alone
        {"d\xC3\xA9" "but \x7F", "\"d\xC3\xA9" "but \x7F\""},  // UTF-8 and DEL as they are
        {"bad \xFF" " byte", "\"bad \xEF\xBF\xBD" " byte\""},    // no UTF-8: replaced
        {"\x01", "\"\\u0001\""},
        {nlohmann::ordered_json::array({1.0 / 3, 2}), "[0.33333333333333331,2]"},
    };
    for (const auto& c : cases) EXPECT_EQ(pm::JsonText(c.value), c.text);

    nlohmann::ordered_json o;
    // The key z goes in before a, so a writer that sorted its keys would give a different text.
    o["z"] = 0.25;
    o["a"]["b"] = nlohmann::ordered_json::array();
    EXPECT_EQ(pm::JsonText(o), "{\"z\":0.25,\"a\":{\"b\":[]}}");  // keys in insertion order
}

// A project file of 2 MiB (a hole after the lines of a project), made once.
std::string Big()
{
    // The process id keeps test processes that run at the same time from writing or deleting each
    // other's file.
    const std::string path = testing::TempDir() + "pm-big-" + std::to_string(getpid()) + ".csv";
    {
        // The stream is a temporary that is closed at the end of this statement, so the text is on
        // disk before truncate changes the file's length.
        std::ofstream(path, std::ios::binary) << "\"\",1\r\n101.5,100.2,30,0.013,0.5,1\r\n1.2\r\n2,1\r\n1,100.9\r\n";
    }
    // 2 << 20 is 2097152 bytes, twice the 1 MiB limit named in the error message. Extending a file
    // with truncate fills it with zero bytes without writing them. If it fails, the returned text
    // is no path to the file, and the "too big" case fails on its message.
    if (truncate(path.c_str(), 2 << 20) != 0) return "no big file";
    return path;
}

// Each row is run twice, once as JSON and once as text, because the two forms report through
// different streams: JSON errors go to out and leave err empty, text errors go to err and leave
// out empty.
TEST(Commands, FailuresGiveTheirStatusAndErrorObject)
{
    // Made before the table because a row holds its path, and removed only after the loop has used
    // it.
    const std::string big = Big();
    struct Case {
        const char* name;
        // True runs the case through TableCommand, false through RunCommand.
        bool table;
        std::string file;
        int exitCode;
        const char* title;
        // A null pointer skips the comparison of the exact text; the message must still be
        // non-empty.
        const char* message;
        // The number of errors found, which can exceed the one message shown: the project with a
        // bad length and a bad Manning coefficient reports 2 but prints one message. The tailwater
        // failure reports 0.
        int count;
    };
    // The unreadable files cover different causes, and most get their own reason in parentheses. A
    // path that goes on below a regular file counts as a missing file. /proc/self/mem can be
    // opened but refuses a read at its start, so it reaches the read error and not the open error.
    const Case cases[] = {
        {"missing file", false, Data + "/proj-no-such-file.csv", pm::ExitFileUnreadable, "File Error",
         "Error reading from the selected file (no such file)", 1},
        {"under a file", false, Data + "/proj-six-discharges.csv/x.csv", pm::ExitFileUnreadable, "File Error",
         "Error reading from the selected file (no such file)", 1},
        {"device", false, "/dev/null", pm::ExitFileUnreadable, "File Error",
         "Error reading from the selected file (not a regular file: a device, a pipe or a socket)", 1},
        {"read refused", false, "/proc/self/mem", pm::ExitFileUnreadable, "File Error",
         "Error reading from the selected file (the system reported a read error)", 1},
        {"too big", false, big, pm::ExitFileUnreadable, "File Error",
         "Error reading from the selected file (larger than 1 MiB)", 1},
        {"six discharges", false, Data + "/proj-six-discharges.csv", pm::ExitFileUnreadable, "File Error",
         "Error reading from the selected file", 1},
        {"table of a missing file", true, Data + "/proj-no-such-file.csv", pm::ExitFileUnreadable, "File Error",
         "Error reading from the selected file (no such file)", 1},
        {"folder", false, Data, pm::ExitFileUnreadable, "File Error", "Error reading from the selected file (a folder)", 1},
        {"project data of a newer version", false, Data + "/proj-newer-block.csv", pm::ExitFileUnreadable,
         "File Error",
         "Error reading the project data in line 9 of the selected file: the block has version 9, newer than "
         "this program reads (3).",
         1},
        {"invalid project", false, Data + "/proj-invalid-length-and-n.csv", pm::ExitInvalidProject, "Input Error",
         "Manning coeff. must be in the range 0.005 to 0.20", 2},
        {"rise in millimetres", false, Data + "/proj-rise-in-millimetres.csv", pm::ExitInvalidProject, "Input Error",
         "Culvert rise should be entered in metres!\rThe maximum rise currently allowed is 50 m.", 1},
        {"tailwater fails", false, Data + "/proj-channel-without-width.csv", pm::ExitCalculationFailed,
         "Calculation Error", nullptr, 0},
        {"section fails", true, Data + "/proj-ellipse-circle.csv", pm::ExitCalculationFailed, "Input Error",
         "Error during calculation", 1},
    };
    for (const auto& c : cases) {
        const pm::CliOutcome j = c.table ? pm::TableCommand(c.file, true) : pm::RunCommand(c.file, true);
        EXPECT_EQ(j.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(j.err, "") << c.name;
        const auto e = nlohmann::json::parse(j.out);
        // The object holds the error alone: no partial results may stand beside it.
        ASSERT_EQ(e.size(), 1u) << c.name;
        EXPECT_EQ(e["error"]["title"], c.title) << c.name;
        if (c.message) {
            // The message is compared as parsed, so the row for the rise in millimetres expects
            // its carriage return here, while the terminal form turns it into a newline.
            EXPECT_EQ(e["error"]["message"], c.message) << c.name;
        }
        EXPECT_FALSE(e["error"]["message"].get<std::string>().empty()) << c.name;
        EXPECT_EQ(e["error"]["count"], c.count) << c.name;

        const pm::CliOutcome t = c.table ? pm::TableCommand(c.file, false) : pm::RunCommand(c.file, false);
        EXPECT_EQ(t.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(t.out, "") << c.name;
        // rfind with start position 0 can match only at the very beginning, so comparing it with 0
        // is a prefix test. The same idiom is used throughout these tests.
        EXPECT_EQ(t.err.rfind(std::string(c.title) + ": ", 0), 0u) << c.name << ": " << t.err;
    }
    std::remove(big.c_str());
    // The two-line message keeps its line break on the terminal.
    EXPECT_EQ(pm::RunCommand(Data + "/proj-rise-in-millimetres.csv", false).err,
              "Input Error: Culvert rise should be entered in metres!\nThe maximum rise currently allowed is 50 m.\n");
}

TEST(Commands, RunGivesOneEntryPerDischarge)
{
    const pm::CliOutcome o = pm::RunCommand(Examples + "/round-mild-given-tw.csv", true);
    ASSERT_EQ(o.exitCode, pm::ExitSuccess) << o.out;
    const auto j = nlohmann::json::parse(o.out);
    // The slope is a calculated value and gets a tolerance, unlike the discharges and tailwater
    // levels below, which must come back exactly as entered.
    EXPECT_NEAR(j["culvert_slope"].get<double>(), 0.002, 1e-12);
    const double q[] = {0.5, 1, 1.5, 2};
    const double tw[] = {100.75, 100.95, 101.15, 101.35};
    // This has to be an ASSERT: the loop below indexes four entries and must not run on a shorter
    // array.
    ASSERT_EQ(j["discharges"].size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& d = j["discharges"][i];
        EXPECT_EQ(d["q"].get<double>(), q[i]);
        EXPECT_EQ(d["tailwater_elev"].get<double>(), tw[i]);
        EXPECT_FALSE(d["flow_type"].get<std::string>().empty());
        // The profile is a set of parallel arrays: depth and velocity have one value for each
        // station, and the stations run from 0 to the culvert length of 30 m.
        const auto& x = d["station_x"];
        ASSERT_GE(x.size(), 2u);
        EXPECT_EQ(x.front().get<double>(), 0.0);
        EXPECT_NEAR(x.back().get<double>(), 30.0, 1e-9);
        EXPECT_EQ(d["depth"].size(), x.size());
        EXPECT_EQ(d["velocity"].size(), x.size());
        // A value that is NaN or infinite is written as null by JsonText, and is_number is false
        // for null, so this also catches results that were never worked out.
        for (const char* k : {"headwater_elev", "freeboard", "head_loss", "normal_depth", "critical_depth"})
            EXPECT_TRUE(d[k].is_number()) << k;
    }
    // The slope is not a short decimal, so it shows all 17 digits.
    EXPECT_NE(o.out.find("\"culvert_slope\":0.0020000000000000"), std::string::npos) << o.out.substr(0, 60);

    const pm::CliOutcome t = pm::RunCommand(Examples + "/round-mild-given-tw.csv", false);
    EXPECT_EQ(t.exitCode, pm::ExitSuccess);
    // Spot checks of title, sections, row labels and two tailwater levels. They fix the number of
    // decimals: two for the discharge headings, three for the elevations.
    for (const char* s : {"Pontemark v1.0 Output for Project : Farm access road", "RESULTS :", "PROFILES :",
                          "Q = 0.50 cms", "Q = 2.00 cms", "U/S Head Elevation (m)", "Critical Depth (m)",
                          "Distance U/S (m)", "100.750", "101.350"})
        EXPECT_NE(t.out.find(s), std::string::npos) << s;
}

// A crossing reports its split, criteria and capacity with the numbers of the one
// calculation; a plain project's outputs carry none of it.
TEST(Commands, RunReportsTheCrossingOnlyWhenThereIsOne)
{
    // The project is loaded and calculated here as well, so the command's output is compared with
    // the library's own results and not with numbers typed in by hand.
    const std::string file = Examples + "/crossing-three-pipes-road.csv";
    pm::Project prj;
    pm::LoadProjectFile(prj, file);
    ASSERT_EQ(prj.InputErrorCount, 0);
    pm::RunResults res;
    ASSERT_TRUE(pm::Calculate(prj, res).ok);
    // The loops and array sizes below are written for 7 floods and 3 barrels, so an edit of the
    // example file stops the test here with a clear cause.
    ASSERT_EQ(prj.Xing.FloodCount, 7);
    ASSERT_EQ(prj.Xing.BarrelCount, 3);

    const pm::CliOutcome o = pm::RunCommand(file, true);
    ASSERT_EQ(o.exitCode, pm::ExitSuccess) << o.out;
    const auto j = nlohmann::json::parse(o.out);
    EXPECT_EQ(j["barrels"].get<int>(), 3);
    ASSERT_EQ(j["discharges"].size(), 5u);
    // Compares one crossing object of the JSON with one calculated point; discharges and design
    // floods share the layout, so both use it. A failed ASSERT leaves only the lambda, and the
    // loops calling it go on with the next point.
    auto same = [&](const nlohmann::json& c, const pm::CrossingPoint& p, const std::string& where) {
        ASSERT_TRUE(c["ok"].get<bool>()) << where;
        // The rows of StandardResults supply both the JSON key and the function that reads the
        // value from the point, so a row added there is checked here without further edits.
        for (const pm::PointRow& q : pm::StandardResults().Points)
            EXPECT_EQ(c[std::string(q.key)].get<double>(), q.value(p)) << where << ' ' << q.key;
        EXPECT_EQ(c["flow_type"].get<std::string>(), p.FlowDescription) << where;
        // Criteria are numbered from 1 in Check, CriterionValue and CriterionKey.
        for (int k = 1; k <= pm::CriterionCount; ++k) {
            const auto& m = c["criteria"][pm::CriterionKey(k)];
            EXPECT_EQ(m["pass"].get<bool>(), p.Check[k].Pass) << where << ' ' << k;
            EXPECT_EQ(m["margin"].get<double>(), p.Check[k].Margin) << where << ' ' << k;
            // The limit is taken from the project's input, while pass and margin come from the
            // calculated point.
            EXPECT_EQ(m["limit"].get<double>(), prj.Xing.CriterionValue[k]) << where << ' ' << k;
        }
    };
    // The calculation's arrays count from 1 and the JSON arrays from 0, so discharge 1 is Point[1]
    // but discharges[0]. The floods below are offset the same way.
    for (int i = 1; i <= 5; ++i) {
        const auto& d = j["discharges"][i - 1];
        same(d["crossing"], res.Xing.Point[i], "discharge " + std::to_string(i));
        // The discharge's own row describes a single barrel, yet its headwater must be exactly
        // that of the whole crossing.
        EXPECT_EQ(d["headwater_elev"].get<double>(), res.Xing.Point[i].HeadwaterElev);  // one barrel's row
    }
    ASSERT_EQ(j["design_floods"].size(), 7u);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(j["design_floods"][i - 1]["name"].get<std::string>(), prj.Xing.FloodName[i]);
        same(j["design_floods"][i - 1]["crossing"], res.Xing.Flood[i], "flood " + std::to_string(i));
    }
    const auto& cap = j["capacity"];
    EXPECT_EQ(cap["overtopping"]["status"].get<std::string>(), "found");
    EXPECT_EQ(cap["overtopping"]["q"].get<double>(), res.Xing.Capacity.Overtopping.Discharge);
    // The capacity object uses the same criterion keys as the criteria of each point, with the
    // discharge found for each criterion under "q".
    for (int k = 1; k <= pm::CriterionCount; ++k)
        EXPECT_EQ(cap[pm::CriterionKey(k)]["q"].get<double>(), res.Xing.Capacity.Criterion[k].Discharge) << k;

    const pm::CliOutcome t = pm::RunCommand(file, false);
    for (const std::string s : {"CROSSING :", "Identical barrels : 3", "Road crest : constant, elevation 103.160 m",
                                "DESIGN FLOODS :", "500-yr", "Road Overflow (cms)", "FAIL -", "PASS ",
                                "CAPACITY :", "Road overtops at Q"})
        EXPECT_NE(t.out.find(s), std::string::npos) << s;
    // The report shows three decimals, so the calculated value goes through the same FixedText
    // rounding before it is searched for.
    EXPECT_NE(t.out.find(pm::FixedText(res.Xing.Capacity.Overtopping.Discharge, 3) + " cms"), std::string::npos);
    EXPECT_NE(t.out.find(pm::FixedText(res.Xing.Flood[7].RoadFlow, 3)), std::string::npos);

    // The search covers the raw text, not the parsed object, so one of these words at any depth,
    // even inside a longer key or a value, fails the check.
    for (const char* plain : {"round-mild-given-tw.csv", "round-steep-calculated-tw-trapezoidal.csv"}) {
        const pm::CliOutcome pj = pm::RunCommand(Examples + "/" + plain, true);
        for (const char* key : {"crossing", "capacity", "barrels", "design_floods"})
            EXPECT_EQ(pj.out.find(key), std::string::npos) << plain << ' ' << key;
        EXPECT_EQ(pm::RunCommand(Examples + "/" + plain, false).out.find("CROSSING"), std::string::npos) << plain;
    }
}

std::string FileText(const std::string& path)
{
    // Binary mode keeps the \r\n line ends, which the texts searched for by EditedCrossing
    // contain. A file that can't be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The crossing example with one text replaced, as a file of the test's.
std::string EditedCrossing(const std::string& name, const std::string& from, const std::string& to)
{
    std::string text = FileText(Examples + "/crossing-three-pipes-road.csv");
    // Only the first occurrence is replaced, so the text to find must be long enough to single out
    // the intended place.
    const std::size_t at = text.find(from);
    // The returned text is used as a path. A changed example file therefore shows up as a failing
    // test instead of a run of the unedited crossing.
    if (at == std::string::npos) return "no such text";
    text.replace(at, from.size(), to);
    // The name separates the edited files within one test process, the process id those of
    // processes running side by side.
    const std::string path = testing::TempDir() + "pm-" + name + "-" + std::to_string(getpid()) + ".csv";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// What would drop part of a file is a File Error naming the line: a discharge count one too
// small, the block's header typed another way.
TEST(Commands, TextAfterTheProjectThatIsNoBlockFailsTheRun)
{
    struct Case { std::string file; int line; };
    const Case cases[] = {{EditedCrossing("count", "2,5\r\n", "2,4\r\n"), 9},
                          {EditedCrossing("header", "\"Pontemark project data\"", "\"pontemark project data\""), 10}};
    for (const Case& c : cases) {
        const pm::CliOutcome o = pm::RunCommand(c.file, true);
        EXPECT_EQ(o.exitCode, pm::ExitFileUnreadable) << c.file;
        EXPECT_EQ(nlohmann::json::parse(o.out)["error"]["message"],
                  "Error reading the project data in line " + std::to_string(c.line) +
                      " of the selected file: the line \"Pontemark project data\" was expected after the project.");
        std::remove(c.file.c_str());
    }
}

// A design flood that fails in a run whose discharges do not: exit status 4, the flood's error
// in the JSON, the report and a CSV row of its own, a failed project in a batch.
TEST(Commands, AFailedDesignFloodFailsTheRun)
{
    // The flood stays valid input but becomes too small to calculate: the expected status is that
    // of a failed calculation, not of an invalid project.
    const std::string file = EditedCrossing("flood", "\"500-yr\",18", "\"500-yr\",1E-12");
    const pm::CliOutcome j = pm::RunCommand(file, true);
    EXPECT_EQ(j.exitCode, pm::ExitCalculationFailed);
    const auto floods = nlohmann::json::parse(j.out)["design_floods"];
    ASSERT_EQ(floods.size(), 7u);
    // Index 6 is the seventh flood, the edited 500-yr one. The flood before it must still succeed,
    // so one failure does not spoil its neighbours.
    EXPECT_FALSE(floods[6]["crossing"]["ok"].get<bool>());
    EXPECT_TRUE(floods[5]["crossing"]["ok"].get<bool>());
    // The reason is taken from the JSON and looked for in the CSV forms below, so all of them must
    // give the same text without it being written out here.
    const std::string why = floods[6]["crossing"]["message"];
    EXPECT_EQ(pm::RunCommand(file, false).exitCode, pm::ExitCalculationFailed);

    // the flood's row of the crossing layout carries its error; the other floods' and the
    // capacity rows follow the discharges as ever
    const pm::CliOutcome c = pm::RunCsvCommand(file);
    EXPECT_EQ(c.exitCode, pm::ExitCalculationFailed);
    EXPECT_NE(c.out.find(",Calculation Error,Design flood '500-yr' failed: " + why + ",0,design_flood,500-yr,"),
              std::string::npos);
    const auto capacity = nlohmann::json::parse(j.out)["capacity"];
    // One header line, 5 discharges, 7 design floods and one row for each entry of the capacity
    // object, whose size is read from the JSON.
    EXPECT_EQ(std::count(c.out.begin(), c.out.end(), '\n'), 1 + 5 + 7 + static_cast<long>(capacity.size()));
    // a batch of project files without --crossing keeps the culvert columns: a row of the error alone
    const Ran plain = Cli("batch --csv --no-header '" + file + "'");
    // Cuts out the last line. The output ends in \r\n, which starts at size - 2, so the backward
    // search begins at size - 3 to skip it and finds the line end before; adding 2 moves to the
    // start of the last line. In the expected text 16 commas after the file name leave the 15
    // culvert columns empty and put the error title in column 17.
    EXPECT_EQ(plain.out.substr(plain.out.rfind("\r\n", plain.out.size() - 3) + 2),
              file + std::string(16, ',') + "Calculation Error,Design flood '500-yr' failed: " + why + ",0\r\n");
    // Five discharge rows and one row for the failed flood. The header is switched off, and floods
    // that succeed get no row in this layout.
    EXPECT_EQ(std::count(plain.out.begin(), plain.out.end(), '\n'), 5 + 1);

    // The order of the redirections matters: stderr is first sent to where stdout goes, the
    // captured output, and only then is stdout discarded. What remains in b.out is the summary
    // alone.
    const Ran b = Cli("batch '" + file + "' '" + Examples + "/round-mild-given-tw.csv' 2>&1 >/dev/null");
    // A batch ends with status 0 although one of its projects failed; the failure shows in the
    // summary line and in the rows.
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(b.out, "Batch: 2 projects read, 2 results written, 1 of them failed\n");
    std::remove(file.c_str());
}

// Control characters of a file never reach the terminal as they are.
TEST(Commands, ControlCharactersOfAFileAreEscapedOnTheTerminal)
{
    // The title gets an escape, a bell, a line break and the bytes C2 9B, which are UTF-8 for the
    // control character U+009B. The literal is split after \x9B because the digit 1 would
    // otherwise be read as part of the hex escape.
    const std::string file = EditedCrossing("escape", "\"Creek crossing", "\"\x1b]0;owned\x07\x1b[2J\xC2\x9B" "1mCreek\r\ncrossing");
    const std::string plain = "\\x1B]0;owned\\x07\\x1B[2J\\u009B1mCreek\\x0D\\x0Acrossing";
    const pm::CliOutcome t = pm::RunCommand(file, false);
    EXPECT_NE(t.out.find("Output for Project : " + plain + " - three"), std::string::npos) << t.out.substr(0, 200);
    const pm::CliOutcome curve = pm::CurveCommand(file, 1, 5, 3, pm::CurveFormat::Text);
    EXPECT_NE(curve.out.find("Performance curve for Project : " + plain), std::string::npos) << curve.out.substr(0, 200);
    // Counts raw escape and bell characters over the whole output, so one that slips through
    // anywhere, not just in the title, fails the test.
    for (const std::string& out : {t.out, curve.out})
        EXPECT_EQ(std::count_if(out.begin(), out.end(), [](char ch) { return ch == '\x1b' || ch == '\x07'; }), 0);
    std::remove(file.c_str());

    // A message that quotes the file: its line break stays, its escape does not.
    const std::string bad = EditedCrossing("key", "\"end\"", "\"\x1b[31mcolour\",1\r\n\"end\"");
    // The extra line goes in just before the block's "end" line, where a key is expected, so the
    // reader rejects the file and quotes the key in its message.
    EXPECT_NE(pm::RunCommand(bad, false).err.find("unknown key \"\\x1B[31mcolour\""), std::string::npos)
        << pm::RunCommand(bad, false).err;
    std::remove(bad.c_str());
}

// A curve point whose barrel falls short carries its warning in the three forms of the curve:
// two 1.2 m pipes beyond their full capacity, whose inlet control the specified method leaves
// out, at 2 and 8.5 m3/s.
TEST(Commands, CurvePointsCarryTheirWarnings)
{
    pm::Project p = pm::fixture::OneDischargeCulvert(1, 1.2, 0, 30, 0.3, 8.5, 0);
    p.InletCode = "RC-SQ-HW";
    // The fixture describes a single culvert; the second barrel halves the flow through each, 4.25
    // m3/s per pipe at the upper end of the curve.
    p.Xing.BarrelCount = 2;
    const std::string file = ::testing::TempDir() + "pm-curve-warnings-" + std::to_string(getpid()) + ".csv";
    // The project is saved because CurveCommand takes a file. An ASSERT is used since the later
    // lines parse output that would otherwise hold only an error.
    ASSERT_TRUE(pm::SaveProjectFile(p, file));
    const std::string text = pm::HeadwaterWarningTexts(pm::WarnInletControlMild)[0];
    const auto pts = nlohmann::json::parse(pm::CurveCommand(file, 2, 8.5, 2, pm::CurveFormat::Json).out)["points"];
    // A point without warnings has no key at all, not an empty array.
    EXPECT_FALSE(pts[0].contains("warnings"));
    EXPECT_EQ(pts[1]["warnings"], nlohmann::json::array({text}));
    const std::string csv = pm::CurveCommand(file, 2, 8.5, 2, pm::CurveFormat::Csv).out;
    // The end of the first point's row, followed by the start of the second. The two empty fields
    // are message and warnings; method and inlet follow them because the project names an inlet
    // type, which is not the default.
    EXPECT_NE(csv.find(",\"\",\"\",\"specified\",\"RC-SQ-HW\"\r\n8.5,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",\"\",\"" + text + "\",\"specified\""), std::string::npos) << csv;
    // The text form collects warnings in a section of its own below the table and names the
    // discharge, since the table has no column for them.
    EXPECT_NE(pm::CurveCommand(file, 2, 8.5, 2, pm::CurveFormat::Text).out.find("\nWARNINGS :\nQ = 8.50 cms : " + text + "\n"),
              std::string::npos);
    std::remove(file.c_str());
}

// The curve in its three forms, with the numbers of ComputeCurve.
TEST(Commands, CurvePrintsEveryPoint)
{
    const std::string file = Examples + "/crossing-three-pipes-road.csv";
    pm::Project prj;
    pm::LoadProjectFile(prj, file);
    pm::PerformanceCurve curve;
    // The expected curve, calculated with the same range and number of points as the commands
    // below.
    ASSERT_TRUE(pm::CalculateCurve(prj, 0.5, 20, 40, curve).ok);

    const pm::CliOutcome j = pm::CurveCommand(file, 0.5, 20, 40, pm::CurveFormat::Json);
    ASSERT_EQ(j.exitCode, pm::ExitSuccess) << j.out;
    const auto pts = nlohmann::json::parse(j.out)["points"];
    ASSERT_EQ(pts.size(), 40u);
    for (std::size_t k = 0; k < 40; ++k) {
        EXPECT_EQ(pts[k]["headwater_elev"].get<double>(), curve.Point[k].HeadwaterElev) << k;
        EXPECT_EQ(pts[k]["road_flow"].get<double>(), curve.Point[k].RoadFlow) << k;
    }
    EXPECT_EQ(nlohmann::json::parse(j.out)["lowest_crest"].get<double>(), 103.16);

    const pm::CliOutcome c = pm::CurveCommand(file, 0.5, 20, 40, pm::CurveFormat::Csv);
    ASSERT_EQ(c.exitCode, pm::ExitSuccess);
    std::size_t lines = 0;
    // Counts line ends, stepping over both characters of each match. 41 is one header and 40
    // points.
    for (std::size_t at = 0; (at = c.out.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    EXPECT_EQ(lines, 41u);
    EXPECT_EQ(c.out.rfind("discharge,tailwater_elev,headwater_elev,barrel_flow,flow_per_barrel,road_flow,", 0), 0u);
    // The last point must be the upper limit itself, written as 20 and not as a value that
    // accumulated steps have moved slightly off it.
    EXPECT_NE(c.out.find("\r\n20,"), std::string::npos);

    const pm::CliOutcome t = pm::CurveCommand(file, 0.5, 20, 40, pm::CurveFormat::Text);
    EXPECT_NE(t.out.find("Lowest road crest (m) : 103.160"), std::string::npos);
    EXPECT_NE(t.out.find(pm::FixedText(curve.Point[39].HeadwaterElev, 3)), std::string::npos);

    // 201 is one more than the allowed 200. A bad curve range gives the status of an invalid
    // project, although the project file itself is good.
    const pm::CliOutcome bad = pm::CurveCommand(file, 0.5, 20, 201, pm::CurveFormat::Json);
    EXPECT_EQ(bad.exitCode, pm::ExitInvalidProject);
    EXPECT_NE(bad.out.find("The number of curve points must be in the range 2 to 200"), std::string::npos);
    EXPECT_EQ(pm::CurveCommand(Data + "/proj-no-such-file.csv", 1, 2, 2, pm::CurveFormat::Text).exitCode,
              pm::ExitFileUnreadable);
    // The defaults are not named; another method or inlet type is, in every form, and the
    // numbers are the curve of that method.
    EXPECT_FALSE(nlohmann::json::parse(j.out).contains("method"));
    EXPECT_NE(c.out.find(",flow_type,message,warnings\r\n"), std::string::npos);
    EXPECT_EQ(t.out.find("Method :"), std::string::npos);
    // The choices are given to the command as options, while rp holds the same method and inlet
    // type in the project itself. Equal curves show that both ways lead to the same calculation.
    pm::RunChoices refined;
    refined.method = pm::CalcMethod::Refined;
    refined.inlet = "RC-SQ-HW";
    pm::Project rp = prj;
    rp.Method = pm::CalcMethod::Refined;
    rp.InletCode = "RC-SQ-HW";
    pm::PerformanceCurve rc;
    ASSERT_TRUE(pm::CalculateCurve(rp, 0.5, 20, 40, rc).ok);
    const auto rj = nlohmann::json::parse(pm::CurveCommand(file, 0.5, 20, 40, pm::CurveFormat::Json, refined).out);
    EXPECT_EQ(rj["method"], "refined");
    EXPECT_EQ(rj["inlet"], "RC-SQ-HW");
    int differ = 0;
    for (std::size_t k = 0; k < 40; ++k) {
        EXPECT_EQ(rj["points"][k]["headwater_elev"].get<double>(), rc.Point[k].HeadwaterElev) << k;
        // The comparison adds 1 for each point whose headwater differs from the curve of the
        // default method.
        differ += rc.Point[k].HeadwaterElev != curve.Point[k].HeadwaterElev;
    }
    // If the two curves were equal everywhere, the match with rc would not show that the choices
    // had any effect.
    EXPECT_GT(differ, 0);
    const std::string rcsv = pm::CurveCommand(file, 0.5, 20, 40, pm::CurveFormat::Csv, refined).out;
    EXPECT_NE(rcsv.find(",flow_type,message,warnings,method,inlet\r\n"), std::string::npos);
    // The empty warnings field, the two added columns and then the start of the last point's row:
    // the method is repeated in the rows, not just named in the header.
    EXPECT_NE(rcsv.find("\"\",\"refined\",\"RC-SQ-HW\"\r\n20,"), std::string::npos);
    EXPECT_NE(pm::CurveCommand(file, 0.5, 20, 40, pm::CurveFormat::Text, refined).out.find(pm::CalcChoiceText(rp)),
              std::string::npos);

    // A lone culvert has a curve too: one barrel, no road.
    const pm::CliOutcome lone = pm::CurveCommand(Examples + "/round-mild-given-tw.csv", 0.5, 2, 4, pm::CurveFormat::Json);
    ASSERT_EQ(lone.exitCode, pm::ExitSuccess);
    const auto lp = nlohmann::json::parse(lone.out);
    EXPECT_EQ(lp["barrels"].get<int>(), 1);
    // Without a road the key is left out instead of being written as 0.
    EXPECT_FALSE(lp["points"][0].contains("road_flow"));
}

// The project file's method and inlet type, overridden by run's choices; the outputs name
// them only when they are not the defaults.
// A crossing of two barrel groups: run and curve report every group in each of their forms,
// with the numbers of the calculation.
TEST(Commands, EveryBarrelGroupIsReported)
{
    const std::string file = Examples + "/crossing-pipes-and-overflow-box.csv";
    pm::Project prj;
    // Reads the file in one checked step; the groups and discharges of prj are the basis of all
    // comparisons below.
    ASSERT_TRUE(pm::ReadProject(file, prj));
    pm::RunResults res;
    ASSERT_TRUE(pm::Calculate(prj, res).ok);

    const auto run = nlohmann::json::parse(pm::RunCommand(file, true).out);
    for (int i = 1; i <= prj.DischargeCount; ++i) {
        const auto& x = run["discharges"][i - 1]["crossing"];
        const pm::CrossingPoint& p = res.Xing.Point[i];
        ASSERT_EQ(x["groups"].size(), 2u);
        for (int g = 1; g <= 2; ++g) {
            // Groups count from 1 in the calculation and from 0 in the JSON array, so Group[2] is
            // groups[1].
            const auto& j = x["groups"][g - 1];
            EXPECT_EQ(j["barrels"], g == 1 ? 2 : 1);
            EXPECT_EQ(j["flow"].get<double>(), p.Group[g].Flow);
            EXPECT_EQ(j["flow_per_barrel"].get<double>(), p.Group[g].FlowPerBarrel);
            EXPECT_EQ(j["flow_type"], p.Group[g].FlowDescription);
            // The control is derived from the flow type, so the expected word is made from the
            // same description.
            EXPECT_EQ(j["control"], pm::ControlWord(p.Group[g].FlowDescription));
            EXPECT_EQ(j["outlet_velocity"].get<double>(), p.Group[g].OutletVelocity);
            EXPECT_EQ(j["hw_rise_ratio"].get<double>(), p.Group[g].HwRiseRatio);
        }
        // These two fields keep the group's number counted from 1; they are not positions in the
        // JSON array.
        EXPECT_EQ(x["fastest_group"], p.FastestGroup);
        EXPECT_EQ(x["highest_group"], p.HighestGroup);
        // The single outlet velocity reported for the crossing is that of the fastest group, not
        // an average.
        EXPECT_EQ(x["outlet_velocity"].get<double>(), p.Group[p.FastestGroup].OutletVelocity);
    }
    EXPECT_EQ(run["discharges"][0]["crossing"]["groups"][1]["control"], "none");  // the box dry at 1 m3/s

    const std::string text = pm::RunCommand(file, false).out;
    for (const char* line : {"Barrel groups : 2", "Group 2 : 1 x Box, rise 1.200 m, span 2.400 m", "Group 2 Flow (cms)",
                             "Group 2 Flow Type", "Group 1 Control", "Group 2 HW/Rise"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_NE(text.find(pm::FixedText(res.Xing.Point[5].Group[2].Flow, 3)), std::string::npos);

    // CSV: the rows of the box's barrel follow those of the pipes'.
    const std::string csv = pm::RunCsvCommand(file).out;
    std::vector<std::string> rows;
    // Splits the CSV at its line ends, so rows[0] is the header. With five discharges, rows 1 to 5
    // belong to the pipes, rows 6 to 10 to the box, and what follows belongs to no single group.
    for (std::size_t at = 0, next; (next = csv.find("\r\n", at)) != std::string::npos; at = next + 2)
        rows.push_back(csv.substr(at, next - at));
    ASSERT_GE(rows.size(), 1u + 2 * prj.DischargeCount);
    // The first group's rows carry no group label; only those of the further group start their
    // flow type with "Group 2:".
    EXPECT_EQ(rows[5].find("Group 2:"), std::string::npos);
    EXPECT_NE(rows[6].find(",Group 2: No Flow,"), std::string::npos) << rows[6];
    EXPECT_NE(rows[6].find(",group,Group 2,1,"), std::string::npos) << rows[6];  // its kind, name and barrels
    EXPECT_EQ(rows[11].find("Group 2"), std::string::npos) << rows[11];
    // GroupRows holds the groups after the first, so its element 0 is group 2, while the
    // discharges inside it count from 1. Row 10 is the box at the fifth discharge.
    EXPECT_NE(rows[10].find(",Group 2: " + res.GroupRows[0].ResFlowDescription[5] + ","), std::string::npos) << rows[10];
    std::string slope;
    // The box has its own inverts and length, so its slope is about 0.1 / 32 = 0.003125. It is
    // worked out here from the same elevations and written with AppendReal17, because the row is
    // compared as text to the last digit.
    pm::AppendReal17(slope, (101.2 - 101.1) / 32);
    EXPECT_EQ(rows[10].rfind("5," + slope + ",14,", 0), 0u) << rows[10];

    // The range goes up to 20 m3/s on purpose, past the largest discharge of 14 in the file, so
    // the curve also has to report its note about the tailwater.
    pm::PerformanceCurve curve;
    ASSERT_TRUE(pm::CalculateCurve(prj, 1, 20, 5, curve).ok);
    const auto cj = nlohmann::json::parse(pm::CurveCommand(file, 1, 20, 5, pm::CurveFormat::Json).out);
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_EQ(cj["points"][k]["groups"][1]["flow"].get<double>(), curve.Point[k].Group[2].Flow);
    EXPECT_EQ(cj["notes"].size(), 1u);  // above the largest discharge entered
    const std::string cc = pm::CurveCommand(file, 1, 20, 5, pm::CurveFormat::Csv).out;
    // The group columns come after the existing ones, in one block per group, so the positions of
    // the earlier columns do not depend on the number of groups.
    EXPECT_NE(cc.find(",flow_type,message,warnings,group_1_flow,group_1_flow_per_barrel,group_1_flow_type,group_1_control,"
                      "group_1_outlet_velocity,group_1_hw_rise_ratio,group_2_flow,"),
              std::string::npos);
    std::string flow, perBarrel;
    pm::AppendReal17(flow, curve.Point[4].Group[2].Flow);
    pm::AppendReal17(perBarrel, curve.Point[4].Group[2].FlowPerBarrel);
    // Matches four neighbouring fields of the last point together, which checks their order as
    // well as their values. Numbers stand bare and texts in quotes.
    EXPECT_NE(cc.find("," + flow + "," + perBarrel + ",\"" + curve.Point[4].Group[2].FlowDescription + "\",\"" +
                      pm::ControlWord(curve.Point[4].Group[2].FlowDescription) + "\","),
              std::string::npos);
    const std::string ct = pm::CurveCommand(file, 1, 20, 5, pm::CurveFormat::Text).out;
    EXPECT_NE(ct.find("Group 2"), std::string::npos);
    EXPECT_NE(ct.find(pm::FixedText(curve.Point[4].Group[2].Flow, 3)), std::string::npos);
    EXPECT_NE(ct.find("Tailwater : above the largest discharge entered (14.000 cms)"), std::string::npos);
}

TEST(Commands, MethodAndInletChoices)
{
    // The second file names an inlet type of its own, the first does not, so the pair shows
    // whether the file or the command decides.
    const std::string plain = Data + "/proj-hds5-pipe.csv", withInlet = Data + "/proj-hds5-pipe-inlet.csv";
    const pm::CliOutcome base = pm::RunCommand(plain, true);
    ASSERT_EQ(base.exitCode, pm::ExitSuccess) << base.out;
    const auto b = nlohmann::json::parse(base.out);
    EXPECT_FALSE(b.contains("method"));
    EXPECT_FALSE(b.contains("inlet"));
    // For the defaults the object begins with the slope, so method and inlet are not even present
    // as null.
    EXPECT_EQ(base.out.rfind("{\"culvert_slope\":", 0), 0u);
    const pm::CliOutcome baseText = pm::RunCommand(plain, false);
    EXPECT_EQ(baseText.out.find("Method :"), std::string::npos);

    const std::string rating;
    // An empty optional in choices leaves the project's own value in force; a value given there
    // replaces it for this run.
    struct Case { const char* name; std::string file; pm::RunChoices choices; const char* inlet; };
    const Case inletCases[] = {
        {"inlet type from the file", withInlet, {}, "RC-GR-HW"},
        {"inlet type from the command", plain, {std::nullopt, std::string("RC-GR-HW")}, "RC-GR-HW"},
        {"command's type over the file's", withInlet, {std::nullopt, std::string("RC-SQ-HW")}, "RC-SQ-HW"},
        {"explicit specified method keeps the file's type", withInlet, {pm::CalcMethod::Specified, std::nullopt}, "RC-GR-HW"},
    };
    for (const auto& c : inletCases) {
        const pm::CliOutcome o = pm::RunCommand(c.file, true, c.choices);
        ASSERT_EQ(o.exitCode, pm::ExitSuccess) << c.name << o.out;
        // Both keys are written, ahead of the results, as soon as one of them is not the default:
        // the method is still "specified" in these cases.
        EXPECT_EQ(o.out.rfind(std::string("{\"method\":\"specified\",\"inlet\":\"") + c.inlet + "\",\"culvert_slope\":", 0), 0u)
            << c.name << ": " << o.out.substr(0, 80);
        const auto j = nlohmann::json::parse(o.out);
        // The inlet type must change the result and not only the heading: with inlet control
        // counted, the headwater rises by more than 0.1 m over the plain run.
        EXPECT_GT(j["discharges"][0]["headwater_elev"].get<double>(), b["discharges"][0]["headwater_elev"].get<double>() + 0.1)
            << c.name;
        EXPECT_EQ(j["discharges"][0]["flow_type"], "S2 Inlet Control") << c.name;
        const pm::CliOutcome t = pm::RunCommand(c.file, false, c.choices);
        // The line has an empty line on either side and stands directly before the results. Every
        // code in the table is in the catalogue, so the pointer from FindInletType can be
        // followed.
        const std::string line = std::string("\n\nMethod : Specified    Inlet Control : ") + c.inlet + " - " +
                                 std::string(pm::FindInletType(c.inlet)->Description) + "\n\nRESULTS :\n";
        EXPECT_NE(t.out.find(line), std::string::npos) << c.name << "\n" << t.out;
    }

    // The rating chosen on the command line: the plain project's bytes, text and JSON.
    for (bool json : {true, false}) {
        // The whole output is compared, so a leftover heading or key from the file's inlet type
        // would show up as well as a changed number.
        EXPECT_EQ(pm::RunCommand(withInlet, json, {std::nullopt, rating}).out, pm::RunCommand(plain, json).out);
        EXPECT_EQ(pm::RunCommand(plain, json, {pm::CalcMethod::Specified, rating}).out, pm::RunCommand(plain, json).out);
    }

    // The messages name the options, not the desktop program's dialog.
    struct Failure { const char* name; std::string file; pm::RunChoices choices; int exitCode; const char* message; };
    // The code is refused in two steps, first as unknown and then as unsuitable for the culvert's
    // shape. Both count as invalid input, even though the project file by itself would run.
    const Failure failures[] = {
        {"unknown inlet type", plain, {std::nullopt, std::string("RC-GROOVE")}, pm::ExitInvalidProject,
         "The inlet type is not one this program knows - choose one with --inlet or the inlet column (see the "
         "inlets command)"},
        {"box type on a round barrel", plain, {std::nullopt, std::string("BOX-WW0")}, pm::ExitInvalidProject,
         "The inlet type does not suit the culvert shape - choose one with --inlet or the inlet column (see the "
         "inlets command)"},
    };
    for (const auto& f : failures) {
        const pm::CliOutcome o = pm::RunCommand(f.file, true, f.choices);
        EXPECT_EQ(o.exitCode, f.exitCode) << f.name;
        EXPECT_EQ(nlohmann::json::parse(o.out)["error"]["message"], f.message) << f.name;
    }
}

// Discharges where the specified method is known to fall short carry their warnings; the
// others carry no "warnings" key and the report no WARNINGS section.
TEST(Commands, WarningsOnlyWhereTheMethodFallsShort)
{
    // The project belongs to the regression tests, so the path climbs out of the data folder;
    // moving either folder breaks it.
    const std::string file = Data + "/../regression/projects/023-box-channel-tw.csv";
    const pm::CliOutcome o = pm::RunCommand(file, true);
    ASSERT_EQ(o.exitCode, pm::ExitSuccess) << o.out;
    const auto j = nlohmann::json::parse(o.out);
    ASSERT_EQ(j["discharges"].size(), 4u);
    const auto& d = j["discharges"];
    EXPECT_FALSE(d[0].contains("warnings"));
    EXPECT_EQ(d[1]["warnings"], nlohmann::json::array({pm::HeadwaterWarningTexts(pm::WarnInletControlSkipped)[0]}));
    const pm::CliOutcome t = pm::RunCommand(file, false);
    // Discharges with the same warning share one line, listed with two decimals. Three of the four
    // appear, and the first, which has no warning, must not be in the list.
    EXPECT_NE(t.out.find("\nWARNINGS :\nQ = 19.30, 33.94, 36.55 cms : " +
                         pm::HeadwaterWarningTexts(pm::WarnInletControlSkipped)[0] + "\n\nPROFILES :"),
              std::string::npos)
        << t.out;
    EXPECT_LT(t.out.find("WARNINGS :"), t.out.find("PROFILES :"));

    const pm::CliOutcome plain = pm::RunCommand(Examples + "/round-mild-given-tw.csv", true);
    // Lower-case text is searched in the raw JSON, so a key at any level would be found; the
    // report is searched for the upper-case heading.
    EXPECT_EQ(plain.out.find("warnings"), std::string::npos);
    EXPECT_EQ(pm::RunCommand(Examples + "/round-mild-given-tw.csv", false).out.find("WARNINGS"), std::string::npos);
}

TEST(Commands, InletsListsTheCatalogue)
{
    const auto catalogue = pm::InletCatalogue();
    const pm::CliOutcome t = pm::InletsCommand(false);
    EXPECT_EQ(t.exitCode, pm::ExitSuccess);
    // pos is where the next line must begin, and it moves on line by line through the output.
    std::size_t pos = 0, lines = 0;
    for (const pm::InletType& it : catalogue) {
        // A match exactly at pos means that no line was skipped, added or moved. The space after
        // the code stops a search for BOX-WW90 from being satisfied by a longer code such as
        // BOX-WW90-15.
        const std::size_t at = t.out.find(std::string(it.Code) + " ", pos);
        ASSERT_EQ(at, pos) << it.Code;  // one line per type, in catalogue order
        pos = t.out.find('\n', at) + 1;
        const std::string line = t.out.substr(at, pos - at);
        EXPECT_NE(line.find(" " + pm::ShapeNameOf(it.ShapeCode) + " "), std::string::npos) << line;
        EXPECT_NE(line.find(std::string(it.Description) + "\n"), std::string::npos) << line;
        ++lines;
    }
    // All of the output has been used up, so nothing follows the last type.
    EXPECT_EQ(pos, t.out.size());
    EXPECT_EQ(lines, catalogue.size());

    const auto j = nlohmann::json::parse(pm::InletsCommand(true).out);
    ASSERT_EQ(j["inlets"].size(), catalogue.size());
    EXPECT_EQ(j["inlets"][1]["code"], "RC-GR-HW");
    EXPECT_EQ(j["inlets"][1]["shape"], "Round");
    EXPECT_EQ(j["inlets"][1]["description"], "Concrete pipe, groove end with headwall");
}

TEST(Commands, TableStartsWithAZeroRow)
{
    const pm::CliOutcome o = pm::TableCommand(Examples + "/box-steep-given-tw.csv", true);
    ASSERT_EQ(o.exitCode, pm::ExitSuccess) << o.out;
    const auto rows = nlohmann::json::parse(o.out)["rows"];
    ASSERT_GE(rows.size(), 2u);
    for (const auto& v : rows[0]) EXPECT_EQ(v.get<double>(), 0.0);
    for (const auto& r : rows) {
        ASSERT_EQ(r.size(), 5u);
        const double a = r[1], p = r[2], rh = r[3];
        // The hydraulic radius is area over wetted perimeter. It can be compared exactly because a
        // and p come back from the JSON unchanged and are divided again; the zero row is kept
        // apart since 0 / 0 would be NaN.
        EXPECT_EQ(rh, p == 0 ? 0.0 : a / p);
    }
    EXPECT_EQ(rows.back()[0].get<double>(), 1.5);  // the last row is at the rise

    const pm::CliOutcome t = pm::TableCommand(Examples + "/box-steep-given-tw.csv", false);
    EXPECT_EQ(t.out.rfind(" XS Properties for 1.500 m high by 2.000 m wide Box Culvert\n", 0), 0u) << t.out;
    EXPECT_EQ(pm::TableCommand(Examples + "/round-mild-given-tw.csv", false)
                  .out.rfind(" XS Properties for  1.2 Diameter Round Culvert\n", 0), 0u);
}

TEST(Commands, AnExceptionLetThroughIsReportedNotAnAbort)
{
    // A std::function lets each row supply its own command, here one that throws.
    struct Case { const char* name; std::function<pm::CliOutcome()> command; const char* what; };
    // The lambdas state their return type because a body that only throws would be deduced as
    // void, which does not fit the function type. The thrown int has no what(), so only a catch of
    // everything can handle it, with a general text in place of a reason.
    const Case cases[] = {
        {"out of memory", [] () -> pm::CliOutcome { throw std::bad_alloc(); }, "std::bad_alloc"},
        {"runtime error", [] () -> pm::CliOutcome { throw std::runtime_error("disk gone"); }, "disk gone"},
        {"not an exception class", [] () -> pm::CliOutcome { throw 42; }, "unknown error"},
    };
    for (const auto& c : cases) {
        const pm::CliOutcome t = pm::GuardedCommand(c.command, false);
        EXPECT_EQ(t.exitCode, pm::ExitCalculationFailed) << c.name;
        EXPECT_EQ(t.err, std::string("Program Error: The command could not be completed (") + c.what + ")\n")
            << c.name;
        const pm::CliOutcome j = pm::GuardedCommand(c.command, true);
        EXPECT_EQ(j.exitCode, pm::ExitCalculationFailed) << c.name;
        EXPECT_EQ(nlohmann::json::parse(j.out)["error"]["title"], "Program Error") << c.name;
    }
    // A command that ends normally passes through unchanged.
    const pm::CliOutcome ok = pm::GuardedCommand([] { return pm::RunCommand(Examples + "/round-mild-given-tw.csv", false); }, false);
    // The guard must hand back the same output as the direct call, not just the same status.
    EXPECT_EQ(ok.out, pm::RunCommand(Examples + "/round-mild-given-tw.csv", false).out);
    EXPECT_EQ(ok.exitCode, 0);
}

TEST(Executable, ExitStatusAndOutput)
{
    // args is shell text, so it may carry redirections, and the paths are quoted to remain one
    // argument even with spaces in them. An empty contains is found in any output, so those rows
    // check the status alone.
    struct Case { std::string args; int status; const char* contains; };
    // The statuses are written as plain numbers because scripts depend on them: 0 for success, 1
    // for wrong usage, 2 for invalid input, 3 for an unreadable file, 4 for a failed calculation.
    // Rows that look for a text error add 2>&1, since it is printed to stderr; with --json the
    // error is already on stdout, even for wrong usage.
    const Case cases[] = {
        {"run '" + Examples + "/round-mild-given-tw.csv' --json", 0, "\"discharges\":["},
        {"run '" + Examples + "/round-mild-given-tw.csv'", 0, "PROFILES :"},
        {"table '" + Examples + "/arch-calculated-tw-trapezoidal.csv' --json", 0, "{\"rows\":[[0,0,0,0,0],"},
        {"run '" + Data + "/proj-invalid-length-and-n.csv' --json", 2, "\"count\":2"},
        {"run '" + Data + "/proj-invalid-length-and-n.csv' 2>&1", 2, "Input Error: Manning coeff."},
        {"run '" + Data + "/proj-no-such-file.csv' --json", 3, "\"title\":\"File Error\""},
        {"run '" + Data + "/proj-no-such-file.csv' 2>&1", 3, "File Error: Error reading from the selected file"},
        // The system refuses the read: reported, never an abort.
        {"run /proc/self/mem 2>&1", 3, "File Error: Error reading from the selected file"},
        {"table /proc/self/mem --json", 3, "\"title\":\"File Error\""},
        {"run '" + Data + "/proj-channel-without-width.csv' --json", 4, "\"title\":\"Calculation Error\""},
        {"table '" + Data + "/proj-ellipse-circle.csv' --json", 4, "Error during calculation"},
        {"2>/dev/null", 1, ""},
        {"run 2>/dev/null", 1, ""},
        {"frobnicate x 2>/dev/null", 1, ""},
        {"run a.csv --bogus 2>/dev/null", 1, ""},
        {"run --json", 1, "\"title\":\"Usage Error\""},
        {"--help", 0, "table"},
        {"--help", 0, "curve FILE --from Q1 --to Q2 --points N"},
        {"curve '" + Examples + "/crossing-three-pipes-road.csv' --from 1 --to 20 --points 5 --csv", 0,
         "discharge,tailwater_elev,"},
        {"curve '" + Examples + "/crossing-three-pipes-road.csv' --from 1 --to 20 --points 5 --json", 0,
         "\"points\":[{\"ok\":true,\"discharge\":1,"},
        {"curve '" + Examples + "/crossing-three-pipes-road.csv' --from 1 --to 20 --points 5", 0, "Flow Type"},
        {"curve '" + Examples + "/crossing-three-pipes-road.csv' --from 5 --to 2 --points 5 --json", 2,
         "The last discharge of the curve must be greater than the first"},
        {"curve '" + Examples + "/crossing-three-pipes-road.csv' --from 1 --to 2 2>/dev/null", 1, ""},
        {"curve '" + Examples + "/crossing-three-pipes-road.csv' --from 1 --to 2 --points 3 --json --csv 2>/dev/null", 1, ""},
        {"curve '" + Examples + "/crossing-three-pipes-road.csv' --from 1 --to 20 --points 5 --method refined --inlet RC-GR-HW",
         0, "Method : Refined    Inlet Control : RC-GR-HW"},
        {"curve '" + Examples + "/crossing-three-pipes-road.csv' --from 1 --to 20 --points 5 --inlet rating --method refined --json",
         0, "{\"method\":\"refined\",\"inlet\":null,\"barrels\":3,"},
        {"curve '" + Examples + "/crossing-three-pipes-road.csv' --from 1 --to 2 --points 3 --method exact 2>&1", 1, "--method"},
        {"run --help", 0, "--json"},
        {"run --help", 0, "--inlet"},
        {"inlets", 0, "BOX-WW90-15      Box      Box, 90 degree headwall"},
        {"inlets --json", 0, "{\"inlets\":[{\"code\":\"RC-SQ-HW\",\"shape\":\"Round\","},
        {"run '" + Data + "/proj-hds5-pipe.csv' --inlet RC-GR-HW --json", 0, "{\"method\":\"specified\",\"inlet\":\"RC-GR-HW\","},
        {"run '" + Data + "/proj-hds5-pipe-inlet.csv' --inlet rating --json", 0, "{\"culvert_slope\":"},
        {"run '" + Data + "/proj-hds5-pipe.csv' --method exact 2>&1", 1, "--method"},
    };
    for (const auto& c : cases) {
        const Ran r = Cli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        // The output is added to the failure message, because the command ran in another process
        // and would otherwise leave no trace of what went wrong.
        EXPECT_NE(r.out.find(c.contains), std::string::npos) << c.args << "\n" << r.out;
    }
    // With --json stdout is exactly one JSON object, success or not.
    for (const std::string& args : {"run '" + Examples + "/box-steep-given-tw.csv' --json",
                                   "run '" + Data + "/proj-six-discharges.csv' --json", std::string("run --json")}) {
        const Ran r = Cli(args);
        // With exceptions switched off, parse returns a discarded value for bad input, and
        // is_object is false for it, so the test fails with the output shown. Text after the
        // object is a parse error too, which covers the "exactly one".
        EXPECT_TRUE(nlohmann::json::parse(r.out, nullptr, false).is_object()) << args << "\n" << r.out;
    }
}

}  // namespace
