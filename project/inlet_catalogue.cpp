#include "inlet_catalogue.h"

#include <array>

namespace pm {

namespace {

// Constants of the inlet-control design equations as printed in FHWA, Hydraulic Design of
// Highway Culverts, Hydraulic Design Series No. 5 (HDS-5), appendix tables of the
// inlet-control equation constants (chart and scale numbers as in that publication).
// The decimals are used as printed (M = 0.667 for 2/3).
constexpr std::array<InletType, 32> Catalogue{{
    // Circular concrete pipe (HDS-5 chart 1)
    {"RC-SQ-HW", 1, "Concrete pipe, square edge with headwall", 1, 0.0098, 2.0, 0.0398, 0.67, false, "1-1"},
    {"RC-GR-HW", 1, "Concrete pipe, groove end with headwall", 1, 0.0018, 2.0, 0.0292, 0.74, false, "1-2"},
    {"RC-GR-PR", 1, "Concrete pipe, groove end projecting", 1, 0.0045, 2.0, 0.0317, 0.69, false, "1-3"},
    // Circular corrugated metal pipe (HDS-5 chart 2)
    {"CM-HW", 1, "Corrugated metal pipe, headwall", 1, 0.0078, 2.0, 0.0379, 0.69, false, "2-1"},
    {"CM-MIT", 1, "Corrugated metal pipe, mitered to conform to slope", 1, 0.0210, 1.33, 0.0463, 0.75, true, "2-2"},
    {"CM-PR", 1, "Corrugated metal pipe, projecting", 1, 0.0340, 1.50, 0.0553, 0.54, false, "2-3"},
    // Circular pipe, beveled ring (HDS-5 chart 3)
    {"RND-BEV45", 1, "Circular pipe, beveled ring, 45 degree bevels", 1, 0.0018, 2.50, 0.0300, 0.74, false, "3-1"},
    {"RND-BEV34", 1, "Circular pipe, beveled ring, 33.7 degree bevels", 1, 0.0018, 2.50, 0.0243, 0.83, false, "3-2"},

    // Horizontal concrete ellipse (HDS-5 chart 29, Table 9); an ellipse taller than wide
    // takes the vertical-ellipse rows below under the same codes
    {"EL-SQ-HW", 2, "Concrete ellipse, square edge with headwall", 1, 0.0100, 2.0, 0.0398, 0.67, false, "29-1"},
    {"EL-GR-HW", 2, "Concrete ellipse, groove end with headwall", 1, 0.0018, 2.5, 0.0292, 0.74, false, "29-2"},
    {"EL-GR-PR", 2, "Concrete ellipse, groove end projecting", 1, 0.0045, 2.0, 0.0317, 0.69, false, "29-3"},

    // Corrugated metal arch on a flat floor (HDS-5 table rows of the corrugated metal arch,
    // the constants of chart 34). Projecting: the text of chart 34 scale 3 prints Y = 0.53,
    // the table 0.57; the table is taken.
    {"AR-CM-HW", 3, "Corrugated metal arch, 90 degree headwall", 1, 0.0083, 2.0, 0.0379, 0.69, false, "34-1"},
    {"AR-CM-MIT", 3, "Corrugated metal arch, mitered to conform to slope", 1, 0.0300, 1.0, 0.0463, 0.75, true, "34-2"},
    {"AR-CM-PR", 3, "Corrugated metal arch, projecting", 1, 0.0340, 1.5, 0.0496, 0.57, false, "34-3"},

    // Concrete box, headwall with wingwalls (HDS-5 chart 8)
    {"BOX-WW30-75", 4, "Box, 30 to 75 degree wingwall flares, square edge", 1, 0.026, 1.0, 0.0347, 0.81, false, "8-1"},
    {"BOX-WW90-15", 4, "Box, 90 degree headwall or 15 degree wingwall flares, square edge", 1, 0.061, 0.75, 0.0400, 0.80, false, "8-2"},
    {"BOX-WW0", 4, "Box, 0 degree wingwall flares (sides extended), square edge", 1, 0.061, 0.75, 0.0423, 0.82, false, "8-3"},
    // Concrete box, flared wingwalls with a beveled top edge (HDS-5 chart 9)
    {"BOX-WW45-TB", 4, "Box, 45 degree wingwall flares, top bevel d = 0.043D", 2, 0.510, 0.667, 0.0309, 0.80, false, "9-1"},
    {"BOX-WW18-TB", 4, "Box, 18 to 33.7 degree wingwall flares, top bevel d = 0.083D", 2, 0.486, 0.667, 0.0249, 0.83, false, "9-2"},
    // Concrete box, 90 degree headwall (HDS-5 chart 10)
    {"BOX-HW-CH", 4, "Box, 90 degree headwall, 3/4 in chamfers", 2, 0.515, 0.667, 0.0375, 0.79, false, "10-1"},
    {"BOX-HW-B45", 4, "Box, 90 degree headwall, 45 degree bevels", 2, 0.495, 0.667, 0.0314, 0.82, false, "10-2"},
    {"BOX-HW-B34", 4, "Box, 90 degree headwall, 33.7 degree bevels", 2, 0.486, 0.667, 0.0252, 0.865, false, "10-3"},
    // Concrete box, skewed headwall (HDS-5 chart 11)
    {"BOX-SK45-CH", 4, "Box, 45 degree skewed headwall, 3/4 in chamfers", 2, 0.545, 0.667, 0.04505, 0.73, false, "11-1"},
    {"BOX-SK30-CH", 4, "Box, 30 degree skewed headwall, 3/4 in chamfers", 2, 0.533, 0.667, 0.0425, 0.705, false, "11-2"},
    {"BOX-SK15-CH", 4, "Box, 15 degree skewed headwall, 3/4 in chamfers", 2, 0.522, 0.667, 0.0402, 0.68, false, "11-3"},
    {"BOX-SK10-45-B45", 4, "Box, 10 to 45 degree skewed headwall, 45 degree bevels", 2, 0.498, 0.667, 0.0327, 0.75, false, "11-4"},
    // Concrete box, non-offset flared wingwalls, 3/4 in chamfer at the top (HDS-5 chart 12)
    {"BOX-WW45-CH", 4, "Box, 45 degree non-offset wingwall flares, 3/4 in chamfers", 2, 0.497, 0.667, 0.0339, 0.803, false, "12-1"},
    {"BOX-WW18-CH", 4, "Box, 18.4 degree non-offset wingwall flares, 3/4 in chamfers", 2, 0.493, 0.667, 0.0361, 0.806, false, "12-2"},
    {"BOX-WW18-SK30", 4, "Box, 18.4 degree non-offset wingwall flares, 30 degree skewed barrel", 2, 0.495, 0.667, 0.0386, 0.71, false, "12-3"},
    // Concrete box, offset flared wingwalls with a beveled top edge (HDS-5 chart 13)
    {"BOX-WW45-OF", 4, "Box, 45 degree offset wingwall flares, beveled top edge", 2, 0.497, 0.667, 0.0302, 0.835, false, "13-1"},
    {"BOX-WW34-OF", 4, "Box, 33.7 degree offset wingwall flares, beveled top edge", 2, 0.495, 0.667, 0.0252, 0.881, false, "13-2"},
    {"BOX-WW18-OF", 4, "Box, 18.4 degree offset wingwall flares, beveled top edge", 2, 0.493, 0.667, 0.0227, 0.887, false, "13-3"},
}};

// Vertical concrete ellipse (HDS-5 2001, Table 9, chart 30): the square edge and the
// groove end with headwall as chart 29, the groove end projecting with K = 0.0095
// (chart 29: 0.0045).
constexpr std::array<InletType, 3> VerticalEllipse{{
    {"EL-SQ-HW", 2, "Concrete ellipse, square edge with headwall", 1, 0.0100, 2.0, 0.0398, 0.67, false, "30-1"},
    {"EL-GR-HW", 2, "Concrete ellipse, groove end with headwall", 1, 0.0018, 2.5, 0.0292, 0.74, false, "30-2"},
    {"EL-GR-PR", 2, "Concrete ellipse, groove end projecting", 1, 0.0095, 2.0, 0.0317, 0.69, false, "30-3"},
}};

}  // namespace

std::span<const InletType> InletCatalogue() { return Catalogue; }

const InletType* InletTypeFor(std::string_view code, int shapeCode, double rise, double span)
{
    if (shapeCode == 2 && rise > span)
        for (const InletType& t : VerticalEllipse)
            if (t.Code == code) return &t;
    return FindInletType(code);
}

const InletType* FindInletType(std::string_view code)
{
    for (const InletType& t : Catalogue)
        if (t.Code == code) return &t;
    return nullptr;
}

}  // namespace pm
