#include "project_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <new>

#include "atomic_write.h"
#include "culvert_walk.h"
#include "messages.h"
#include "numbers.h"
#include "project_block.h"
#include "text_encoding.h"
#include "variants.h"

namespace pm {

namespace {


// The fields of a project file in their order, one call of io per field and io.EndLine()
// at every line end. Alternatives follow the shape code, tailwater method and channel shape
// just handled. The writer (P = const Project) and the reader (P = Project) both walk it.
// Codes and counts go through io.Code / io.Count, which may refuse a value read; a count
// returns the number of rows that follow it.
template <class P, class IO>
bool WalkProjectFields(P& prj, IO& io)
{
    if (!io.Text(prj.ProjectDescription) || !io.Code(prj.ShapeCode, 1, 5)) return false;
    io.EndLine();

    if (!WalkCulvertFields(prj, io)) return false;

    if (!io.Code(prj.TailwaterMethod, 1, 2)) return false;
    const int discharges = io.Count(prj.DischargeCount, MaxDischarges);
    if (discharges < 0) return false;
    io.EndLine();

    if (prj.TailwaterMethod == 1) {
        for (int i = 1; i <= discharges; ++i) {
            if (!io.Real(prj.Discharge[i])) return false;
            io.EndLine();
        }
        if (!io.Code(prj.ChannelShape, 1, 3) || !io.Real(prj.ChannelBedElev) ||
            !io.Real(prj.ChannelSlope) || !io.Real(prj.ChannelManningN))
            return false;
        io.EndLine();
        switch (prj.ChannelShape) {
        case 1:
            if (!io.Real(prj.ChannelBedWidth)) return false;
            io.EndLine();
            break;
        case 2:
            if (!io.Real(prj.ChannelBedWidth) || !io.Real(prj.ChannelSideSlope)) return false;
            io.EndLine();
            break;
        case 3: {
            const int rows = io.Count(prj.ChannelUserPairCount, MaxTableRows);
            if (rows < 0) return false;
            io.EndLine();
            for (int i = 1; i <= rows; ++i) {
                if (!io.Real(prj.ChannelUserDepth[i]) || !io.Real(prj.ChannelUserTopWidth[i])) return false;
                io.EndLine();
            }
            break;
        }
        default:
            break;
        }
    } else if (prj.TailwaterMethod == 2) {
        for (int i = 1; i <= discharges; ++i) {
            if (!io.Real(prj.Discharge[i]) || !io.Real(prj.TailwaterElev[i])) return false;
            io.EndLine();
        }
    }
    return true;
}

}  // namespace

// A real in the file: up to 15 significant digits, no trailing zeros, no point on a whole
// value, positional from 1E-15 to 1E+15 and an exponent beyond. Every text reads back.
std::string FileReal(double v)
{
    if (v == 0 || !std::isfinite(v)) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    std::string s(buf, r.ptr);  // [-]d.dddddddddddddde[+-]xx
    const bool negative = s[0] == '-';
    const std::size_t epos = s.find('e');
    const int exponent = std::atoi(s.c_str() + epos + 1);
    std::string digits;
    for (std::size_t k = negative ? 1 : 0; k < epos; ++k)
        if (s[k] != '.') digits += s[k];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // Next to the largest double the rounded digits would overflow on reading: the last
    // digit drops by one, so that every value written reads back.
    if (!ConvertNumber(digits.substr(0, 1) + "." + digits.substr(1) + "E" + std::to_string(exponent))) {
        --digits.back();
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    }

    std::string out = negative ? "-" : "";
    if (exponent > 15 || exponent < -15) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        out += std::to_string(std::abs(exponent));
        return out;
    }
    const int n = static_cast<int>(digits.size());
    if (exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= n) {
        out += digits + std::string(static_cast<std::size_t>(exponent + 1 - n), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
               digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return out;
}

// Description bytes: Windows-1252 when every character has a byte there and those bytes
// could not be taken for UTF-8 on reading, else UTF-8. A double quote is doubled.
std::string FileText(const std::string& text)
{
    std::string bytes;
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii || !Utf8ToCp1252(text, bytes) || IsValidUtf8(bytes)) bytes = text;
    std::string out = "\"";
    for (char c : bytes) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

namespace {

class FieldWriter {
public:
    std::string out;

    bool Text(const std::string& s) { return Put(FileText(s)); }
    bool Code(const int& v, int, int) { return Put(std::to_string(v)); }
    int Count(const int& v, int max)
    {
        const int rows = std::clamp(v, 0, max);
        Put(std::to_string(rows));
        return rows;
    }
    bool Real(const double& v) { return Put(FileReal(v)); }
    void EndLine()
    {
        out += "\r\n";
        first_ = true;
    }

private:
    bool Put(const std::string& field)
    {
        if (!first_) out += ',';
        out += field;
        first_ = false;
        return true;
    }
    bool first_ = true;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

class FieldReader {
public:
    explicit FieldReader(std::string_view text) : s_(text) {}

    bool Text(std::string& v)
    {
        if (pos_ >= s_.size()) return false;
        while (pos_ < s_.size() && IsBlank(s_[pos_])) ++pos_;
        if (pos_ < s_.size() && s_[pos_] == '"') {
            std::string t;
            std::size_t i = pos_ + 1;
            for (;;) {
                if (i >= s_.size()) return false;  // no closing quote
                if (s_[i] == '"') {
                    if (i + 1 < s_.size() && s_[i + 1] == '"') {
                        t += '"';
                        i += 2;
                        continue;
                    }
                    break;
                }
                t += s_[i++];
            }
            pos_ = i + 1;
            RawField();  // whatever follows the closing quote up to the field's end
            v = t;
            return true;
        }
        v = std::string(RawField());
        return true;
    }

    bool Code(int& v, int lo, int hi)
    {
        long long n = 0;
        if (!Integer(n) || n < lo || n > hi) return false;
        v = static_cast<int>(n);
        return true;
    }

    int Count(int& v, int max)
    {
        long long n = 0;
        if (!Integer(n) || n < 0 || n > max) return -1;
        v = static_cast<int>(n);
        return v;
    }

    bool Real(double& v)
    {
        if (pos_ >= s_.size()) return false;
        auto x = ConvertNumber(RawField());
        if (!x) return false;
        v = *x;
        return true;
    }

    void EndLine() {}  // line ends and commas both end a field

    // The text after the fields read so far, and the file line where it begins.
    std::string_view Rest() const { return s_.substr(pos_); }
    int RestLine() const
    {
        int line = 1;
        for (std::size_t i = 0; i < pos_; ++i)
            if (s_[i] == '\n' || (s_[i] == '\r' && (i + 1 >= s_.size() || s_[i + 1] != '\n'))) ++line;
        return line;
    }

private:
    // Text up to the next comma or line end; the delimiter is consumed.
    std::string_view RawField()
    {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != ',' && s_[pos_] != '\r' && s_[pos_] != '\n') ++pos_;
        std::string_view f = s_.substr(start, pos_ - start);
        if (pos_ < s_.size()) {
            if (s_[pos_] == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n') ++pos_;
            ++pos_;
        }
        return f;
    }

    bool Integer(long long& n)
    {
        if (pos_ >= s_.size()) return false;
        std::string_view f = RawField();
        while (!f.empty() && IsBlank(f.front())) f.remove_prefix(1);
        while (!f.empty() && IsBlank(f.back())) f.remove_suffix(1);
        bool negative = false;
        if (!f.empty() && f.front() == '-') {
            negative = true;
            f.remove_prefix(1);
        }
        if (f.empty() || f.size() > 9) return false;  // beyond any code or count
        n = 0;
        for (char c : f) {
            if (c < '0' || c > '9') return false;
            n = n * 10 + (c - '0');
        }
        if (negative) n = -n;
        return true;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

}  // namespace

std::string ProjectFileText(const Project& prj)
{
    // the plain lines hold the first variant
    if (prj.CurrentVariant != 1) return ProjectFileText(FirstVariantInFields(prj));
    FieldWriter w;
    WalkProjectFields(prj, w);
    return w.out + ProjectBlockText(prj);
}

bool SaveProjectFile(const Project& prj, const std::string& path)
{
    return WriteFileAtomically(path, ProjectFileText(prj));
}

FileRead ParseProjectFileText(Project& prj, const std::string& bytes)
{
    prj.InputErrorCount = 0;
    std::string_view raw = bytes;
    if (raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
    const std::string text = IsValidUtf8(raw) ? std::string(raw) : Cp1252ToUtf8(raw);

    FieldReader r(text);
    bool ok = WalkProjectFields(prj, r);
    if (ok) TakeUserSectionRise(prj);
    if (!ok) {
        prj.InputErrorCount = 1;
        prj.InputErrorMessage = FileReadErrorMessage;
        return FileRead::Failed;
    }
    // The line break that ended the last field was read with it: the rest starts a line.
    std::string message;
    if (!ReadProjectBlock(prj, r.Rest(), r.RestLine(), message)) {
        prj.InputErrorCount = 1;
        prj.InputErrorMessage = message;
        return FileRead::BlockFailed;
    }
    return FileRead::Ok;
}

FileRead LoadProjectFile(Project& prj, const std::string& path, ReadProblem* why)
{
    ReadProblem problem = ReadProblem::None;
    try {
        std::string bytes;
        if (ReadWholeFile(path, bytes, MaxProjectFileBytes, {}, &problem)) {
            if (why) *why = ReadProblem::None;
            return ParseProjectFileText(prj, bytes);
        }
    } catch (const std::bad_alloc&) {
        // Out of memory: reported as any other failed read.
        problem = ReadProblem::OutOfMemory;
    }
    if (why) *why = problem;
    prj.InputErrorCount = 1;
    prj.InputErrorMessage = FileReadErrorMessage;
    return FileRead::Failed;
}

std::string FileReadMessage(ReadProblem why)
{
    const char* reason = nullptr;
    switch (why) {
    case ReadProblem::None: return FileReadErrorMessage;
    case ReadProblem::Missing: reason = FileMissingReason; break;
    case ReadProblem::Folder: reason = FileIsFolderReason; break;
    case ReadProblem::NotRegular: reason = FileNotRegularReason; break;
    case ReadProblem::TooBig: reason = FileTooBigReason; break;
    case ReadProblem::Refused: reason = FileRefusedReason; break;
    case ReadProblem::ReadError: reason = FileReadFailedReason; break;
    case ReadProblem::OutOfMemory: reason = FileOutOfMemoryReason; break;
    }
    return std::string(FileReadErrorMessage) + " (" + reason + ")";
}

}  // namespace pm
