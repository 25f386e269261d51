#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numbers.h"

namespace {

TEST(ConvertNumber, ReadsDecimalText)
{
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"1.2", 1.2},       {".013", 0.013},     {"1.", 1.0},          {"-0.5", -0.5},
        {"+3", 3.0},        {"  101.5  ", 101.5}, {"\t7\t", 7.0},       {"1e3", 1000.0},
        {"2.5E-2", 0.025},  {"-1.5e+2", -150.0}, {" .013", 0.013},     {"0", 0.0},
        {"00012", 12.0},    {"1e-999", 0.0},     {"123456789012345", 123456789012345.0},
    };
    for (const auto& c : cases) {
        auto v = pm::ConvertNumber(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.value) << c.text;
    }
}

TEST(ConvertNumber, RejectsEverythingElse)
{
    const char* bad[] = {"", "   ", "abc", "1.2.3", "1,5", "1e", "1e+", "e5", ".", "-", "+.",
                         "1 2", "--1", "1e999", "-1e999", "nan", "inf", "-inf", "infinity",
                         "0x10", "1d3", "1.5m", "12,"};
    for (const char* t : bad) EXPECT_FALSE(pm::ConvertNumber(t).has_value()) << '"' << t << '"';
}

TEST(GeneralText, ShowsTheFormText)
{
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {0.013, " .013"}, {-0.5, "-.5"},     {-2.5, "-2.5"},       {100, " 100"},
        {0, " 0"},        {-0.0, " 0"},      {101.5, " 101.5"},    {1.0 / 3, " .333333333333333"},
        {2.0 / 3, " .666666666666667"},      {-123.456, "-123.456"}, {1e-4, " .0001"},
        {123456789012345.0, " 123456789012345"}, {1e15, " 1E+15"}, {1e20, " 1E+20"},
        {1.5e-5, " 1.5E-05"},                {-2e-7, "-2E-07"},    {0.1 + 0.2, " .3"},
        {std::numeric_limits<double>::max(), " 1.79769313486231E+308"},
    };
    for (const auto& c : cases) EXPECT_EQ(pm::GeneralText(c.value), c.text) << c.value;
}

TEST(GeneralText, ReadsBackToTheValueItShows)
{
    const double values[] = {0.013, 1.0 / 3, -2.0 / 3, 101.5, 1e-4, 9.87654321e-9,
                             1e20, -3.25e17, 123456.789012345678, 5e-324,
                             std::numeric_limits<double>::max(), 0.1 + 0.2, 1e15 - 1};
    for (double v : values) {
        const std::string t = pm::GeneralText(v);
        auto back = pm::ConvertNumber(t);
        ASSERT_TRUE(back.has_value()) << t;
        // What is shown is the value to 15 significant digits.
        EXPECT_EQ(pm::GeneralText(*back), t);
        EXPECT_NEAR(*back, v, std::fabs(v) * 1e-14) << t;
    }
}

TEST(FixedText, RoundsToTheDecimals)
{
    struct Case { double value; int decimals; const char* text; };
    const Case cases[] = {
        {1.23456, 3, "1.235"},  {0.5, 1, "0.5"},        {0.04, 1, "0.0"},
        {-1.25, 1, "-1.3"},     {0.125, 2, "0.13"},     {2.5, 0, "3"},
        {-0.0001, 3, "0.000"},  {-0.0, 2, "0.00"},      {-0.0006, 3, "-0.001"},
        {12.3, 5, "12.30000"},  {0.000125, 5, "0.00013"}, {1234567.891, 2, "1234567.89"},
        {1.005, 2, "1.00"},   {0.00001, 5, "0.00001"}, {-7, 4, "-7.0000"},
    };
    // 1.005 is held as slightly below that value and rounds down.
    for (const auto& c : cases)
        EXPECT_EQ(pm::FixedText(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

}  // namespace
