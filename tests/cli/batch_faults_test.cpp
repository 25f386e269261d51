// Batches at the edges, as a careful user or a script meets them: outputs that are inputs,
// inputs that fail or never end, outputs that fail, threads that cannot start, line ends and
// encodings of other programs, stray quotes and cells a spreadsheet would run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "batch.h"
#include "csv.h"
#include "inventory.h"
#include "results_csv.h"
#include "run_cli.h"
#include "streams.h"

namespace {

namespace fs = std::filesystem;
using pm::BatchFormat;
using pmtest::Cli;
using pmtest::Ran;

const std::string Examples = PM_EXAMPLES_DIR;
const std::string Project = Examples + "/round-mild-given-tw.csv";

std::string Bytes(const fs::path& f)
{
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& f, const std::string& bytes) { std::ofstream(f, std::ios::binary) << bytes; }

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// A small inventory: one round pipe per row with the tailwater given, discharge q.
const std::string InventoryHead =
    "id,shape,us_invert_elev,ds_invert_elev,culvert_length,manning_n,entrance_loss_coeff,exit_loss_coeff,"
    "culvert_rise,tailwater_method,discharge_1,tailwater_elev_1\r\n";
std::string Row(const std::string& id, const std::string& q = "1")
{
    return id + ",round,100.36,100.3,30,0.013,0.5,1,1.2,given," + q + ",100.8\r\n";
}

class BatchFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::path(::testing::TempDir()) /
               ("batch-faults-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::size_t Entries() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }
    // The command run in the test's folder, stderr appended to stdout.
    Ran InDir(const std::string& args) const { return Cli("2>&1 " + args); }
    fs::path dir_;
};

// The results of an inventory read through the library, with how the reading ended.
struct InventoryRun {
    std::vector<nlohmann::json> results;
    std::string failure;
    pm::BatchCounts counts;
};

InventoryRun RunInventory(std::istream& in, int threads = 2)
{
    InventoryRun r;
    pm::CsvReader reader(in);
    std::vector<std::string> names;
    std::string why;
    if (!reader.Next(names, why)) {
        r.failure = reader.Failure();
        return r;
    }
    pm::InventoryLayout layout;
    EXPECT_TRUE(pm::ReadInventoryHeader(names, layout, why)) << why;
    auto source = pm::InventoryBatchSource(layout, reader);
    std::ostringstream out;
    r.counts = pm::RunBatch(*source, BatchFormat::Json, true, threads, out);
    for (const std::string& line : Lines(out.str())) r.results.push_back(nlohmann::json::parse(line));
    r.failure = source->Failure();
    return r;
}

InventoryRun RunInventory(const std::string& text)
{
    std::istringstream in(text);
    return RunInventory(in);
}

// --- an output that is an input ---------------------------------------------------------------

TEST_F(BatchFaults, AnOutputThatIsAnInputIsRefusedBeforeAnythingIsWritten)
{
    const fs::path inv = dir_ / "inv.csv", list = dir_ / "l.txt", prj = dir_ / "p.csv", res = dir_ / "r.jsonl";
    Put(inv, InventoryHead + Row("A") + Row("B"));
    Put(prj, Bytes(Project));
    Put(res, "old results\n");
    Put(list, prj.string() + "\n" + prj.string() + "\n" + res.string() + "\n");
    const fs::path link = dir_ / "link.csv";
    fs::create_symlink(prj, link);
    struct Case { std::string args; fs::path kept; };
    const Case cases[] = {
        {"batch --inventory " + Quoted(inv) + " -o " + Quoted(inv), inv},
        {"batch --list " + Quoted(list) + " -o " + Quoted(list), list},
        {"batch " + Quoted(prj) + " -o " + Quoted(link), prj},
        {"batch --list - -o " + Quoted(list) + " < " + Quoted(list), list},
        {"batch --inventory " + Quoted(inv) + " >> " + Quoted(inv), inv},
        // Found as the list is read: the output file is never replaced.
        {"batch --list " + Quoted(list) + " -o " + Quoted(res), res},
    };
    for (const Case& c : cases) {
        const std::string before = Bytes(c.kept);
        const Ran r = InDir(c.args);
        EXPECT_EQ(r.status, 3) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find("File Error: "), std::string::npos) << c.args << "\n" << r.out;
        EXPECT_EQ(Bytes(c.kept), before) << c.args;
        EXPECT_EQ(Entries(), 5u) << c.args;
    }
    EXPECT_NE(InDir(cases[0].args).out.find("The output " + inv.string() + " is the same file as the input " +
                                             inv.string()),
              std::string::npos);
    EXPECT_NE(InDir(cases[5].args).out.find("line 3 names the output file"), std::string::npos);
    // A device is no file of the inputs.
    EXPECT_EQ(InDir("batch --list /dev/null -o /dev/null").status, 0);
}

