#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <sys/types.h>
#include <unistd.h>

namespace pm {

// The system calls through which the file layer moves data; tests substitute failing ones.
struct FileCalls {
    ssize_t (*read)(int fd, void* buf, std::size_t n) = ::read;
    ssize_t (*write)(int fd, const void* buf, std::size_t n) = ::write;
    int (*fsync)(int fd) = ::fsync;
};

// Largest project file read: a project is under 2 KB, so this leaves room for any
// description and for data added later while refusing anything that is plainly no project.
constexpr std::size_t MaxProjectFileBytes = 1 << 20;
// Largest settings file read: four paths and the print options take a few kilobytes.
constexpr std::size_t MaxSettingsFileBytes = 1 << 20;

class FileSizeSignalBlock;

// A file written from start to end and put in place whole, for output too long to hold in
// memory: the bytes go to a temporary file in the folder of path (a symbolic link at path is
// followed), and Commit flushes it to disk, renames it over path and flushes the folder.
// Until then path keeps its old content, or stays absent; a file never committed (a failed
// write, an object destroyed first) is removed. Of two written at once to one path, the
// last commit wins whole. A write beyond the file-size limit fails instead of ending the
// program; the object is used by one thread, the one that made it.
class ReplacingFile {
public:
    explicit ReplacingFile(const FileCalls& calls = {});
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Makes the temporary file; false when path is not a regular file the user may write or
    // no file can be made in its folder.
    bool Open(const std::string& path);
    // Appends bytes; false once any write has failed.
    bool Write(std::string_view bytes);
    // Puts the file in place; false (the temporary file removed, path as it was) on failure,
    // or when the folder cannot be flushed after the rename (the new file then in place).
    bool Commit();
    // The errno of the first failure, 0 while none.
    int Error() const { return error_; }
    // The path's file existed when opened (its permissions are kept).
    bool Existed() const { return existed_; }
    // The temporary file while it is written; empty before Open and after Commit.
    const std::string& TemporaryPath() const { return temporary_; }

private:
    bool Fail();
    void Discard();

    FileCalls calls_;
    std::unique_ptr<FileSizeSignalBlock> noSignal_;
    int fd_ = -1;
    std::string target_, temporary_;
    bool existed_ = false;
    unsigned mode_ = 0;
    int error_ = 0;
};

// Replaces the file at path with bytes: writes a temporary file in the same folder,
// flushes it to disk, renames it over path and flushes the folder. A file at path that
// the user may not write is never replaced. When only the folder refuses the temporary
// file, an existing writable file is rewritten in place (its old content is put back if
// that write fails). On failure path is left as it was, the temporary file is removed
// and the result is false; a folder that cannot be flushed after the rename is reported
// as a failure too, with the new file in place. A symbolic link at path is followed, so the file it names
// is replaced. A write beyond the file-size limit fails instead of ending the program.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, const FileCalls& calls = {});

// Why a file could not be read.
enum class ReadProblem { None, Missing, Folder, NotRegular, TooBig, Refused, ReadError, OutOfMemory };

// The whole content of the regular file at path; false when it cannot be opened or
// read, is not a regular file, is larger than maxBytes, or memory runs out (why, when
// given, says which).
bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes,
                   const FileCalls& calls = {}, ReadProblem* why = nullptr);

}  // namespace pm
