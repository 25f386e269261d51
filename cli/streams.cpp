#include "streams.h"

#include <cerrno>
#include <algorithm>
#include <ios>

#include <unistd.h>

namespace pm {

FdReadBuf::FdReadBuf(int fd, const FileCalls& calls) : fd_(fd), calls_(calls) {}

FdReadBuf::FdReadBuf(int fd, off_t offset, const FileCalls& calls)
    : fd_(fd), positioned_(true), offset_(offset), calls_(calls)
{
}

FdReadBuf::int_type FdReadBuf::underflow()
{
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (error_ != 0) throw std::ios_base::failure("read error");
    for (;;) {
        const ssize_t n = positioned_ ? pread(fd_, buf_, sizeof buf_, offset_) : calls_.read(fd_, buf_, sizeof buf_);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The stream that called sets its badbit: the text was cut, it did not end.
            error_ = errno != 0 ? errno : EIO;
            throw std::ios_base::failure("read error");
        }
        if (n == 0) return traits_type::eof();
        offset_ += n;
        setg(buf_, buf_, buf_ + n);
        return traits_type::to_int_type(*gptr());
    }
}

SinkWriteBuf::SinkWriteBuf(Sink sink, bool byLine) : sink_(std::move(sink)), byLine_(byLine)
{
    setp(buf_, buf_ + sizeof buf_);
}

bool SinkWriteBuf::Drain()
{
    const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(buf_, buf_ + sizeof buf_);
    if (failed_) return false;
    if (!pending.empty() && !sink_(pending)) failed_ = true;
    return !failed_;
}

SinkWriteBuf::int_type SinkWriteBuf::overflow(int_type c)
{
    if (!Drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int SinkWriteBuf::sync() { return Drain() ? 0 : -1; }

std::streamsize SinkWriteBuf::xsputn(const char* s, std::streamsize n)
{
    std::streamsize done = 0;
    while (done < n) {
        if (pptr() == epptr() && !Drain()) return done;
        const std::streamsize room = std::min<std::streamsize>(epptr() - pptr(), n - done);
        traits_type::copy(pptr(), s + done, static_cast<std::size_t>(room));
        pbump(static_cast<int>(room));
        done += room;
    }
    if (byLine_ && traits_type::find(s, static_cast<std::size_t>(n), '\n') != nullptr && !Drain()) return 0;
    return done;
}

bool WriteToFd(int fd, std::string_view bytes, int& error, const FileCalls& calls)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = calls.write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 && errno != 0 ? errno : EIO;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace pm