// --- inputs that fail ---------------------------------------------------------------------------

// Reads that fail once the descriptor is past CutAt, as a failing disk or a dropped share does
// (read on the batch's threads).
std::atomic<off_t> CutAt{0};
ssize_t ReadCut(int fd, void* buf, std::size_t n)
{
    const off_t at = lseek(fd, 0, SEEK_CUR);
    if (at >= CutAt) {
        errno = EIO;
        return -1;
    }
    const ssize_t got = ::read(fd, buf, std::min<std::size_t>(n, static_cast<std::size_t>(CutAt - at)));
    return got;
}

TEST_F(BatchFaults, AReadErrorStopsTheBatchAndTheRowItCutNeverRuns)
{
    // The error falls inside B's discharge of 12.5: B must not run with a discharge of 12 or 1.
    const std::string text = InventoryHead + Row("A") + Row("B", "12.5") + Row("C");
    const fs::path inv = dir_ / "inv.csv";
    Put(inv, text);
    const int fd = open(inv.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    CutAt = static_cast<off_t>(text.find("12.5") + 2);
    pm::FileCalls calls;
    calls.read = ReadCut;
    pm::FdReadBuf buf(fd, calls);
    std::istream in(&buf);
    const InventoryRun r = RunInventory(in);
    close(fd);
    ASSERT_EQ(r.results.size(), 1u);
    EXPECT_EQ(r.results[0]["id"], "A");
    EXPECT_EQ(r.failure, "the system reported a read error in line 3");
    EXPECT_EQ(buf.Error(), EIO);
    EXPECT_EQ(r.counts.read, 1);

    // A list cut in its second line: the first project runs, the cut one never does.
    const fs::path list = dir_ / "l.txt";
    const std::string lines = Project + "\n" + Project + "\n";
    Put(list, lines);
    const int lfd = open(list.c_str(), O_RDONLY);
    CutAt = static_cast<off_t>(Project.size() + 5);
    pm::FdReadBuf lbuf(lfd, calls);
    std::istream lin(&lbuf);
    auto source = pm::FileBatchSource({}, &lin);
    std::ostringstream out;
    const pm::BatchCounts c = pm::RunBatch(*source, BatchFormat::Json, true, 1, out);
    close(lfd);
    EXPECT_EQ(c.projects, 1);
    EXPECT_EQ(source->Failure(), "the system reported a read error in line 2");
}

TEST_F(BatchFaults, UnreadableListsAndInventoriesAreFileErrors)
{
    struct Case { std::string args; std::string message; };
    const Case cases[] = {
        {"batch --list " + Quoted(dir_), "Error reading " + dir_.string() + ": the system reported a read error in line 1 (Is a directory)"},
        {"batch --inventory " + Quoted(dir_), "(Is a directory)"},
        {"batch --list /proc/self/mem", "read error in line 1 (Input/output error)"},
        {"batch --list - <&-", "Error reading stdin: Bad file descriptor"},
        {"batch --inventory - <&-", "Error reading stdin: Bad file descriptor"},
        {"batch --list " + Quoted(dir_ / "none.txt"), "No such file or directory"},
        // Every unreadable project says why; the batch goes on.
    };
    for (const Case& c : cases) {
        const Ran r = InDir(c.args);
        EXPECT_EQ(r.status, 3) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(std::string("File Error: ") + ""), std::string::npos) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    }
    const Ran many = Cli("batch '" + dir_.string() + "' /dev/null '" + (dir_ / "none.csv").string() + "' 2>/dev/null");
    EXPECT_EQ(many.status, 0);
    const auto lines = Lines(many.out);
    ASSERT_EQ(lines.size(), 3u);
    const char* why[] = {"(a folder)", "(not a regular file: a device, a pipe or a socket)", "(no such file)"};
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(nlohmann::json::parse(lines[k])["error"]["message"],
                  std::string("Error reading from the selected file ") + why[k]);
}

