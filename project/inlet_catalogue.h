#pragma once

#include <span>
#include <string_view>

namespace pm {

// One inlet type of the inlet-control regression equations: the published constants of
// its unsubmerged form (1 or 2: K, M) and of the submerged form (c, Y), and whether the
// inlet is mitered to the slope (slope term +0.7 S instead of -0.5 S).
struct InletType {
    std::string_view Code;         // stable: stored in project files
    int ShapeCode;                 // culvert shape it fits, 1 Round .. 4 Box
    std::string_view Description;  // as the lists show it
    int Form;                      // unsubmerged form, 1 or 2
    double K, M, c, Y;
    bool Mitered;
    std::string_view Chart;        // chart and scale of the publication
};

// Every inlet type in catalogue order (by shape, then as published).
std::span<const InletType> InletCatalogue();

// The inlet type of a code, or nullptr.
const InletType* FindInletType(std::string_view code);

// The constants of the inlet type of a code for the barrel they are applied to: for an
// ellipse (shape 2) taller than wide the vertical-ellipse row of that code (HDS-5 chart 30
// in place of chart 29), else the row of the catalogue; nullptr for an unknown code.
const InletType* InletTypeFor(std::string_view code, int shapeCode, double rise, double span);

}  // namespace pm
