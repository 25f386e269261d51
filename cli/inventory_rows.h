#pragma once

// The rows of an inventory as a batch takes them, whatever holds them: a CSV text, a GeoJSON
// file, a GeoPackage layer or a table that a program hands over. Each source gives the
// header once and then the cells of every row in the order of that header.

#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace pm {

class InventoryRows {
public:
    virtual ~InventoryRows() = default;
    // The cells of the next row; false after the last. Sets error (and returns true) when
    // the row cannot be read; the batch reports it as that row's failure.
    virtual bool Next(std::vector<std::string>& cells, std::string& error) = 0;
};

// The records of a CSV text after its header line (read by the caller), as CsvReader reads them.
std::unique_ptr<InventoryRows> CsvInventoryRows(std::istream& in);

}  // namespace pm
