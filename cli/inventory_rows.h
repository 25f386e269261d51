#pragma once

// The rows of an inventory as a batch takes them, whatever holds them: a CSV text, a GeoJSON
// file, a GeoPackage layer or a table that a program hands over. Each source gives the
// header once and then the cells of every row in the order of that header.

#include <memory>
#include <string>
#include <vector>

namespace pm {

class CsvReader;

class InventoryRows {
public:
    virtual ~InventoryRows() = default;
    // The cells of the next row, as UTF-8; false after the last, or when the source stops
    // before its end (Failure() says why). Sets error (and returns true) when the row
    // cannot be read; the batch reports it as that row's failure.
    virtual bool Next(std::vector<std::string>& cells, std::string& error) = 0;
    // The line where the row last given begins; 0 for a source without lines.
    virtual long Line() const { return 0; }
    // Why the source stopped before its end; empty at its end.
    virtual std::string Failure() const { return {}; }
};

// The records of a CSV text after its header line (read by the caller from the same reader),
// each decoded as DecodeInventoryCells decodes it.
std::unique_ptr<InventoryRows> CsvInventoryRows(CsvReader& reader);

}  // namespace pm
