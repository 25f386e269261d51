#include "atomic_write.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <vector>

namespace pm {

// Blocks SIGXFSZ in this thread while a file is written, so that a write beyond the
// file-size limit fails with EFBIG instead of ending the program; the signal that
// write raised is taken off again before the old mask comes back.
class FileSizeSignalBlock {
public:
    FileSizeSignalBlock()
    {
        sigemptyset(&set_);
        sigaddset(&set_, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &set_, &old_);
        sigset_t pending;
        sigemptyset(&pending);
        wasPending_ = sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
    }
    ~FileSizeSignalBlock()
    {
        if (!wasPending_) {
            const timespec none{};
            while (sigtimedwait(&set_, nullptr, &none) == SIGXFSZ) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    FileSizeSignalBlock(const FileSizeSignalBlock&) = delete;
    FileSizeSignalBlock& operator=(const FileSizeSignalBlock&) = delete;

private:
    sigset_t set_{};
    sigset_t old_{};
    bool wasPending_ = false;
};

namespace {

// Largest file rewritten in place; its old content is held in memory to be put back.
constexpr std::size_t MaxInPlaceBytes = 16 << 20;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now; false when the system reports an error (a delayed write failure).
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return close(fd) == 0;
    }

private:
    int fd_;
};

// Writes every byte; a write that fails or keeps writing nothing is a failure.
bool WriteAll(int fd, const char* p, std::size_t left, const FileCalls& calls)
{
    while (left > 0) {
        const ssize_t n = calls.write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return file.substr(0, slash);
}

// A folder's entries reach the disk; a file system that cannot flush folders is no failure.
bool FlushFolder(const std::string& folder, const FileCalls& calls)
{
    Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return false;
    if (calls.fsync(dir.get()) != 0 && errno != EINVAL && errno != ENOTSUP) return false;
    return true;
}

// Rewrites the existing file at target with bytes, for a folder where no new file can
// be made. Space for a longer content is taken first; if the write still fails, the
// old content is written back.
bool RewriteInPlace(const std::string& target, const std::string& bytes, const FileCalls& calls)
{
    std::string old;
    if (!ReadWholeFile(target, old, MaxInPlaceBytes, calls)) return false;
    Descriptor fd(open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) return false;
    struct stat st {};
    if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;

    bool ok = true;
    if (bytes.size() > old.size()) {
        const auto extra = static_cast<off_t>(bytes.size() - old.size());
        if (fallocate(fd.get(), 0, static_cast<off_t>(old.size()), extra) != 0 && errno != EOPNOTSUPP)
            ok = false;
    }
    ok = ok && lseek(fd.get(), 0, SEEK_SET) == 0 && WriteAll(fd.get(), bytes.data(), bytes.size(), calls) &&
         ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0 && calls.fsync(fd.get()) == 0;
    if (!ok) {
        if (lseek(fd.get(), 0, SEEK_SET) == 0 && WriteAll(fd.get(), old.data(), old.size(), calls))
            (void)ftruncate(fd.get(), static_cast<off_t>(old.size()));
        (void)calls.fsync(fd.get());
        return false;
    }
    return fd.Close();
}

}  // namespace

ReplacingFile::ReplacingFile(const FileCalls& calls) : calls_(calls) {}

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Fail()
{
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
    Discard();
    return false;
}

void ReplacingFile::Discard()
{
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
}

bool ReplacingFile::Open(const std::string& path)
{
    Discard();
    error_ = 0;
    existed_ = false;
    if (path.empty()) {
        errno = ENOENT;
        return Fail();
    }
    target_ = path;
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            char resolved[PATH_MAX];
            if (realpath(path.c_str(), resolved) == nullptr || stat(resolved, &st) != 0) return Fail();
            target_ = resolved;
        }
        if (!S_ISREG(st.st_mode)) {
            errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
            return Fail();
        }
        existed_ = true;
        mode_ = st.st_mode & 07777;
        // The folder's permission would let the rename replace a file the user made
        // read-only: ask the file itself.
        if (faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return Fail();
    } else if (errno != ENOENT) {
        return Fail();
    }

