#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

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

std::string LibraryReal17(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17);
    return std::string(buf, r.ptr);
}

// The text of the standard library's 17-digit general form, value for value: at the ends
// of the fixed form, across every power of ten, at exact ties, and over random doubles
// and random short decimals of the magnitudes results take.
TEST(AppendReal17, WritesWhatTheLibraryWrites)
{
    std::vector<double> values = {0.1, 0.5, 1.2, 2.5, 3, 100.36 - 100.3, 1.0 / 3, -2.5e-7, 1e20, 0.0, -0.0,
                                  5e-324, std::numeric_limits<double>::max(), -std::numeric_limits<double>::min(),
                                  1000000000000000.25, 1000000000000000.75, 999999999999999.875, 4503599627370495.5,
                                  9007199254740993.0, 99999999999999984.0, 99999999999999992.0, 0.00010000000000000001,
                                  0.000099999999999999991, 123456789.125, 0.30000000000000004, 1e16, 1e17 - 8};
    for (int e = -6; e <= 18; ++e) {
        const double p = std::pow(10.0, e);
        for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 2 * p), 5 * p, 9.5 * p})
            for (double s : {v, -v}) values.push_back(s);
    }
    std::mt19937_64 rng(1207);
    for (int i = 0; i < 200000; ++i) {
        // Any bit pattern with a decimal exponent from -8 to 20.
        std::uint64_t bits = rng();
        const std::uint64_t exponent = 996 + rng() % 98;  // 2^-27 .. 2^70
        bits = (bits & 0x800FFFFFFFFFFFFFull) | (exponent << 52);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
        // Short decimals, as inputs and rounded results are.
        values.push_back(static_cast<double>(static_cast<std::int64_t>(rng() % 2000000) - 1000000) /
                         std::pow(10.0, static_cast<double>(rng() % 9)));
    }
    int differences = 0;
    for (double v : values) {
        std::string got;
        pm::AppendReal17(got, v);
        if (got != LibraryReal17(v) && ++differences <= 20) ADD_FAILURE() << LibraryReal17(v) << " written as " << got;
    }
    EXPECT_EQ(differences, 0);
    std::string joined = "x=";
    pm::AppendReal17(joined, 0.25);
    EXPECT_EQ(joined, "x=0.25");  // appended to what is there
}

}  // namespace
