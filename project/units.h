#pragma once

// The units a project is entered and shown in. The engine, the project file and every
// stored value stay SI; a unit system only converts at the edges (the forms' texts, the
// captions, the messages that name a limit) and says how many decimals a value shows.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pm {

// What a value measures: it decides the unit, the conversion and the display precision.
enum class Dim {
    Elevation,  // m, ft
    Length,     // m, ft: lengths, rises, depths, widths, stations, freeboard, head loss
    Discharge,  // m3/s, ft3/s
    Velocity,   // m/s, ft/s
    Area,       // m2, ft2
    Slope,      // m/m, ft/ft: the same number in either system
    Ratio,      // no unit: Manning's n, loss coefficients, side slope (H:V), HW/rise, counts
    Text,       // names, flow types, marks
};
constexpr int DimCount = 8;

enum class UnitSystemId { SI, US };

// The unit of one dimension in one system.
struct DimUnit {
    double Factor;             // SI value of one shown unit (1 ft = 0.3048 m); 1 when nothing converts
    std::string_view Caption;  // as captions and headings write it ("m", "cms"); empty: no unit shown
    std::string_view Symbol;   // as column headers write it ("m", "m3/s"); empty: no unit
    int Decimals;              // fixed decimals of a result of this dimension
};

struct UnitSystem {
    UnitSystemId Id;
    std::string_view Word;        // "si", "us": the project-data block and the settings file
    std::string_view Name;        // "SI", "US customary"
    std::string_view LengthWord;  // "metres", "feet": the length unit in words
    std::array<DimUnit, DimCount> Units;  // by Dim

    constexpr const DimUnit& operator[](Dim d) const { return Units[static_cast<std::size_t>(d)]; }
};

// Exact by definition: the international foot of 1959 is 0.3048 m, so the square and the
// cubic foot are its powers (NIST Handbook 44, Appendix C).
constexpr double MetresPerFoot = 0.3048;
constexpr double SquareMetresPerSquareFoot = 0.09290304;
constexpr double CubicMetresPerCubicFoot = 0.028316846592;

// SI decimals are those the program has always shown: 1 mm, 1 l/s, 1 mm/s, 10 cm2.
inline constexpr UnitSystem SiUnits{UnitSystemId::SI, "si", "SI", "metres",
                                    {{{1, "m", "m", 3},
                                      {1, "m", "m", 3},
                                      {1, "cms", "m3/s", 3},
                                      {1, "m/s", "m/s", 3},
                                      {1, "sq.m", "m2", 3},
                                      {1, "m/m", "m/m", 5},
                                      {1, "", "", 3},
                                      {1, "", "", 0}}}};

// US decimals as plans and the design manuals give them: elevations and lengths to
// 0.01 ft (survey and plan practice; 3 mm, so 0.001 ft would promise more than any
// survey holds), discharges to 0.01 cfs (0.3 l/s: a small pipe carries 1 to 5 cfs, where
// 0.1 cfs would be a few per cent), velocities to 0.01 ft/s, areas to 0.01 ft2 (9 cm2, as
// fine as the SI 0.001 m2). Slopes and ratios show as in SI.
inline constexpr UnitSystem UsUnits{UnitSystemId::US, "us", "US customary", "feet",
                                    {{{MetresPerFoot, "ft", "ft", 2},
                                      {MetresPerFoot, "ft", "ft", 2},
                                      {CubicMetresPerCubicFoot, "cfs", "ft3/s", 2},
                                      {MetresPerFoot, "ft/s", "ft/s", 2},
                                      {SquareMetresPerSquareFoot, "sq.ft", "ft2", 2},
                                      {1, "ft/ft", "ft/ft", 5},
                                      {1, "", "", 3},
                                      {1, "", "", 0}}}};

const UnitSystem& UnitsOf(UnitSystemId id);

// The system of a word as UnitSystem::Word spells it ("si", "us"), or nullopt.
std::optional<UnitSystemId> UnitSystemOfWord(std::string_view word);

// An SI value as the system shows it. A converted value is rounded to 12 significant
// digits: the file keeps 15, and a value typed in feet ("12.35") becomes a metre value
// with up to four more digits, so the last digits of the way back are noise of the file's
// rounding. Values typed with up to 12 significant digits show back as typed. SI values
// pass unchanged.
double ToShown(double si, Dim d, const UnitSystem& u);

// A value as typed in the system, in SI. A converted value is rounded to the 15
// significant digits that the project file keeps, so that a project calculates the same
// before it is saved as after it is opened again. SI values pass unchanged.
double ToSi(double shown, Dim d, const UnitSystem& u);

// A caption with the unit of the dimension in brackets: "Bed &Width" -> "Bed &Width (ft)";
// the caption alone for a dimension that shows no unit.
std::string WithUnit(std::string_view caption, Dim d, const UnitSystem& u);

// An SI limit as an input message names it, in the system's unit at its display
// precision without trailing zeros: 50 m -> "50 m", "164.04 ft".
std::string LimitText(double si, Dim d, const UnitSystem& u);

}  // namespace pm
