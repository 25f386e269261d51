// Reads and saves at the edges: failing reads, oversized files, protected files and
// folders, failing writes, extreme reals and long names.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "atomic_write.h"
#include "inifile.h"
#include "numbers.h"
#include "project_file.h"

namespace fs = std::filesystem;

namespace {

const char* const Example =
    "\"\",1\r\n"
    "101.5,100.2,30,0.013,0.5,1\r\n"
    "1.2\r\n"
    "2,2\r\n"
    "1,100.9\r\n"
    "2.5,101.35\r\n";

pm::Project Parse(const std::string& bytes)
{
    pm::Project p;
    pm::ParseProjectFileText(p, bytes);
    return p;
}

std::string Bytes(const fs::path& f)
{
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& f, const std::string& bytes) { std::ofstream(f, std::ios::binary) << bytes; }

// bytes at the start of f, then a hole up to size bytes.
void PutSparse(const fs::path& f, const std::string& bytes, off_t size)
{
    Put(f, bytes);
    ASSERT_EQ(truncate(f.c_str(), size), 0);
}

std::size_t Entries(const fs::path& dir)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

class FileSafety : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::path(::testing::TempDir()) /
               ("proj-safety-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));  // runs of other builds share the folder
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::all, ec);
        for (const auto& e : fs::recursive_directory_iterator(dir_, ec))
            if (e.is_directory()) fs::permissions(e.path(), fs::perms::all, ec);
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

// --- failing reads -------------------------------------------------------------------

// Read calls that fail as a failing disk or a dropped share does, after some good data.
ssize_t ReadThenIoError(int fd, void* buf, std::size_t n)
{
    if (lseek(fd, 0, SEEK_CUR) > 0) {
        errno = EIO;
        return -1;
    }
    return ::read(fd, buf, std::min<std::size_t>(n, 10));
}
ssize_t ReadInterrupted(int fd, void* buf, std::size_t n)
{
    // Every other call is interrupted before it reads anything.
    static thread_local bool interrupt = false;
    interrupt = !interrupt;
    if (interrupt) {
        errno = EINTR;
        return -1;
    }
    return ::read(fd, buf, std::min<std::size_t>(n, 7));
}
ssize_t ReadOutOfMemory(int, void*, std::size_t) { throw std::bad_alloc(); }

TEST_F(FileSafety, AFailingReadIsReportedNotThrown)
{
    const fs::path f = dir_ / "culvert.csv";
    Put(f, Example);
    std::string bytes = "before";
    struct Case { const char* name; pm::FileCalls calls; bool ok; pm::ReadProblem why; };
    pm::FileCalls ioError, interrupted, outOfMemory;
    ioError.read = ReadThenIoError;
    interrupted.read = ReadInterrupted;
    outOfMemory.read = ReadOutOfMemory;
    const Case cases[] = {{"system", {}, true, pm::ReadProblem::None},
                          {"interrupted", interrupted, true, pm::ReadProblem::None},
                          {"i/o error", ioError, false, pm::ReadProblem::ReadError},
                          {"out of memory", outOfMemory, false, pm::ReadProblem::OutOfMemory}};
    for (const auto& c : cases) {
        bytes = "before";
        pm::ReadProblem why = pm::ReadProblem::Missing;
        EXPECT_EQ(pm::ReadWholeFile(f.string(), bytes, pm::MaxProjectFileBytes, c.calls, &why), c.ok) << c.name;
        EXPECT_EQ(bytes, c.ok ? std::string(Example) : "before") << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }

    // A file whose read the system refuses: the project and the settings reads report it.
    pm::Project p;
    pm::LoadProjectFile(p, "/proc/self/mem");
    EXPECT_EQ(p.InputErrorCount, 1);
    EXPECT_EQ(p.InputErrorMessage, "Error reading from the selected file");
    EXPECT_EQ(pm::ReadProfileString("/proc/self/mem", "Files", "File1", "def"), "def");
    EXPECT_FALSE(pm::WriteProfileString("/proc/self/mem", "Files", "File1", "x"));
}

// --- size limits -----------------------------------------------------------------------

TEST_F(FileSafety, FilesAboveTheLimitAreRefusedBeforeReading)
{
    const std::string base = Example;
    // Padded with blank lines, which a reader ignores after the last line.
    const std::size_t lines = (pm::MaxProjectFileBytes - base.size()) / 2;
    std::string atLimit = base + std::string(2 * lines, '\n');
    atLimit.resize(pm::MaxProjectFileBytes, '\n');
    struct Case { std::string bytes; off_t sparseSize; int errors; };
    const Case cases[] = {
        {atLimit, 0, 0},
        {atLimit + "\n", 0, 1},
        {base, static_cast<off_t>(pm::MaxProjectFileBytes) + 1, 1},
        {base, off_t{2} << 30, 1},  // 2 GB, nearly all hole
    };
    const fs::path f = dir_ / "big.csv";
    for (const auto& c : cases) {
        if (c.sparseSize > 0)
            PutSparse(f, c.bytes, c.sparseSize);
        else
            Put(f, c.bytes);
        pm::Project p;
        pm::LoadProjectFile(p, f.string());
        EXPECT_EQ(p.InputErrorCount, c.errors) << fs::file_size(f);
        if (c.errors) {
            EXPECT_EQ(p.InputErrorMessage, "Error reading from the selected file");
        }
    }

    // A settings file of 20 MB reads as empty and is kept as it is.
    const fs::path ini = dir_ / "pontemrk.ini";
    const std::string settings = "[Files]\nFile1=/p/a.csv\n";
    PutSparse(ini, settings, off_t{20} << 20);
    EXPECT_EQ(pm::ReadProfileString(ini.string(), "Files", "File1", ""), "");
    EXPECT_FALSE(pm::WriteProfileString(ini.string(), "Files", "File1", "/p/b.csv"));
    EXPECT_EQ(fs::file_size(ini), std::uintmax_t{20} << 20);
    std::ifstream in(ini, std::ios::binary);
    std::string head(settings.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    EXPECT_EQ(head, settings);
    // At the limit it reads.
    PutSparse(ini, settings, static_cast<off_t>(pm::MaxSettingsFileBytes));
    EXPECT_EQ(pm::ReadProfileString(ini.string(), "Files", "File1", ""), "/p/a.csv");
}

// --- reals --------------------------------------------------------------------------------

TEST(FileReals, EveryFiniteValueWrittenReadsBack)
{
    const double max = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    std::vector<double> values = {max, -max, std::nextafter(max, 0.0), 1.797693134862315e308,
                                  1.7976931348623149e308, 1.79769313486231e308,
                                  std::numeric_limits<double>::min(), -std::numeric_limits<double>::min(),
                                  tiny, -tiny, 3 * tiny, std::nextafter(DBL_MIN, 0.0), 0.1, -0.013,
                                  123456789.123456789, 9.999999999999999e22, 9.9999999999999995e14};
    for (int e = -323; e <= 308; ++e) values.push_back(std::pow(10.0, e));
    for (double x = 1e-300; x < 1e300; x *= 12345.678) values.push_back(-x);
    for (double v : values) {
        pm::Project p = Parse(Example);
        p.UsInvertElev = v;
        const std::string text = pm::ProjectFileText(p);
        const pm::Project back = Parse(text);
        ASSERT_EQ(back.InputErrorCount, 0) << v << ' ' << text.substr(0, 60);
        const double r = back.UsInvertElev;
        // A subnormal is also rounded to its own coarser grid.
        EXPECT_LE(std::fabs(r - v), 1e-14 * std::fabs(v) + (std::fabs(v) < DBL_MIN ? tiny : 0)) << v;
        if (std::fabs(v) <= 3 * tiny) {
            EXPECT_EQ(r, v) << v;
        }
        EXPECT_EQ(pm::ProjectFileText(back), text) << v;
    }
    // The largest values keep 15 digits, dropping the last one only where it would overflow.
    pm::Project p = Parse(Example);
    p.UsInvertElev = max;
    EXPECT_EQ(pm::ProjectFileText(p).substr(6, 21), "1.79769313486231E+308");
    p.UsInvertElev = 1.79769313486231e308;
    EXPECT_EQ(pm::ProjectFileText(p).substr(6, 21), "1.79769313486231E+308");
    p.UsInvertElev = 1.7976931348623e308;
    EXPECT_EQ(pm::ProjectFileText(p).substr(6, 20), "1.7976931348623E+308");
}

// --- saves -----------------------------------------------------------------------------------

ssize_t WriteNothing(int, const void*, std::size_t) { return 0; }
ssize_t WriteHalfThenFail(int fd, const void* buf, std::size_t n)
{
    if (lseek(fd, 0, SEEK_CUR) > 0) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, buf, std::max<std::size_t>(n / 2, 1));
}

TEST_F(FileSafety, AWriteThatFailsOrStallsLeavesTheOldFile)
{
    const fs::path f = dir_ / "culvert.csv";
    struct Case { const char* name; ssize_t (*write)(int, const void*, std::size_t); };
    const Case cases[] = {{"write returns 0", WriteNothing}, {"write fails", WriteHalfThenFail}};
    for (const auto& c : cases) {
        Put(f, "keep me");
        pm::FileCalls calls;
        calls.write = c.write;
        EXPECT_FALSE(pm::WriteFileAtomically(f.string(), Example, calls)) << c.name;
        EXPECT_EQ(Bytes(f), "keep me") << c.name;
        EXPECT_EQ(Entries(dir_), 1u) << c.name;
    }
}

// The descriptors flushed during a save, and whether each was a folder.
thread_local std::vector<bool>* Flushed = nullptr;
int RecordFsync(int fd)
{
    struct stat st {};
    if (Flushed && fstat(fd, &st) == 0) Flushed->push_back(S_ISDIR(st.st_mode));
    return ::fsync(fd);
}

TEST_F(FileSafety, ASaveFlushesTheFileThenTheFolder)
{
    std::vector<bool> flushed;
    Flushed = &flushed;
    pm::FileCalls calls;
    calls.fsync = RecordFsync;
    ASSERT_TRUE(pm::WriteFileAtomically((dir_ / "a.csv").string(), Example, calls));
    Flushed = nullptr;
    EXPECT_EQ(flushed, (std::vector<bool>{false, true}));
    EXPECT_EQ(Bytes(dir_ / "a.csv"), Example);
}

TEST_F(FileSafety, NamesUpToTheLongestAllowedSave)
{
    for (std::size_t len : {200u, 245u, 250u, 255u}) {
        const fs::path f = dir_ / (std::string(len - 4, 'n') + ".csv");
        ASSERT_TRUE(pm::SaveProjectFile(Parse(Example), f.string())) << len;
        EXPECT_EQ(Bytes(f), Example) << len;
        ASSERT_TRUE(pm::SaveProjectFile(Parse(Example), f.string())) << len;  // replacing it too
        fs::remove(f);
    }
    EXPECT_EQ(Entries(dir_), 0u);
    EXPECT_FALSE(pm::SaveProjectFile(Parse(Example), (dir_ / std::string(256, 'n')).string()));
    EXPECT_EQ(Entries(dir_), 0u);
}

// Runs body in a forked child and returns what it reports (empty when all went well);
// "signal N" when the child was killed.
std::string InChild(const std::function<std::string()>& body)
{
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string r;
        try {
            r = body();
        } catch (...) {
            r = "exception";
        }
        (void)!write(fds[1], r.data(), r.size());
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buf[256];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return out + "signal " + std::to_string(WTERMSIG(status));
    return out;
}

TEST_F(FileSafety, AFileSizeLimitFailsTheSaveAndRemovesTheTemporaryFile)
{
    const fs::path f = dir_ / "culvert.csv";
    Put(f, "keep me");
    const std::string big(64 * 1024, 'x');
    const std::string r = InChild([&] {
        const rlimit lim{16 * 1024, 16 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) return std::string("no limit");
        if (pm::WriteFileAtomically(f.string(), big)) return std::string("saved beyond the limit");
        // The thread takes the signal again as before.
        sigset_t mask;
        pthread_sigmask(SIG_SETMASK, nullptr, &mask);
        if (sigismember(&mask, SIGXFSZ)) return std::string("signal left blocked");
        return std::string();
    });
    EXPECT_EQ(r, "");
    EXPECT_EQ(Bytes(f), "keep me");
    EXPECT_EQ(Entries(dir_), 1u);
}

// --- files written piece by piece -----------------------------------------------------------

// The path keeps its old content until the commit; one never committed leaves no trace; of two
// written at once, the last commit wins whole.
TEST_F(FileSafety, AReplacingFileAppearsWholeAtItsCommit)
{
    const fs::path f = dir_ / "results.jsonl";
    Put(f, "old results\n");
    {
        pm::ReplacingFile out;
        ASSERT_TRUE(out.Open(f.string()));
        ASSERT_TRUE(out.Write("line 1\n"));
        ASSERT_TRUE(out.Write("line 2\n"));
        EXPECT_EQ(Bytes(f), "old results\n");
        EXPECT_EQ(Entries(dir_), 2u);
        ASSERT_TRUE(out.Commit());
    }
    EXPECT_EQ(Bytes(f), "line 1\nline 2\n");
    EXPECT_EQ(Entries(dir_), 1u);
    {
        pm::ReplacingFile dropped;
        ASSERT_TRUE(dropped.Open(f.string()));
        ASSERT_TRUE(dropped.Write("half"));
    }
    EXPECT_EQ(Bytes(f), "line 1\nline 2\n");
    EXPECT_EQ(Entries(dir_), 1u);

    pm::ReplacingFile first, second;
    ASSERT_TRUE(first.Open(f.string()));
    ASSERT_TRUE(second.Open(f.string()));
    for (int k = 0; k < 1000; ++k) {
        ASSERT_TRUE(first.Write("first\n"));
        ASSERT_TRUE(second.Write("second\n"));
    }
    ASSERT_TRUE(first.Commit());
    ASSERT_TRUE(second.Commit());
    std::string expected;
    for (int k = 0; k < 1000; ++k) expected += "second\n";
    EXPECT_EQ(Bytes(f), expected);
    EXPECT_EQ(Entries(dir_), 1u);

    // A new file, and paths that cannot be replaced.
    const fs::path fresh = dir_ / "new.csv";
    pm::ReplacingFile made;
    ASSERT_TRUE(made.Open(fresh.string()));
    ASSERT_TRUE(made.Write("x") && made.Commit());
    EXPECT_EQ(Bytes(fresh), "x");
    for (const fs::path& bad : {dir_, dir_ / "no-folder" / "r.csv"}) {
        pm::ReplacingFile r;
        EXPECT_FALSE(r.Open(bad.string())) << bad;
        EXPECT_NE(r.Error(), 0) << bad;
    }
    EXPECT_EQ(Entries(dir_), 2u);
}

TEST_F(FileSafety, AReplacingFileThatFailsIsRemoved)
{
    const fs::path f = dir_ / "results.csv";
    Put(f, "keep me");
    pm::FileCalls calls;
    calls.write = WriteHalfThenFail;
    pm::ReplacingFile out(calls);
    ASSERT_TRUE(out.Open(f.string()));
    EXPECT_FALSE(out.Write(std::string(1000, 'x')));
    EXPECT_EQ(out.Error(), ENOSPC);
    EXPECT_FALSE(out.Write("more"));
    EXPECT_FALSE(out.Commit());
    EXPECT_EQ(Bytes(f), "keep me");
    EXPECT_EQ(Entries(dir_), 1u);

    // Beyond the file-size limit: the write fails, the program goes on.
    const std::string r = InChild([&] {
        const rlimit lim{16 * 1024, 16 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) return std::string("no limit");
        pm::ReplacingFile big;
        if (!big.Open(f.string())) return std::string("not opened");
        for (int k = 0; k < 64; ++k)
            if (!big.Write(std::string(1024, 'x'))) return big.Error() == EFBIG ? std::string() : std::string("errno");
        return std::string("wrote beyond the limit");
    });
    EXPECT_EQ(r, "");
    EXPECT_EQ(Bytes(f), "keep me");
    EXPECT_EQ(Entries(dir_), 1u);
}

// Permission cases run as a user without rights of its own: as root, a forked child
// that has become "nobody".
class Permissions : public FileSafety {
protected:
    void SetUp() override
    {
        FileSafety::SetUp();
        if (geteuid() == 0) {
            const passwd* pw = getpwnam("nobody");
            if (!pw) GTEST_SKIP() << "running as root and there is no user \"nobody\" to drop to";
            uid_ = pw->pw_uid;
            gid_ = pw->pw_gid;
            // The child must reach the folder.
            for (fs::path p = dir_; p != p.root_path(); p = p.parent_path()) {
                struct stat st {};
                if (stat(p.c_str(), &st) == 0 && !(st.st_mode & S_IXOTH))
                    GTEST_SKIP() << "user \"nobody\" cannot reach " << p;
            }
        }
    }
    // Makes path owned by the user the body runs as.
    void Own(const fs::path& p) const
    {
        if (geteuid() == 0) {
            ASSERT_EQ(chown(p.c_str(), uid_, gid_), 0);
        }
    }
    std::string AsUser(const std::function<std::string()>& body) const
    {
        if (geteuid() != 0) return body();
        return InChild([&] {
            if (setgid(gid_) != 0 || setuid(uid_) != 0) return std::string("cannot drop to nobody");
            return body();
        });
    }
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

TEST_F(Permissions, AReadOnlyFileIsNotReplaced)
{
    const fs::path f = dir_ / "protected.csv";
    Put(f, "keep me");
    Own(dir_);
    Own(f);
    fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string r = AsUser([&] {
        return pm::SaveProjectFile(Parse(Example), f.string()) ? std::string("replaced") : std::string();
    });
    EXPECT_EQ(r, "");
    EXPECT_EQ(Bytes(f), "keep me");
    EXPECT_EQ(Entries(dir_), 1u);
}

// A file the user may not read says so; as a project file, it is a failed read.
TEST_F(Permissions, AFileTheUserMayNotReadIsRefused)
{
    const fs::path f = dir_ / "secret.csv";
    Put(f, Example);
    Own(dir_);
    Own(f);
    fs::permissions(f, fs::perms::owner_write);
    const std::string r = AsUser([&] {
        std::string bytes;
        pm::ReadProblem why = pm::ReadProblem::None;
        if (pm::ReadWholeFile(f.string(), bytes, pm::MaxProjectFileBytes, {}, &why)) return std::string("read");
        return why == pm::ReadProblem::Refused ? std::string() : std::string("another reason");
    });
    EXPECT_EQ(r, "");
}

TEST_F(Permissions, AWritableFileInAClosedFolderIsWrittenInPlace)
{
    const fs::path folder = dir_ / "closed";
    fs::create_directories(folder);
    const fs::path f = folder / "culvert.csv";
    Own(dir_);
    Own(folder);
    struct Case { const char* name; std::string old; ssize_t (*write)(int, const void*, std::size_t); bool ok; };
    const Case cases[] = {
        {"longer", "short", ::write, true},
        {"shorter", std::string(500, 'o'), ::write, true},
        {"failing write", std::string(500, 'o'), WriteHalfThenFail, false},
    };
    for (const auto& c : cases) {
        fs::permissions(folder, fs::perms::all);
        Put(f, c.old);
        Own(f);
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        const std::string r = AsUser([&] {
            pm::FileCalls calls;
            calls.write = c.write;
            const bool ok = pm::WriteFileAtomically(f.string(), Example, calls);
            return ok == c.ok ? std::string() : std::string(ok ? "saved" : "not saved");
        });
        EXPECT_EQ(r, "") << c.name;
        EXPECT_EQ(Bytes(f), c.ok ? std::string(Example) : c.old) << c.name;
        EXPECT_EQ(Entries(folder), 1u) << c.name;
    }
    // A new file cannot be made there at all.
    const std::string r = AsUser([&] {
        return pm::SaveProjectFile(Parse(Example), (folder / "new.csv").string()) ? std::string("saved")
                                                                                   : std::string();
    });
    EXPECT_EQ(r, "");
    EXPECT_EQ(Entries(folder), 1u);
}

}  // namespace
