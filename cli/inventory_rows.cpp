#include "inventory_rows.h"

#include "csv.h"

namespace pm {

namespace {

class CsvRows : public InventoryRows {
public:
    explicit CsvRows(std::istream& in) : reader_(in) {}
    bool Next(std::vector<std::string>& cells, std::string& error) override { return reader_.Next(cells, error); }

private:
    CsvReader reader_;
};

}  // namespace

std::unique_ptr<InventoryRows> CsvInventoryRows(std::istream& in)
{
    return std::make_unique<CsvRows>(in);
}

}  // namespace pm
