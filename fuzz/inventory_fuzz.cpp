// Fuzz target of the inventory reader (libFuzzer): any bytes read as CSV records without a
// fault and to their end; every record that is proper CSV, written again, reads back to the
// same fields; every row that becomes a project gives a project file that reads back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "csv.h"
#include "inventory.h"
#include "project.h"
#include "project_file.h"

namespace {

[[noreturn]] void Broken(const char* what, const std::string& text)
{
    std::fprintf(stderr, "inventory fuzz: %s\n--- text ---\n%s\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream in(bytes);
    pm::CsvReader reader(in);
    std::vector<std::string> fields;
    std::string error;
    pm::InventoryLayout layout;
    bool header = false;
    long line = 0;
    std::size_t records = 0;
    while (reader.Next(fields, error)) {
        if (++records > size + 1) Broken("more records than bytes", bytes);
        if (reader.RecordLine() < line) Broken("the lines run backwards", bytes);
        line = reader.RecordLine();
        pm::DecodeInventoryCells(fields);
        if (error.empty()) {
            // After a byte-order mark, which the reader skips, so that one in a field stays.
            std::istringstream again("\xEF\xBB\xBF" + pm::CsvLine(fields));
            pm::CsvReader back(again);
            std::vector<std::string> read;
            std::string why;
            if (!back.Next(read, why) || !why.empty() || read != fields) Broken("a record written reads back as another", bytes);
        }
        if (!header) {
            std::string why;
            header = error.empty() && pm::ReadInventoryHeader(fields, layout, why);
            if (!header) return 0;
            continue;
        }
        pm::Project prj;
        std::string message;
        if (!error.empty() || !pm::ProjectFromInventoryRow(layout, fields, prj, message)) continue;
        const std::string text = pm::ProjectFileText(prj);
        pm::Project again;
        pm::ResetProject(again);
        if (pm::ParseProjectFileText(again, text) != pm::FileRead::Ok || pm::ProjectFileText(again) != text)
            Broken("the project of a row does not read back", text);
    }
    if (!reader.Failure().empty()) Broken("an in-memory text stopped before its end", bytes);
    return 0;
}
