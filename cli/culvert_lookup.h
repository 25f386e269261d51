#pragma once

// Barrel materials and end treatments as surveys record them, looked up to Manning's n, the
// entrance loss coefficient and the inlet type of the inlet catalogue (for inventory rows that
// give words in place of the numbers; a row's own numbers and inlet code win).

#include <string>
#include <string_view>

namespace pm {

enum class Material { Concrete, CorrugatedMetal, StructuralPlate, Plastic, CorrugatedPlastic, Masonry };
enum class EndTreatment { Projecting, Headwall, Wingwalls, Mitered, EndSection, Beveled };

// The material or end treatment a word names (without regard to case or blanks around it);
// false when the table holds no such word.
bool MaterialOfWord(std::string_view word, Material& material);
bool EndTreatmentOfWord(std::string_view word, EndTreatment& treatment);

// The words of every material and end treatment, for messages and the help.
std::string MaterialWords();
std::string EndTreatmentWords();
// The name of a material as messages write it ("corrugated metal").
std::string_view MaterialName(Material material);

// Manning's n of a barrel of the material; shape 1 round .. 5 user (a box of concrete takes
// the value of concrete boxes).
double ManningNOf(Material material, int shapeCode);

// The entrance loss coefficient and the inlet type (empty: none of the catalogue fits, the
// method's own rating then serves) of an end treatment of a barrel of the material and shape;
// false when the table has no row for them.
bool EntranceOf(Material material, EndTreatment treatment, int shapeCode, double& ke, std::string& inlet);

}  // namespace pm