// A list line or a row without end: refused at its cap, naming the line.
TEST_F(BatchFaults, LinesAndRowsAboveTheirCapStopTheBatchNamingTheLine)
{
    const Ran zero = InDir("batch --list /dev/zero");
    EXPECT_EQ(zero.status, 3);
    EXPECT_NE(zero.out.find("Error reading /dev/zero: line 1 is longer than 4095 bytes, longer than any path"),
              std::string::npos)
        << zero.out;

    // A line at the cap is a path (of no file); one byte more is refused.
    const fs::path list = dir_ / "l.txt";
    Put(list, Project + "\r\n" + std::string(pm::MaxListLineBytes, 'x') + "\r\n");
    Ran r = InDir("batch --list " + Quoted(list));
    EXPECT_EQ(r.status, 0) << r.out;
    Put(list, Project + "\r\n" + std::string(pm::MaxListLineBytes + 1, 'x') + "\r\n");
    r = InDir("batch --list " + Quoted(list));
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.out.find("line 2 is longer than 4095 bytes"), std::string::npos) << r.out.substr(0, 300);

    // A row of more than 1 MiB; a quote left open runs at most that far before its row fails.
    const InventoryRun big = RunInventory(InventoryHead + Row("A") + "B," + std::string(pm::MaxCsvRecordBytes, 'x') + "\r\n");
    EXPECT_EQ(big.results.size(), 1u);
    EXPECT_EQ(big.failure, "the row that begins in line 3 is longer than 1 MiB");
    std::string open = InventoryHead + "\"A" + Row("") ;
    while (open.size() < pm::MaxCsvRecordBytes + 1000) open += Row("C");
    const InventoryRun quote = RunInventory(open);
    EXPECT_EQ(quote.failure, "");
    ASSERT_GT(quote.results.size(), 1000u);
    EXPECT_EQ(quote.results[0]["error"]["message"], "Line 2: a quoted field begins here and is not closed");
    for (std::size_t k = 1; k < quote.results.size(); ++k) ASSERT_EQ(quote.results[k]["id"], "C") << k;
}

// --- line ends, encodings, quotes -----------------------------------------------------------------

std::string WithLineEnds(const std::string& crlf, const std::string& end)
{
    std::string s;
    for (std::size_t k = 0; k < crlf.size(); ++k) {
        if (crlf.compare(k, 2, "\r\n") == 0) {
            s += end;
            ++k;
        } else {
            s += crlf[k];
        }
    }
    return s;
}

TEST_F(BatchFaults, EveryLineEndReadsAlike)
{
    // A quoted line break stays in its field, whatever the line ends around it.
    const std::string crlf = InventoryHead + Row("A") + "\"B\r\nsecond line\"" + Row("") + Row("C", "2");
    const InventoryRun base = RunInventory(crlf);
    ASSERT_EQ(base.results.size(), 3u);
    EXPECT_EQ(base.results[1]["id"], "B\r\nsecond line");
    EXPECT_EQ(base.results[2]["discharges"][0]["q"], 2);
    for (const char* end : {"\n", "\r"}) {
        const InventoryRun r = RunInventory(WithLineEnds(crlf, end));
        ASSERT_EQ(r.results.size(), 3u) << int(end[0]);
        for (std::size_t k = 0; k < 3; ++k) {
            nlohmann::json got = r.results[k], want = base.results[k];
            got.erase("id"), want.erase("id");
            EXPECT_EQ(got, want) << int(end[0]) << " " << k;
        }
        EXPECT_EQ(r.results[1]["id"], std::string("B") + end + "second line");
    }

    // Lists too.
    for (const char* end : {"\n", "\r\n", "\r"}) {
        std::istringstream in(Project + end + end + Project + end + Project);
        auto source = pm::FileBatchSource({}, &in);
        std::ostringstream out;
        EXPECT_EQ(pm::RunBatch(*source, BatchFormat::Json, true, 2, out).projects, 3) << int(end[0]);
        EXPECT_EQ(source->Failure(), "");
    }
}

