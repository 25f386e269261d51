#include "inventory_rows.h"

#include "csv.h"
#include "inventory.h"

namespace pm {

namespace {

class CsvRows : public InventoryRows {
public:
    explicit CsvRows(CsvReader& reader) : reader_(reader) {}

    bool Next(std::vector<std::string>& cells, std::string& error) override
    {
        if (!reader_.Next(cells, error)) return false;
        DecodeInventoryCells(cells);
        return true;
    }
    long Line() const override { return reader_.RecordLine(); }
    std::string Failure() const override { return reader_.Failure(); }

private:
    CsvReader& reader_;
};

}  // namespace

std::unique_ptr<InventoryRows> CsvInventoryRows(CsvReader& reader)
{
    return std::make_unique<CsvRows>(reader);
}

}  // namespace pm