    if (!noSignal_) noSignal_ = std::make_unique<FileSizeSignalBlock>();
    const std::string folder = FolderOf(target_);
    // A short name, so that a target whose own name is near the longest allowed still saves.
    const std::string pattern = (folder == "/" ? std::string() : folder) + "/.pm-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = mkstemp(name.data());
    if (fd_ < 0) return Fail();
    temporary_ = name.data();
    // Keep the permissions of the file being replaced; a new file gets those the umask leaves.
    mode_t mode = static_cast<mode_t>(mode_);
    if (!existed_) {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(fd_, mode) != 0) return Fail();
    return true;
}

bool ReplacingFile::Write(std::string_view bytes)
{
    if (fd_ < 0) return false;
    if (!WriteAll(fd_, bytes.data(), bytes.size(), calls_)) return Fail();
    return true;
}

bool ReplacingFile::Commit()
{
    if (fd_ < 0) return false;
    if (calls_.fsync(fd_) != 0) return Fail();
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0 || rename(temporary_.c_str(), target_.c_str()) != 0) return Fail();
    temporary_.clear();
    if (!FlushFolder(FolderOf(target_), calls_)) {
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, const FileCalls& calls)
{
    const FileSizeSignalBlock noSignal;
    ReplacingFile file(calls);
    if (file.Open(path)) return file.Write(bytes) && file.Commit();
    // Only the folder refuses a new file: an existing writable file is rewritten in place.
    if (file.Existed() && (file.Error() == EACCES || file.Error() == EPERM)) {
        struct stat st {};
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved) != nullptr && stat(resolved, &st) == 0 && S_ISREG(st.st_mode) &&
            faccessat(AT_FDCWD, resolved, W_OK, AT_EACCESS) == 0)
            return RewriteInPlace(resolved, bytes, calls);
    }
    return false;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes, const FileCalls& calls,
                   ReadProblem* why)
{
    ReadProblem problem = ReadProblem::None;
    auto fail = [&](ReadProblem p) {
        problem = p;
        return false;
    };
    auto done = [&](bool ok) {
        if (why) *why = problem;
        return ok;
    };
    try {
        // Not blocking on open: a pipe or a device is refused below, never waited for.
        Descriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        if (fd.get() < 0)
            return done(fail(errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG ? ReadProblem::Missing
                             : errno == EACCES || errno == EPERM ? ReadProblem::Refused
                                                                 : ReadProblem::ReadError));
        struct stat st {};
        // Only regular files: a device or a pipe could block or never end.
        if (fstat(fd.get(), &st) != 0) return done(fail(ReadProblem::ReadError));
        if (!S_ISREG(st.st_mode)) return done(fail(S_ISDIR(st.st_mode) ? ReadProblem::Folder : ReadProblem::NotRegular));
        if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes) return done(fail(ReadProblem::TooBig));

        // Read to the end, whatever the size said (files of /proc show 0), and no further
        // than one byte beyond the limit.
        std::string buf(std::min<std::size_t>(static_cast<std::size_t>(st.st_size) + 1, maxBytes + 1), '\0');
        std::size_t used = 0;
        for (;;) {
            if (used == buf.size()) {
                if (used > maxBytes) return done(fail(ReadProblem::TooBig));
                buf.resize(std::min(std::max<std::size_t>(2 * used, 4096), maxBytes + 1));
            }
            const ssize_t n = calls.read(fd.get(), buf.data() + used, buf.size() - used);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return done(fail(ReadProblem::ReadError));
            if (n == 0) break;
            used += static_cast<std::size_t>(n);
        }
        if (used > maxBytes) return done(fail(ReadProblem::TooBig));
        buf.resize(used);
        bytes = std::move(buf);
        return done(true);
    } catch (const std::bad_alloc&) {
        return done(fail(ReadProblem::OutOfMemory));
    }
}

}  // namespace pm