// Windows-1252 rows are read as Windows-1252, as a project file is; UTF-8 rows as UTF-8.
TEST_F(BatchFaults, InventoriesAreDecodedAsProjectFilesAre)
{
    const std::string cp1252 = InventoryHead.substr(0, InventoryHead.size() - 2) + ",description,owner\r\n";
    auto row = [](const std::string& id, const std::string& text) {
        const std::string r = Row(id);
        return r.substr(0, r.size() - 2) + "," + text + "," + text + "\r\n";
    };
    const InventoryRun r = RunInventory(cp1252 + row("\xC4-1", "Stra\xDF" "e \x80") + row("\xD6-1", "\xE9") +
                                        row("\xC3\x84-2", "caf\xC3\xA9"));
    ASSERT_EQ(r.results.size(), 3u);
    EXPECT_EQ(r.results[0]["id"], "\xC3\x84-1");
    EXPECT_EQ(r.results[0]["columns"]["owner"], "Stra\xC3\x9F" "e \xE2\x82\xAC");
    EXPECT_EQ(r.results[1]["id"], "\xC3\x96-1");
    EXPECT_EQ(r.results[1]["columns"]["owner"], "\xC3\xA9");
    EXPECT_EQ(r.results[2]["id"], "\xC3\x84-2");  // valid UTF-8 stays as it is
    EXPECT_EQ(r.results[2]["columns"]["owner"], "caf\xC3\xA9");
    const Ran text = Cli("batch --inventory - 2>/dev/null <<'EOF'\n" + cp1252 + row("\xC4-1", "Stra\xDF" "e") + "EOF\n");
    EXPECT_NE(text.out.find("\"id\":\"\xC3\x84-1\""), std::string::npos) << text.out.substr(0, 200);
    EXPECT_EQ(text.out.find("\\ufffd"), std::string::npos);
}

TEST_F(BatchFaults, AStrayQuoteCostsOneRowAndTheCountsTellIt)
{
    const std::string text = InventoryHead + Row("A") + "\"" + Row("B") + Row("C") + Row("D");
    const InventoryRun r = RunInventory(text);
    ASSERT_EQ(r.results.size(), 4u);
    EXPECT_EQ(r.results[1]["error"]["message"], "Line 3: a quoted field begins here and is not closed");
    for (std::size_t k : {0u, 2u, 3u}) EXPECT_TRUE(r.results[k].contains("discharges")) << k;
    EXPECT_EQ(r.results[3]["id"], "D");
    EXPECT_EQ(r.counts.lastLine, 5);

    // The other faults name their line too; the count at the end says what was read.
    struct Case { std::string row; const char* message; };
    const Case cases[] = {
        {"A\"B,round\r\n", "Line 2: a quote stands inside a field that does not start with one"},
        {"\"A\"B,round\r\n", "Line 2: text follows the closing quote of a field"},
    };
    for (const Case& c : cases) {
        const InventoryRun bad = RunInventory(InventoryHead + c.row + Row("E"));
        ASSERT_EQ(bad.results.size(), 2u);
        EXPECT_EQ(bad.results[0]["error"]["message"], c.message);
    }
    const fs::path inv = dir_ / "inv.csv";
    Put(inv, text);
    const Ran ran = Cli("batch --inventory " + Quoted(inv) + " 2>&1 >/dev/null");
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.out, "Batch: 4 rows read (the last in line 5), 4 results written, 1 of them failed\n");
}

// --- CSV output a spreadsheet opens --------------------------------------------------------------

