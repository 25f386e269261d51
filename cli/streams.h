#pragma once

// Streams over file descriptors for the input and output of the command line, whose failures
// are never taken for an end or for success.

#include <functional>
#include <streambuf>
#include <string_view>

#include <sys/types.h>

#include "atomic_write.h"

namespace pm {

// Reads a descriptor through FileCalls. A read that fails ends the stream with its badbit set
// (never taken for the end of the text); Error() then holds the errno. Positioned, it reads
// with pread from an offset and leaves the descriptor's own position alone (for a second
// pass over a regular file).
class FdReadBuf : public std::streambuf {
public:
    explicit FdReadBuf(int fd, const FileCalls& calls = {});
    FdReadBuf(int fd, off_t offset, const FileCalls& calls = {});
    int Error() const { return error_; }

protected:
    int_type underflow() override;

private:
    int fd_;
    bool positioned_ = false;
    off_t offset_ = 0;
    FileCalls calls_;
    int error_ = 0;
    char buf_[1 << 16];
};

// Writes through a sink function, in pieces of up to 64 KiB (or line by line, for a terminal).
// A sink that fails sets the stream's badbit; nothing more is handed to it after that.
class SinkWriteBuf : public std::streambuf {
public:
    using Sink = std::function<bool(std::string_view bytes)>;
    explicit SinkWriteBuf(Sink sink, bool byLine = false);
    ~SinkWriteBuf() override = default;
    bool Failed() const { return failed_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
    bool Drain();
    Sink sink_;
    bool byLine_;
    bool failed_ = false;
    char buf_[1 << 16];
};

// Writes every byte to fd through calls; false, with error set to the errno, when a write
// fails or keeps writing nothing.
bool WriteToFd(int fd, std::string_view bytes, int& error, const FileCalls& calls = {});

}  // namespace pm
