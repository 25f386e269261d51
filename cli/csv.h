#pragma once

// Comma-separated text as spreadsheets and GIS programs write it, read a record at a time
// (csv_text.h writes it).

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "csv_text.h"

namespace pm {

// Longest record read: a row of an inventory is a few hundred bytes, a project file at most
// 1 MiB; anything longer is no inventory (a device read by mistake, say).
constexpr std::size_t MaxCsvRecordBytes = 1 << 20;

// Reads one record at a time from a stream: quoted fields may hold commas, doubled quotes
// and line breaks; records end with LF, CR LF or CR alone; a UTF-8 byte-order mark before the
// first record is skipped.
class CsvReader {
public:
    explicit CsvReader(std::istream& in) : in_(in) {}

    // The next record's fields; false at the end of the text, or when reading stops before it
    // (Failure() then says why: a read error, a record longer than MaxCsvRecordBytes). A line
    // holding nothing is skipped. A record that is no proper CSV comes back (true) with error
    // set, naming the line where the fault begins: a quote inside a field that does not start
    // with one, text after a closing quote, or a quoted field not closed before the end of the
    // text (or within MaxCsvRecordBytes); in that last case the record ends with the line
    // where the quote began, and reading goes on with the next line, so that one stray quote
    // costs one row.
    bool Next(std::vector<std::string>& fields, std::string& error);

    // The line (from 1) where the last record returned began, and the last line read so far.
    long RecordLine() const { return recordLine_; }
    long Line() const { return line_; }
    // Why reading stopped before the end of the text; empty at its end.
    const std::string& Failure() const { return failure_; }

private:
    int Get();
    int Peek();

    std::istream& in_;
    bool started_ = false;
    std::string pending_;       // bytes given back after a quote that was not closed
    std::size_t pendingAt_ = 0;
    std::string raw_;           // bytes of the record being read
    std::size_t quoteCut_ = 0;  // in raw_: the end of the line where the open quote began (0: none)
    bool inQuotes_ = false;
    long line_ = 1;
    long recordLine_ = 0;
    std::string failure_;
};

}  // namespace pm