TEST(CsvOutput, TextCellsThatSpreadsheetsRunAreNeutralisedNumbersAreNot)
{
    struct Case { const char* text; const char* cell; };
    const Case cases[] = {
        {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"}, {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"-2+3", "'-2+3"}, {"@SUM(A1)", "'@SUM(A1)"}, {"\tx", "'\tx"}, {"\rx", "'\rx"},
        {"-1.5", "-1.5"}, {"-3e-05", "-3e-05"}, {"plain", "plain"}, {"", ""}, {"a=b", "a=b"}, {"-", "'-"},
    };
    for (const Case& c : cases) EXPECT_EQ(pm::CsvTextCell(c.text), c.cell) << c.text;

    // Ids, pass-through columns and their names go through it; a pass-through column named
    // like a result column is prefixed, so that the header names each column once.
    const std::string head = InventoryHead.substr(0, InventoryHead.size() - 2) + ",note,Q,input_q,=x\r\n";
    const std::string row = Row("@A");
    std::istringstream in(head + row.substr(0, row.size() - 2) + ",=1+1,-2,5,-cmd\r\n");
    pm::CsvReader reader(in);
    std::vector<std::string> names;
    std::string why;
    ASSERT_TRUE(reader.Next(names, why));
    pm::InventoryLayout layout;
    ASSERT_TRUE(pm::ReadInventoryHeader(names, layout, why));
    auto source = pm::InventoryBatchSource(layout, reader);
    std::ostringstream out;
    pm::RunBatch(*source, BatchFormat::Csv, true, 1, out);
    std::istringstream back(out.str());
    pm::CsvReader records(back);
    std::vector<std::string> header, cells;
    ASSERT_TRUE(records.Next(header, why));
    ASSERT_TRUE(records.Next(cells, why));
    const std::vector<std::string> lead(header.begin(), header.begin() + 5);
    EXPECT_EQ(lead, (std::vector<std::string>{"id", "note", "input_Q", "input_input_q", "'=x"}));
    EXPECT_EQ(std::set<std::string>(header.begin(), header.end()).size(), header.size());
    EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.begin() + 5),
              (std::vector<std::string>{"'@A", "'=1+1", "-2", "5", "'-cmd"}));
}

// --- outputs that fail -------------------------------------------------------------------------

TEST_F(BatchFaults, EveryCommandFailsWhenItsOutputCannotBeWritten)
{
    const std::string crossing = Examples + "/crossing-three-pipes-road.csv";
    for (const std::string& args :
         {"run '" + Project + "'", "run --json '" + Project + "'", "run --csv '" + Project + "'",
          "table '" + Project + "'", std::string("inlets"), std::string("inlets --json"), std::string("--help"),
          "curve '" + crossing + "' --from 1 --to 5 --points 3", "batch '" + Project + "'",
          "batch --csv '" + Project + "' '" + Project + "'"}) {
        const Ran r = Cli(args + " 2>&1 >/dev/full");
        EXPECT_EQ(r.status, 3) << args;
        EXPECT_NE(r.out.find("File Error: Error writing to stdout (No space left on device)"), std::string::npos)
            << args << "\n" << r.out;
    }
}

// The results file appears whole or not at all: after a write beyond the file-size limit, a
// kill, or beside a second batch on the same file.
TEST_F(BatchFaults, TheOutputFileIsReplacedWholeOrNotAtAll)
{
    const fs::path out = dir_ / "results.jsonl", list = dir_ / "l.txt";
    std::string lines;
    for (int k = 0; k < 200; ++k) lines += Project + "\n";
    Put(list, lines);
    Put(out, "old results\n");

    const pid_t limited = pmtest::StartCli({"batch", "--list", list.string(), "-o", out.string()}, -1, -1, -1, [] {
        const rlimit lim{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &lim);
    });
    const Ran r = pmtest::WaitCli(limited);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(Bytes(out), "old results\n");
    EXPECT_EQ(Entries(), 2u);

    // Killed while it waits for more of its list: the old results stay, the temporary file goes.
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const pid_t killed = pmtest::StartCli({"batch", "--list", fifo.string(), "-o", out.string()}, -1, -1, -1);
    const int w = open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(w, 0);
    const std::string one = Project + "\n";
    ASSERT_EQ(write(w, one.data(), one.size()), static_cast<ssize_t>(one.size()));
    for (int k = 0; k < 3000 && Entries() < 4; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Entries(), 4u);  // the list, the fifo, the results and the temporary file
    kill(killed, SIGTERM);
    EXPECT_EQ(pmtest::WaitCli(killed).signal, SIGTERM);
    close(w);
    EXPECT_EQ(Bytes(out), "old results\n");
    EXPECT_EQ(Entries(), 3u);
    fs::remove(fifo);

    // Two batches on one file: the file is one of them whole, never a mix.
    const fs::path list2 = dir_ / "l2.txt";
    Put(list2, lines + lines);
    const std::string expected[] = {Cli("batch --list " + Quoted(list) + " 2>/dev/null").out,
                                    Cli("batch --list " + Quoted(list2) + " 2>/dev/null").out};
    for (int round = 0; round < 3; ++round) {
        const pid_t a = pmtest::StartCli({"batch", "--jobs", "2", "--list", list.string(), "-o", out.string()}, -1, -1, -1);
        const pid_t b = pmtest::StartCli({"batch", "--jobs", "2", "--list", list2.string(), "-o", out.string()}, -1, -1, -1);
        EXPECT_EQ(pmtest::WaitCli(a).status, 0);
        EXPECT_EQ(pmtest::WaitCli(b).status, 0);
        const std::string got = Bytes(out);
        EXPECT_TRUE(got == expected[0] || got == expected[1]) << got.size();
        EXPECT_EQ(Entries(), 3u);
    }
}

