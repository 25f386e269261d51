#pragma once

// Comma-separated text as spreadsheets and GIS programs read it: fields with commas, double
// quotes or line breaks are quoted, a quote inside one is doubled.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

// One field as written to a CSV file: quoted when it holds a comma, quote or line break.
std::string CsvField(const std::string& text);

// A text cell of a CSV output: a text that a spreadsheet would take for a formula (one that
// begins with =, +, -, @, a tab or a carriage return and is no number) gets a leading
// apostrophe, which spreadsheets show as text; other texts and every number stay as they are.
std::string CsvTextCell(const std::string& text);
// Whether CsvTextCell marks text.
bool CsvTextNeedsMark(std::string_view text);

// The fields joined by commas, each through CsvField, with a CRLF line end (a record of one
// empty field as "", so that it reads back).
std::string CsvLine(const std::vector<std::string>& fields);

// Where the cells of result rows go, a row at a time: CSV text, or typed columns (the Python
// module's data frame). Text cells come as they are (a CSV sink marks them).
class ResultCells {
public:
    virtual ~ResultCells() = default;
    virtual void Text(const std::string& text) = 0;
    virtual void Number(double v) = 0;       // not finite: an empty cell
    virtual void Integer(long long v) = 0;
    virtual void Empty(std::size_t cells) = 0;
    virtual void End() = 0;                  // the end of a row
};

// The cells of CSV lines, written as they come: numbers with 17 significant digits (empty
// when not finite), text cells quoted where they need it and marked as text where a
// spreadsheet would take them for a formula (see CsvTextCell).
class CsvRow final : public ResultCells {
public:
    explicit CsvRow(std::string& out) : out_(out) {}
    void Text(const std::string& text) override;
    // A text cell in quotes whatever it holds (the curve's text columns are written so).
    void QuotedText(std::string_view text);
    void Number(double v) override;
    void Integer(long long v) override;
    void Empty(std::size_t cells) override;
    void End() override
    {
        out_ += "\r\n";
        first_ = true;
    }

private:
    void Separate()
    {
        if (!first_) out_ += ',';
        first_ = false;
    }
    std::string& out_;
    bool first_ = true;
};

}  // namespace pm
