/*
 * Pins down how values move between the SI numbers a project stores and the US or SI numbers a
 * user types and reads. Table tests compare converted values with exact texts, and a round-trip
 * test sends thousands of typed numbers through ToSi, the project file text and ToShown, and
 * expects the typed number back. Captions, limit texts and the words that name a unit system are
 * checked last. The tests share the Converted list and TypedValues, and keep no state between
 * them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "numbers.h"
#include "project_file.h"
#include "units.h"

namespace {

using pm::Dim;
using pm::SiUnits;
using pm::UsUnits;

// The dimensions whose numbers differ between the two systems. Slope and Ratio are left out
// because they are unit-free and pass through unscaled in both.
constexpr Dim Converted[] = {Dim::Elevation, Dim::Length, Dim::Discharge, Dim::Velocity, Dim::Area};

// Values typed in US units become the SI values of the exact definitions (1 ft = 0.3048 m):
// the SI text is the decimal product, digit for digit.
TEST(Units, UsEntriesConvertByTheExactDefinitions)
{
    struct Case { Dim dim; const char* typed; const char* si; };
    // Discharge scales by the cube of 0.3048 and area by its square, so 1 gives .028316846592 and
    // .09290304. The expected texts follow GeneralText: no zero before the point, and a leading
    // space where a negative number has its sign.
    const Case cases[] = {
        {Dim::Elevation, "1", " .3048"},
        {Dim::Elevation, "328.1", " 100.00488"},
        {Dim::Length, "12.35", " 3.76428"},
        {Dim::Length, "-0.5", "-.1524"},
        {Dim::Discharge, "1", " .028316846592"},
        {Dim::Discharge, "100", " 2.8316846592"},
        {Dim::Discharge, "125.5", " 3.553764247296"},
        {Dim::Velocity, "10", " 3.048"},
        {Dim::Area, "1", " .09290304"},
        {Dim::Area, "7.07", " .6568244928"},
        {Dim::Slope, "0.0125", " .0125"},
        {Dim::Ratio, "0.013", " .013"},
    };
    for (const Case& c : cases) {
        const double typed = *pm::ConvertNumber(c.typed);
        EXPECT_EQ(pm::GeneralText(pm::ToSi(typed, c.dim, UsUnits)), c.si) << c.typed;
    }
}

// An engineer's check of the factors and of the display precision together; SI keeps the
// decimals it always had.
TEST(Units, ValuesShowInEachSystemAtItsPrecision)
{
    struct Case { const pm::UnitSystem& units; Dim dim; double si; const char* shown; };
    const Case cases[] = {
        {UsUnits, Dim::Elevation, 100, "328.08"},   {UsUnits, Dim::Length, 1, "3.28"},
        {UsUnits, Dim::Discharge, 1, "35.31"},      {UsUnits, Dim::Discharge, 0.05, "1.77"},
        {UsUnits, Dim::Velocity, 2.5, "8.20"},      {UsUnits, Dim::Area, 1, "10.76"},
        {UsUnits, Dim::Slope, 0.012345, "0.01235"}, {UsUnits, Dim::Ratio, 0.8766, "0.877"},
        {SiUnits, Dim::Elevation, 100.12345, "100.123"}, {SiUnits, Dim::Length, 1.23456, "1.235"},
        {SiUnits, Dim::Discharge, 1.23456, "1.235"},     {SiUnits, Dim::Velocity, 2.34567, "2.346"},
        {SiUnits, Dim::Area, 0.98765, "0.988"},          {SiUnits, Dim::Slope, 0.012345, "0.01235"},
        {SiUnits, Dim::Ratio, 0.8766, "0.877"},
    };
    // The stored SI value is converted first and rounded after, with the decimals of that
    // dimension in that system: 1 m2 is 10.7639 ft2 and shows as 10.76.
    for (const Case& c : cases)
        EXPECT_EQ(pm::FixedText(pm::ToShown(c.si, c.dim, c.units), c.units[c.dim].Decimals), c.shown)
            << c.units.Name << ' ' << c.si;
}

// SI values pass untouched, to the last bit: SI projects keep every byte they had.
TEST(Units, SiPassesEveryValueUnchanged)
{
    // Values such as 0.1 + 0.2 need more than 15 digits, so a conversion that multiplied or
    // rounded on the SI path would change their last bits and fail the exact comparison.
    const double awkward[] = {0.1 + 0.2, 1.0 / 3.0, 123.456789012345678, -2.5e-7, 6.02e23, 0};
    for (Dim d : Converted)
        for (double v : awkward) {
            EXPECT_EQ(pm::ToSi(v, d, SiUnits), v);
            EXPECT_EQ(pm::ToShown(v, d, SiUnits), v);
        }
    // Unit-free values pass untouched in US units too.
    for (double v : awkward) {
        EXPECT_EQ(pm::ToSi(v, Dim::Ratio, UsUnits), v);
        EXPECT_EQ(pm::ToShown(v, Dim::Slope, UsUnits), v);
    }
}

// Typed texts of up to 12 significant digits, spread over the magnitudes a culvert has.
std::vector<std::string> TypedValues()
{
    std::vector<std::string> out = {"12.35", "0.1", "0.3", "101.355", "1234.56", "99999.99", "0.007",
                                    "5280", "328.0839895", "1.00000000001", "999.999999999", "0.333333333333"};
    // A fixed seed gives the same 4000 texts on every run, so a failure can be repeated. The
    // unsigned 64-bit product wraps around by definition.
    std::uint64_t seed = 12345;
    for (int k = 0; k < 4000; ++k) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const int digits = 1 + static_cast<int>((seed >> 33) % 12);
        const int point = static_cast<int>((seed >> 20) % 9) - 3;  // digits before the point, -3..5
        std::string d;
        for (int i = 0; i < digits; ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            // The first digit is drawn from 1 to 9, so the digits drawn are all significant; the
            // later ones may be 0.
            d += static_cast<char>('0' + (i == 0 ? 1 + (seed >> 40) % 9 : (seed >> 40) % 10));
        }
        std::string t;
        // With digits 123, a point of -2 gives 0.00123, a point of 5 gives 12300 and a point of 1
        // gives 1.23.
        if (point <= 0)
            t = "0." + std::string(static_cast<std::size_t>(-point), '0') + d;
        else if (point >= digits)
            t = d + std::string(static_cast<std::size_t>(point - digits), '0');
        else
            t = d.substr(0, static_cast<std::size_t>(point)) + "." + d.substr(static_cast<std::size_t>(point));
        out.push_back(t);
    }
    return out;
}

// A value typed in US units, stored as SI in the 15-digit project file and read back, shows
// as it was typed; typed in again unchanged it stores the same file text.
TEST(Units, TypedUsValuesShowBackAsTypedAfterTheFile)
{
    for (Dim d : Converted) {
        int failures = 0;
        for (const std::string& text : TypedValues()) {
            const double typed = *pm::ConvertNumber(text);
            const double si = pm::ToSi(typed, d, UsUnits);
            const std::string file = pm::FileReal(si);
            const double read = *pm::ConvertNumber(file);
            // ToSi must already return a number that 15 digits can hold. The plain product for
            // 0.333333333333 ft is 0.1015999999998984 m, which has 16 digits and would come back
            // from the file changed.
            EXPECT_EQ(read, si) << "the stored value is the file's";
            const double shown = pm::ToShown(read, d, UsUnits);
            // Both sides go through GeneralText, so trailing zeros in the typed text do not count
            // as a difference.
            if (pm::GeneralText(shown) != pm::GeneralText(typed) ||
                pm::FileReal(pm::ToSi(shown, d, UsUnits)) != file) {
                ADD_FAILURE() << text << " shows as " << pm::GeneralText(shown) << " (dimension "
                              << static_cast<int>(d) << ")";
                // Leaves this dimension at its sixth failure; the next dimension still runs.
                if (++failures > 5) break;
            }
        }
    }
}

TEST(Units, CaptionsAndLimits)
{
    EXPECT_EQ(pm::WithUnit("Bed &Width", Dim::Length, SiUnits), "Bed &Width (m)");
    EXPECT_EQ(pm::WithUnit("Bed &Width", Dim::Length, UsUnits), "Bed &Width (ft)");
    EXPECT_EQ(pm::WithUnit("Discharge", Dim::Discharge, SiUnits), "Discharge (cms)");
    EXPECT_EQ(pm::WithUnit("Discharge", Dim::Discharge, UsUnits), "Discharge (cfs)");
    EXPECT_EQ(pm::WithUnit("Max. Outlet Velocity", Dim::Velocity, UsUnits), "Max. Outlet Velocity (ft/s)");
    EXPECT_EQ(pm::WithUnit("Max. HW/Rise", Dim::Ratio, UsUnits), "Max. HW/Rise");
    EXPECT_EQ(UsUnits[Dim::Discharge].Symbol, "ft3/s");
    EXPECT_EQ(UsUnits[Dim::Area].Symbol, "ft2");

    EXPECT_EQ(pm::LimitText(50, Dim::Length, SiUnits), "50 m");
    // 50 / 0.3048 is 164.0419..., cut to the two decimals of US lengths; the next line shows that
    // trailing zeros are dropped.
    EXPECT_EQ(pm::LimitText(50, Dim::Length, UsUnits), "164.04 ft");
    EXPECT_EQ(pm::LimitText(0.3048, Dim::Length, UsUnits), "1 ft");
    EXPECT_EQ(pm::LimitText(2.5, Dim::Velocity, SiUnits), "2.5 m/s");

    EXPECT_EQ(pm::UnitSystemOfWord("us"), pm::UnitSystemId::US);
    EXPECT_EQ(pm::UnitSystemOfWord("si"), pm::UnitSystemId::SI);
    EXPECT_EQ(pm::UnitSystemOfWord("US"), std::nullopt);
    // Compares addresses: UnitsOf must hand out the shared object itself, not a copy.
    EXPECT_EQ(&pm::UnitsOf(pm::UnitSystemId::US), &UsUnits);
}

}  // namespace