// With SIGPIPE ignored, a reader that goes away stops the batch at the first failed write.
TEST_F(BatchFaults, TheFirstWriteErrorStopsTheBatch)
{
    const fs::path list = dir_ / "l.txt";
    std::string lines;
    constexpr int Projects = 50000;
    for (int k = 0; k < Projects; ++k) lines += Project + "\n";
    Put(list, lines);
    int out[2], err[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(err), 0);
    const pid_t pid = pmtest::StartCli({"batch", "--jobs", "2", "--list", list.string()}, -1, out[1], err[1],
                                       [] { signal(SIGPIPE, SIG_IGN); });
    close(out[1]);
    close(err[1]);
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') {
    }
    close(out[0]);  // as head -1 does
    std::string message;
    char buf[512];
    for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;) message.append(buf, static_cast<std::size_t>(n));
    close(err[0]);
    const Ran r = pmtest::WaitCli(pid);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(message.find("File Error: Error writing to stdout (Broken pipe)"), std::string::npos) << message;
    const std::size_t at = message.find("Batch: ");
    ASSERT_NE(at, std::string::npos) << message;
    const long read = std::stol(message.substr(at + 7));
    EXPECT_LT(read, Projects / 2) << message;
}

// --- threads and progress ----------------------------------------------------------------------

TEST(BatchThreads, ABatchRunsOnTheThreadsThatCouldStart)
{
    std::vector<std::string> files(40, Project);
    files.push_back(Examples + "/box-steep-given-tw.csv");
    auto run = [&](int threads, const pm::ThreadStarter& start, pm::BatchCounts& counts) {
        auto source = pm::FileBatchSource(files, nullptr);
        std::ostringstream out;
        counts = pm::RunBatch(*source, BatchFormat::Json, true, threads, out, {}, start);
        return out.str();
    };
    pm::BatchCounts one, some, none;
    const std::string expected = run(1, pm::StartThread, one);
    int started = 0;
    auto threeOnly = [&](std::thread& t, std::function<void()> body) {
        return ++started > 3 ? EAGAIN : pm::StartThread(t, std::move(body));
    };
    EXPECT_EQ(run(8, threeOnly, some), expected);
    EXPECT_EQ(some.threads, 3);
    EXPECT_EQ(some.threadError, EAGAIN);
    EXPECT_EQ(some.projects, 41);
    EXPECT_EQ(run(8, [](std::thread&, std::function<void()>) { return EAGAIN; }, none), "");
    EXPECT_EQ(none.threads, 0);
    EXPECT_EQ(none.projects, 0);
}

