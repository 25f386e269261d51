// Blocks of cells pasted from a spreadsheet into the forms' tables, and copied out of them.
#include <gtest/gtest.h>

#include "table_block.h"

namespace pm {
namespace {

TEST(TableBlock, ReadsTheRowsAndCellsSpreadsheetsWrite)
{
    struct Case {
        const char* name;
        std::string text;
        TableBlock block;
    };
    const Case cases[] = {
        {"two columns, CR LF, a final line end", "0\t1.5\r\n0.5\t1.75\r\n", {{"0", "1.5"}, {"0.5", "1.75"}}},
        {"LF and blanks around the cells", " 0 \t 2\n1\t3", {{"0", "2"}, {"1", "3"}}},
        {"CR alone", "1\t2\r3\t4\r", {{"1", "2"}, {"3", "4"}}},
        {"one column", "0.1\r\n0.2\r\n", {{"0.1"}, {"0.2"}}},
        {"an empty cell and an empty row", "1\t\r\n\r\n2\t5", {{"1", ""}, {""}, {"2", "5"}}},
        {"one cell", "12.5", {{"12.5"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseTableBlock(c.text), c.block) << c.name;
    EXPECT_TRUE(IsTableBlock("1\t2"));
    EXPECT_TRUE(IsTableBlock("1\n2"));
    EXPECT_FALSE(IsTableBlock("12.5"));
    EXPECT_FALSE(IsTableBlock("12.5\r\n"));  // one cell copied with its line end
}

TEST(TableBlock, WritesTheRowsInUseAsTabbedLines)
{
    EXPECT_EQ(TableBlockText({{"0", "1.5"}, {"0.5", ""}, {"", ""}, {"", ""}}), "0\t1.5\r\n0.5\t\r\n");
    EXPECT_EQ(TableBlockText({{"", ""}}), "");
    const TableBlock b{{"0", "1"}, {"2", "3"}};
    EXPECT_EQ(ParseTableBlock(TableBlockText(b)), b);
}

}  // namespace
}  // namespace pm
