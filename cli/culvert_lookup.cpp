#include "culvert_lookup.h"

#include <cctype>

namespace pm {

namespace {

std::string Key(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    std::string out;
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct MaterialRow {
    Material Kind;
    std::string_view Name;
    std::string_view Words;   // separated by '|', the name first
    double PipeN, BoxN;       // Manning's n of pipes and arches, and of boxes
};

// Manning's n: the recommended design values of Caltrans, Highway Design Manual, Table 851.2
// ("Manning n value for alternative pipe materials"), each within the range of FHWA HDS-5,
// Hydraulic Design of Highway Culverts (3rd ed., 2012), Table B.1: precast concrete pipe
// 0.012, concrete box 0.013, corrugated metal with 2-2/3 x 1/2 in corrugations 0.025,
// structural plate with 6 x 2 in corrugations 0.035, plastic with a smooth interior (HDPE,
// PVC) 0.012 and with a corrugated interior 0.022. Stone masonry: cemented rubble, normal
// value 0.025 (V. T. Chow, Open-Channel Hydraulics, 1959, Table 5-6).
constexpr MaterialRow Materials[] = {
    {Material::Concrete, "concrete", "concrete|reinforced concrete|rcp|precast concrete|cast-in-place concrete", 0.012, 0.013},
    {Material::CorrugatedMetal, "corrugated metal",
     "corrugated metal|metal|cmp|steel|corrugated steel|galvanized steel|aluminum|aluminium|corrugated aluminum",
     0.025, 0.025},
    {Material::StructuralPlate, "structural plate", "structural plate|multi-plate|multiplate|structural plate steel", 0.035,
     0.035},
    {Material::Plastic, "plastic", "plastic|hdpe|pvc|polyethylene|polypropylene|smooth plastic|dual wall hdpe", 0.012, 0.012},
    {Material::CorrugatedPlastic, "corrugated plastic",
     "corrugated plastic|corrugated hdpe|single wall hdpe|corrugated polyethylene", 0.022, 0.022},
    {Material::Masonry, "masonry", "masonry|stone|rock|rock/stone|stone masonry", 0.025, 0.025},
};

struct TreatmentRow {
    EndTreatment Kind;
    std::string_view Words;
};

constexpr TreatmentRow Treatments[] = {
    {EndTreatment::Projecting, "projecting|projecting from fill"},
    {EndTreatment::Headwall, "headwall|headwall and wingwalls|headwall with wingwalls"},
    {EndTreatment::Wingwalls, "wingwalls|wingwall|flared wingwalls"},
    {EndTreatment::Mitered, "mitered|mitred|mitered to slope|mitered to conform to slope"},
    {EndTreatment::EndSection, "end section|flared end section|end section conforming to fill slope"},
    {EndTreatment::Beveled, "beveled|bevelled|beveled edge"},
};

template <class F>
bool AnyWord(std::string_view words, F match)
{
    for (;;) {
        const std::size_t bar = words.find('|');
        if (match(words.substr(0, bar))) return true;
        if (bar == std::string_view::npos) return false;
        words.remove_prefix(bar + 1);
    }
}

// Whether the barrel's wall is thick (concrete, masonry) or thin (metal, plastic).
bool ThickWall(Material m) { return m == Material::Concrete || m == Material::Masonry; }

struct EntranceRow {
    bool Thick;              // concrete or masonry; else metal or plastic
    int ShapeCode;           // 1 round .. 5 user
    EndTreatment Kind;
    double Ke;
    std::string_view Inlet;  // catalogue code, or empty
};

// Entrance loss coefficients of FHWA HDS-5 (2012), Table C.2 (outlet control, full or partly
// full): concrete pipe projecting from fill with a socket (groove) end 0.2, with a headwall
// (with or without wingwalls) and a square edge 0.5, mitered to the fill slope 0.7, an end
// section conforming to the fill slope 0.5, beveled edges 0.2; corrugated metal pipe or
// pipe-arch projecting 0.9, headwall 0.5, mitered 0.7, end section 0.5, beveled 0.2;
// concrete box with a headwall parallel to the embankment and square edges 0.5, wingwalls at
// 30 to 75 degrees and a square crown 0.4, wingwalls parallel to the barrel (its sides
// extended, as a box projecting from the fill is) 0.7, beveled edges 0.2. Plastic pipe takes
// the rows of corrugated metal pipe: its end is as thin. The table notes that end sections
// act as a headwall in inlet control too, so they take the headwall's inlet type. The inlet
// types are those of the catalogue for the same inlet (HDS-5 Appendix A); where none fits
// (a mitered concrete pipe, a thin-walled ellipse) the method's own rating serves.
constexpr EntranceRow Entrances[] = {
    {true, 1, EndTreatment::Projecting, 0.2, "RC-GR-PR"},
    {true, 1, EndTreatment::Headwall, 0.5, "RC-SQ-HW"},
    {true, 1, EndTreatment::Wingwalls, 0.5, "RC-SQ-HW"},
    {true, 1, EndTreatment::Mitered, 0.7, ""},
    {true, 1, EndTreatment::EndSection, 0.5, "RC-SQ-HW"},
    {true, 1, EndTreatment::Beveled, 0.2, "RND-BEV45"},
    {false, 1, EndTreatment::Projecting, 0.9, "CM-PR"},
    {false, 1, EndTreatment::Headwall, 0.5, "CM-HW"},
    {false, 1, EndTreatment::Wingwalls, 0.5, "CM-HW"},
    {false, 1, EndTreatment::Mitered, 0.7, "CM-MIT"},
    {false, 1, EndTreatment::EndSection, 0.5, "CM-HW"},
    {false, 1, EndTreatment::Beveled, 0.2, "RND-BEV45"},
    {true, 2, EndTreatment::Projecting, 0.2, "EL-GR-PR"},
    {true, 2, EndTreatment::Headwall, 0.5, "EL-SQ-HW"},
    {true, 2, EndTreatment::Wingwalls, 0.5, "EL-SQ-HW"},
    {true, 2, EndTreatment::Mitered, 0.7, ""},
    {true, 2, EndTreatment::EndSection, 0.5, "EL-SQ-HW"},
    {true, 2, EndTreatment::Beveled, 0.2, ""},
    {false, 2, EndTreatment::Projecting, 0.9, ""},
    {false, 2, EndTreatment::Headwall, 0.5, ""},
    {false, 2, EndTreatment::Wingwalls, 0.5, ""},
    {false, 2, EndTreatment::Mitered, 0.7, ""},
    {false, 2, EndTreatment::EndSection, 0.5, ""},
    {false, 2, EndTreatment::Beveled, 0.2, ""},
    {true, 3, EndTreatment::Headwall, 0.5, ""},
    {true, 3, EndTreatment::Wingwalls, 0.5, ""},
    {true, 3, EndTreatment::Mitered, 0.7, ""},
    {true, 3, EndTreatment::EndSection, 0.5, ""},
    {true, 3, EndTreatment::Beveled, 0.2, ""},
    {false, 3, EndTreatment::Projecting, 0.9, "AR-CM-PR"},
    {false, 3, EndTreatment::Headwall, 0.5, "AR-CM-HW"},
    {false, 3, EndTreatment::Wingwalls, 0.5, "AR-CM-HW"},
    {false, 3, EndTreatment::Mitered, 0.7, "AR-CM-MIT"},
    {false, 3, EndTreatment::EndSection, 0.5, "AR-CM-HW"},
    {false, 3, EndTreatment::Beveled, 0.2, ""},
    {true, 4, EndTreatment::Projecting, 0.7, "BOX-WW0"},
    {true, 4, EndTreatment::Headwall, 0.5, "BOX-WW90-15"},
    {true, 4, EndTreatment::Wingwalls, 0.4, "BOX-WW30-75"},
    {true, 4, EndTreatment::Beveled, 0.2, "BOX-HW-B45"},
    {false, 4, EndTreatment::Projecting, 0.9, ""},
    {false, 4, EndTreatment::Headwall, 0.5, ""},
    {false, 4, EndTreatment::Wingwalls, 0.5, ""},
    {false, 4, EndTreatment::Mitered, 0.7, ""},
    {false, 4, EndTreatment::EndSection, 0.5, ""},
    {false, 4, EndTreatment::Beveled, 0.2, ""},
    {true, 5, EndTreatment::Projecting, 0.5, ""},
    {true, 5, EndTreatment::Headwall, 0.5, ""},
    {true, 5, EndTreatment::Wingwalls, 0.5, ""},
    {true, 5, EndTreatment::Mitered, 0.7, ""},
    {true, 5, EndTreatment::EndSection, 0.5, ""},
    {true, 5, EndTreatment::Beveled, 0.2, ""},
    {false, 5, EndTreatment::Projecting, 0.9, ""},
    {false, 5, EndTreatment::Headwall, 0.5, ""},
    {false, 5, EndTreatment::Wingwalls, 0.5, ""},
    {false, 5, EndTreatment::Mitered, 0.7, ""},
    {false, 5, EndTreatment::EndSection, 0.5, ""},
    {false, 5, EndTreatment::Beveled, 0.2, ""},
};

std::string Words(std::string_view first, std::string_view words)
{
    return std::string(first.empty() ? "" : ", ") + std::string(words.substr(0, words.find('|')));
}

}  // namespace

bool MaterialOfWord(std::string_view word, Material& material)
{
    const std::string key = Key(word);
    for (const MaterialRow& r : Materials)
        if (AnyWord(r.Words, [&](std::string_view w) { return w == key; })) {
            material = r.Kind;
            return true;
        }
    return false;
}

bool EndTreatmentOfWord(std::string_view word, EndTreatment& treatment)
{
    const std::string key = Key(word);
    for (const TreatmentRow& r : Treatments)
        if (AnyWord(r.Words, [&](std::string_view w) { return w == key; })) {
            treatment = r.Kind;
            return true;
        }
    return false;
}

std::string MaterialWords()
{
    std::string s;
    for (const MaterialRow& r : Materials) s += Words(s, r.Words);
    return s;
}

std::string EndTreatmentWords()
{
    std::string s;
    for (const TreatmentRow& r : Treatments) s += Words(s, r.Words);
    return s;
}

std::string_view MaterialName(Material material)
{
    for (const MaterialRow& r : Materials)
        if (r.Kind == material) return r.Name;
    return {};
}

double ManningNOf(Material material, int shapeCode)
{
    for (const MaterialRow& r : Materials)
        if (r.Kind == material) return shapeCode == 4 ? r.BoxN : r.PipeN;
    return 0;
}

bool EntranceOf(Material material, EndTreatment treatment, int shapeCode, double& ke, std::string& inlet)
{
    for (const EntranceRow& r : Entrances)
        if (r.Thick == ThickWall(material) && r.ShapeCode == shapeCode && r.Kind == treatment) {
            ke = r.Ke;
            inlet = std::string(r.Inlet);
            return true;
        }
    return false;
}

}  // namespace pm