TEST_F(BatchFaults, ASystemShortOfThreadsRunsTheBatchOnFewerOrFailsWithAMessage)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#else
    // 256 MB of address space holds the program and a few dozen thread stacks, not 4096.
    auto limit = [] {
        const rlimit lim{256u << 20, 256u << 20};
        setrlimit(RLIMIT_AS, &lim);
    };
    int err[2];
    ASSERT_EQ(pipe(err), 0);
    const fs::path out = dir_ / "r.jsonl";
    const pid_t pid = pmtest::StartCli({"batch", "--jobs", "4096", Project, Project, "-o", out.string()}, -1, -1,
                                       err[1], limit);
    close(err[1]);
    std::string message;
    char buf[512];
    for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;) message.append(buf, static_cast<std::size_t>(n));
    close(err[0]);
    const Ran r = pmtest::WaitCli(pid);
    EXPECT_EQ(r.status, 0) << message;
    EXPECT_EQ(r.signal, 0);
    EXPECT_NE(message.find(" of 4096 threads could be started; the batch runs on those"), std::string::npos) << message;
    EXPECT_EQ(Lines(Bytes(out)).size(), 2u);
#endif
}

TEST(BatchThreads, JobsOutOfRangeAreUsageErrors)
{
    for (const char* jobs : {"0", "4097", "40000", "-3", "x", "1e308"}) {
        const Ran r = Cli(std::string("batch --jobs ") + jobs + " '" + Project + "' 2>&1");
        EXPECT_EQ(r.status, 1) << jobs;
        EXPECT_NE(r.out.find(std::string("--jobs takes a whole number of threads from 1 to 4096, not '") + jobs + "'"),
                  std::string::npos)
            << r.out;
        EXPECT_LT(r.out.size(), 300u) << r.out;
    }
}

// What a pty shows of the batch on stderr, the results going to a file.
std::string ProgressOnATerminal(const std::vector<std::string>& args, const std::function<void()>& feed)
{
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return "no pty";
    const pid_t pid = pmtest::StartCli(args, -1, -1, slave);
    close(slave);
    std::thread feeder(feed);
    std::string shown;
    char buf[512];
    for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;) shown.append(buf, static_cast<std::size_t>(n));
    close(master);
    feeder.join();
    pmtest::WaitCli(pid);
    return shown;
}

// The total is counted only in a regular file; a pipe is read once, and all of it runs.
TEST_F(BatchFaults, ProgressCountsOnlyARegularFile)
{
    const fs::path list = dir_ / "l.txt", out = dir_ / "r.jsonl", fifo = dir_ / "fifo";
    std::string lines;
    for (int k = 0; k < 30; ++k) lines += Project + "\n";
    Put(list, lines);
    std::string shown = ProgressOnATerminal({"batch", "--list", list.string(), "-o", out.string()}, [] {});
    EXPECT_NE(shown.find("] 30/30 projects"), std::string::npos) << shown;
    EXPECT_EQ(Lines(Bytes(out)).size(), 30u);

    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    shown = ProgressOnATerminal({"batch", "--list", fifo.string(), "-o", out.string()}, [&] {
        const int w = open(fifo.c_str(), O_WRONLY);
        (void)!write(w, lines.data(), lines.size());
        close(w);
    });
    EXPECT_NE(shown.find("30 projects"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("/30"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Batch: 30 projects read"), std::string::npos) << shown;
    EXPECT_EQ(Lines(Bytes(out)).size(), 30u);
}

// Results on a terminal come line by line, as they are ready: one project of a list that is
// still being written shows before the next is asked for.
TEST_F(BatchFaults, ResultsReachATerminalAsTheyAreReady)
{
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const pid_t pid = pmtest::StartCli({"batch", "--jobs", "1", "--list", fifo.string()}, -1, slave, -1);
    close(slave);
    const int w = open(fifo.c_str(), O_WRONLY);
    const std::string one = Project + "\n";
    ASSERT_EQ(write(w, one.data(), one.size()), static_cast<ssize_t>(one.size()));
    std::string shown;
    pollfd p{master, POLLIN, 0};
    while (shown.find('\n') == std::string::npos && poll(&p, 1, 20000) == 1) {
        char buf[4096];
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) break;
        shown.append(buf, static_cast<std::size_t>(n));
    }
    close(w);
    EXPECT_EQ(shown.rfind("{\"file\":", 0), 0u) << shown.substr(0, 100);
    EXPECT_NE(shown.find('\n'), std::string::npos);
    for (char buf[4096]; read(master, buf, sizeof buf) > 0;) {
    }
    close(master);
    EXPECT_EQ(pmtest::WaitCli(pid).status, 0);
}

}  // namespace
