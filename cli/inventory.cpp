#include "inventory.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "barrel_groups.h"
#include "cli_messages.h"
#include "column_map.h"
#include "datum.h"
#include "inlet_catalogue.h"
#include "inventory_units.h"
#include "numbers.h"
#include "project_block.h"
#include "project_file.h"
#include "text_encoding.h"

namespace pm {

namespace {

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool Number(std::string_view text, double& v, std::string& why)
{
    const auto n = ConvertNumber(text);
    if (!n) {
        why = "'" + std::string(text) + "' is not a number";
        return false;
    }
    v = *n;
    return true;
}

// A choice given by its word or by its code 1..words.size().
template <std::size_t N>
bool Choice(std::string_view text, const std::array<const char*, N>& words, int& code, std::string& why)
{
    const std::string t = Lower(Trimmed(text));
    for (std::size_t k = 0; k < N; ++k)
        if (t == words[k] || t == std::to_string(k + 1)) {
            code = static_cast<int>(k) + 1;
            return true;
        }
    why = "'" + std::string(text) + "' is none of";
    for (std::size_t k = 0; k < N; ++k) why += std::string(k ? ", " : " ") + words[k];
    return false;
}

// A list of items separated by semicolons, at most N of them; each is read by item().
template <class T, int N, class Item>
bool List(std::string_view text, Array1<T, N>& values, int& count, std::string& why, Item item)
{
    count = 0;
    for (;;) {
        const std::size_t end = text.find(';');
        if (count == N) {
            why = "more than " + std::to_string(N) + " values";
            return false;
        }
        if (!item(text.substr(0, end), values[++count], why)) return false;
        if (end == std::string_view::npos) return true;
        text.remove_prefix(end + 1);
    }
}

// A list of numbers separated by semicolons.
template <int N>
bool NumberList(std::string_view text, Array1<double, N>& values, int& count, std::string& why)
{
    return List(text, values, count, why, Number);
}

// A list of numbers that pairs with the count items of an earlier list, told as first
// ("depths of user_depths").
template <int N>
bool PairedNumberList(std::string_view text, Array1<double, N>& values, int count, const char* first,
                      std::string& why)
{
    int n = 0;
    if (!NumberList(text, values, n, why)) return false;
    if (n == count) return true;
    why = std::to_string(n) + " values for " + std::to_string(count) + " " + first;
    return false;
}

template <double Project::*Member>
bool Real(InventoryRow& row, std::string_view text, std::string& why)
{
    return Number(text, row.prj.*Member, why);
}

template <double Crossing::*Member>
bool CrossingReal(InventoryRow& row, std::string_view text, std::string& why)
{
    return Number(text, row.prj.Xing.*Member, why);
}

template <int K>
bool Criterion(InventoryRow& row, std::string_view text, std::string& why)
{
    row.prj.Xing.CriterionGiven[K] = 1;
    return Number(text, row.prj.Xing.CriterionValue[K], why);
}

template <int I>
bool DischargeAt(InventoryRow& row, std::string_view text, std::string& why)
{
    row.dischargesGiven |= 1u << (I - 1);
    return Number(text, row.prj.Discharge[I], why);
}

template <int I>
bool TailwaterAt(InventoryRow& row, std::string_view text, std::string& why)
{
    row.tailwatersGiven |= 1u << (I - 1);
    return Number(text, row.prj.TailwaterElev[I], why);
}

constexpr std::array<const char*, 5> ShapeWords{"round", "ellipse", "arch", "box", "user"};
constexpr std::array<const char*, 2> TailwaterWords{"channel", "given"};
constexpr std::array<const char*, 3> ChannelWords{"rectangular", "trapezoidal", "user"};
constexpr std::array<const char*, 2> RoadWords{"constant", "profile"};
constexpr std::array<const char*, 2> SurfaceWords{"paved", "gravel"};
constexpr std::array<const char*, 2> BeyondWords{"error", "extrapolate"};

// Columns whose list pairs with the list of an earlier column: read after all others.
bool PairsWithAnEarlierList(std::string_view name)
{
    for (std::string_view second : {"user_top_widths", "channel_user_top_widths", "crest_profile_elevs",
                                    "design_flood_discharges", "tailwater_rating_elevs"})
        if (name == second) return true;
    return false;
}

const InventoryColumn Columns[] = {
    {"description", "project description (text)", Dim::Text,
     [](InventoryRow& r, std::string_view t, std::string&) {
         r.prj.ProjectDescription = std::string(t);
         return true;
     }},
    {"us_invert_elev", "upstream invert elevation (m)", Dim::Elevation, Real<&Project::UsInvertElev>},
    {"ds_invert_elev", "downstream invert elevation (m)", Dim::Elevation, Real<&Project::DsInvertElev>},
    {"culvert_length", "barrel length (m)", Dim::Length, Real<&Project::CulvertLength>},
    {"manning_n", "Manning's n of the barrel", Dim::Ratio, Real<&Project::ManningN>},
    {"entrance_loss_coeff", "entrance loss coefficient", Dim::Ratio, Real<&Project::EntranceLossCoeff>},
    {"exit_loss_coeff", "exit loss coefficient", Dim::Ratio, Real<&Project::ExitLossCoeff>},
    {"shape", "round, ellipse, arch, box or user (or 1 to 5)", Dim::Text,
     [](InventoryRow& r, std::string_view t, std::string& why) { return Choice(t, ShapeWords, r.prj.ShapeCode, why); }},
    {"culvert_rise", "rise (m); a user section takes the last depth of its table", Dim::Length, Real<&Project::CulvertRise>},
    {"culvert_span", "span (m) of an ellipse, arch or box", Dim::Length, Real<&Project::CulvertSpan>},
    {"top_radius", "top radius (m) of an ellipse", Dim::Length, Real<&Project::TopRadius>},
    {"user_depths", "depths (m) of a user section, separated by semicolons", Dim::Length,
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return NumberList(t, r.prj.UserDepth, r.prj.UserPairCount, why);
     }},
    {"user_top_widths", "top widths (m) at those depths, separated by semicolons", Dim::Length,
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return PairedNumberList(t, r.prj.UserTopWidth, r.prj.UserPairCount, "depths of user_depths", why);
     }},
    {"tailwater_method", "channel (from the downstream channel) or given (or 1, 2)", Dim::Text,
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return Choice(t, TailwaterWords, r.prj.TailwaterMethod, why);
     }},
    {"discharge_1", "discharge 1 (m3/s)", Dim::Discharge, DischargeAt<1>},
    {"discharge_2", "discharge 2 (m3/s)", Dim::Discharge, DischargeAt<2>},
    {"discharge_3", "discharge 3 (m3/s)", Dim::Discharge, DischargeAt<3>},
    {"discharge_4", "discharge 4 (m3/s)", Dim::Discharge, DischargeAt<4>},
    {"discharge_5", "discharge 5 (m3/s)", Dim::Discharge, DischargeAt<5>},
    {"tailwater_elev_1", "tailwater elevation (m) at discharge 1, tailwater given", Dim::Elevation, TailwaterAt<1>},
    {"tailwater_elev_2", "tailwater elevation (m) at discharge 2, tailwater given", Dim::Elevation, TailwaterAt<2>},
    {"tailwater_elev_3", "tailwater elevation (m) at discharge 3, tailwater given", Dim::Elevation, TailwaterAt<3>},
    {"tailwater_elev_4", "tailwater elevation (m) at discharge 4, tailwater given", Dim::Elevation, TailwaterAt<4>},
    {"tailwater_elev_5", "tailwater elevation (m) at discharge 5, tailwater given", Dim::Elevation, TailwaterAt<5>},
    {"tailwater_rating_discharges", "discharges (m3/s) of a tailwater rating table, separated by semicolons; "
                                    "the table is then the tailwater of the project", Dim::Discharge,
     [](InventoryRow& r, std::string_view t, std::string& why) {
         r.prj.TailwaterSource = TailwaterFromRating;
         return NumberList(t, r.prj.TwRating.Discharge, r.prj.TwRating.PairCount, why);
     }},
    {"tailwater_rating_elevs", "tailwater elevations (m) at those discharges, separated by semicolons", Dim::Elevation,
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return PairedNumberList(t, r.prj.TwRating.Elevation, r.prj.TwRating.PairCount,
                                 "discharges of tailwater_rating_discharges", why);
     }},
    {"tailwater_rating_beyond", "above the rating table: error (the default) or extrapolate", Dim::Text,
     [](InventoryRow& r, std::string_view t, std::string& why) {
         int code = 0;
         if (!Choice(t, BeyondWords, code, why)) return false;
         r.prj.TwRating.Extrapolate = code == 2;
         return true;
     }},
    {"channel_shape", "rectangular, trapezoidal or user (or 1 to 3)", Dim::Text,
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return Choice(t, ChannelWords, r.prj.ChannelShape, why);
     }},
    {"channel_bed_elev", "bed elevation (m) of the downstream channel", Dim::Elevation, Real<&Project::ChannelBedElev>},
    {"channel_slope", "slope (m/m) of the downstream channel", Dim::Slope, Real<&Project::ChannelSlope>},
    {"channel_manning_n", "Manning's n of the downstream channel", Dim::Ratio, Real<&Project::ChannelManningN>},
    {"channel_bed_width", "bed width (m) of a rectangular or trapezoidal channel", Dim::Length, Real<&Project::ChannelBedWidth>},
    {"channel_side_slope", "side slope (H:V) of a trapezoidal channel", Dim::Ratio, Real<&Project::ChannelSideSlope>},
    {"channel_user_depths", "depths (m) of a user channel, separated by semicolons", Dim::Length,
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return NumberList(t, r.prj.ChannelUserDepth, r.prj.ChannelUserPairCount, why);
     }},
    {"channel_user_top_widths", "top widths (m) at those depths, separated by semicolons", Dim::Length,
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return PairedNumberList(t, r.prj.ChannelUserTopWidth, r.prj.ChannelUserPairCount,
                                 "depths of channel_user_depths", why);
     }},
    {"method", "calculation method: specified or refined", Dim::Text,
     [](InventoryRow& r, std::string_view t, std::string& why) {
         const std::string w = Lower(Trimmed(t));
         for (CalcMethod m : {CalcMethod::Specified, CalcMethod::Refined})
             if (w == MethodWord(m)) {
                 r.prj.Method = m;
                 return true;
             }
         why = "'" + std::string(t) + "' is none of specified, refined";
         return false;
     }},
    {"inlet", "inlet type code of the catalogue (see pontemark-cli inlets)", Dim::Text,
     [](InventoryRow& r, std::string_view t, std::string& why) {
         const std::string code(Trimmed(t));
         if (!FindInletType(code)) {
             why = "'" + std::string(t) + "' is not an inlet type code (see the inlets command)";
             return false;
         }
         r.prj.InletCode = code;
         return true;
     }},
    {"barrels", "number of identical barrels, 1 to 99", Dim::Text,
     [](InventoryRow& r, std::string_view t, std::string& why) {
         double v = 0;
         if (!Number(t, v, why)) return false;
         if (v >= 1 && v <= MaxBarrels && v == static_cast<int>(v)) {
             r.prj.Xing.BarrelCount = static_cast<int>(v);
             return true;
         }
         why = "'" + std::string(t) + "' is not a whole number from 1 to " + std::to_string(MaxBarrels);
         return false;
     }},
    {"road_kind", "none, constant (a constant crest) or profile (a crest profile) (or 0 to 2)", Dim::Text,
     [](InventoryRow& r, std::string_view t, std::string& why) {
         const std::string w = Lower(Trimmed(t));
         if (w == "none" || w == "0") {
             r.prj.Xing.RoadKind = 0;
             return true;
         }
         if (Choice(t, RoadWords, r.prj.Xing.RoadKind, why)) return true;
         why = "'" + std::string(t) + "' is none of none, constant, profile";
         return false;
     }},
    {"crest_elev", "elevation (m) of a constant road crest", Dim::Elevation, CrossingReal<&Crossing::CrestElev>},
    {"crest_length", "length (m) of a constant road crest, across the flow", Dim::Length, CrossingReal<&Crossing::CrestLength>},
    {"crest_profile_stations", "stations (m) of a crest profile, separated by semicolons", Dim::Length,
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return NumberList(t, r.prj.Xing.CrestStation, r.prj.Xing.CrestPointCount, why);
     }},
    {"crest_profile_elevs", "crest elevations (m) at those stations, separated by semicolons", Dim::Elevation,
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return PairedNumberList(t, r.prj.Xing.CrestPointElev, r.prj.Xing.CrestPointCount,
                                 "stations of crest_profile_stations", why);
     }},
    {"crest_width", "road width (m) in the direction of flow", Dim::Length, CrossingReal<&Crossing::CrestWidth>},
    {"road_surface", "paved or gravel (or 1, 2)", Dim::Text,
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return Choice(t, SurfaceWords, r.prj.Xing.RoadSurface, why);
     }},
    {"allowable_headwater", "criterion: allowable headwater elevation (m)", Dim::Elevation, Criterion<CriterionHeadwater>},
    {"max_hw_rise", "criterion: maximum headwater to rise ratio", Dim::Ratio, Criterion<CriterionHwRise>},
    {"max_outlet_velocity", "criterion: maximum outlet velocity (m/s)", Dim::Velocity, Criterion<CriterionVelocity>},
    {"min_road_freeboard", "criterion: minimum freeboard (m) to the road", Dim::Length, Criterion<CriterionFreeboard>},
    {"design_flood_names", "names of the design floods, separated by semicolons", Dim::Text,
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return List(t, r.prj.Xing.FloodName, r.prj.Xing.FloodCount, why,
                     [](std::string_view item, std::string& name, std::string&) {
                         name = std::string(Trimmed(item));
                         return true;
                     });
     }},
    {"design_flood_discharges", "discharges (m3/s) of those floods, separated by semicolons", Dim::Discharge,
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return PairedNumberList(t, r.prj.Xing.FloodDischarge, r.prj.Xing.FloodCount,
                                 "names of design_flood_names", why);
     }},
    {"slope", "barrel slope (m/m) with one invert or none", Dim::Slope,
     [](InventoryRow& r, std::string_view t, std::string& why) { return Number(t, r.slope, why); }},
    {"material", "barrel material, for Manning's n and the end treatment's coefficients", Dim::Text,
     [](InventoryRow& r, std::string_view t, std::string& why) {
         if (MaterialOfWord(t, r.material)) return true;
         why = NotAWordReason(std::string(t), MaterialWords());
         return false;
     }},
    {"end_treatment", "inlet end treatment, for the entrance loss and the inlet type", Dim::Text,
     [](InventoryRow& r, std::string_view t, std::string& why) {
         if (EndTreatmentOfWord(t, r.endTreatment)) return true;
         why = NotAWordReason(std::string(t), EndTreatmentWords());
         return false;
     }},
    {"fill_height", "height (m) of the road above the barrel's crown at the inlet", Dim::Length,
     [](InventoryRow& r, std::string_view t, std::string& why) { return Number(t, r.fillHeight, why); }},
};

// The place of a column in Columns.
int ColumnIndex(std::string_view name)
{
    for (std::size_t c = 0; c < std::size(Columns); ++c)
        if (name == Columns[c].name) return static_cast<int>(c);
    return -1;
}

// A cell in SI: each number of it (a list's items too) as (value + offset) x factor.
bool ConvertedCell(const InventoryCellRule& rule, std::string_view text, std::string& out, std::string& why)
{
    out.clear();
    for (;;) {
        const std::size_t end = text.find(';');
        const std::string_view item = text.substr(0, end);
        double v = 0;
        if (!Number(item, v, why)) return false;
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, (v + rule.offset) * rule.factor);
        out.append(buf, r.ptr);
        if (end == std::string_view::npos) return true;
        out += ';';
        text.remove_prefix(end + 1);
    }
}

// The rule of the place of one header name, and which column of ours it gives (-1 for
// none, -2 for the id); false, with why, when a map row or a unit does not fit.
bool ResolveColumn(const std::string& text, const ColumnMapEntry* entry, InventoryCellRule& rule, int& column,
                   std::string& why)
{
    const std::string given = Lower(Trimmed(text));
    const std::string target = entry ? entry->column : given;
    auto mapFail = [&](const std::string& reason) {
        why = ColumnMapRowMessage(entry->line, reason);
        return false;
    };
    rule.name = entry || ColumnIndex(target) < 0 ? std::string(Trimmed(text)) : target;
    column = -1;
    if (target == InventoryIdColumn) {
        column = -2;
    } else if ((column = ColumnIndex(target)) < 0) {
        std::string base, unit;
        if (SplitUnitSuffix(target, base, unit) && ColumnIndex(base) >= 0 &&
            InventoryUnitFactor(unit, Columns[ColumnIndex(base)].dim)) {
            column = ColumnIndex(base);
            rule.factor = *InventoryUnitFactor(unit, Columns[column].dim);
        }
    }
    if (!entry) return true;
    if (column == -1) return mapFail(UnknownMappedColumnReason(entry->column));
    rule.values = entry->values;
    rule.offset = entry->offset;
    const bool text_ = column == -2 || Columns[column].dim == Dim::Text;
    if (text_ && (entry->factor || !entry->unit.empty() || entry->offset != 0))
        return mapFail(ColumnTakesNoUnitReason(entry->column));
    if (entry->factor) rule.factor = *entry->factor;
    if (!entry->unit.empty()) {
        const auto f = InventoryUnitFactor(entry->unit, Columns[column].dim);
        if (!f) return mapFail(UnitNotOfColumnReason(entry->unit, entry->column, InventoryUnitWords(Columns[column].dim)));
        rule.factor = *f;
    }
    return true;
}

std::string ColumnMessage(const std::string& column, const std::string& why)
{
    return "Column '" + column + "': " + why;
}

}  // namespace

const std::span<const InventoryColumn> InventoryColumns{Columns};

bool InventoryHasCrossingColumns(const InventoryLayout& layout)
{
    // The crossing's columns close the table, from the barrels on.
    std::size_t first = 0;
    while (first < std::size(Columns) && std::string_view(Columns[first].name) != "barrels") ++first;
    if (layout.crossingIndex >= 0) return true;  // rows gathered into barrel groups
    return std::any_of(layout.dataColumn.begin(), layout.dataColumn.end(),
                       [&](int c) { return c >= 0 && static_cast<std::size_t>(c) >= first; });
}

void DecodeInventoryCells(std::vector<std::string>& cells)
{
    if (std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return IsValidUtf8(c); })) return;
    for (std::string& c : cells) c = Cp1252ToUtf8(c);
}

bool ReadInventoryHeader(const std::vector<std::string>& header, InventoryLayout& layout, std::string& why,
                         const ColumnMap* map)
{
    layout = InventoryLayout{};
    layout.header = header;
    std::vector<std::string> seen;
    std::vector<std::pair<int, std::string>> givers;   // column of ours (-2 the id), the header text giving it
    for (std::size_t k = 0; k < header.size(); ++k) {
        const std::string name = Lower(Trimmed(header[k]));
        if (!name.empty() && std::find(seen.begin(), seen.end(), name) != seen.end()) {
            why = "the column '" + name + "' is named twice in the header";
            return false;
        }
        seen.push_back(name);
        InventoryCellRule rule;
        int column = -1;
        if (!ResolveColumn(header[k], map ? map->Find(header[k]) : nullptr, rule, column, why)) return false;
        if (column != -1) {
            for (const auto& [c, text] : givers)
                if (c == column) {
                    why = ColumnGivenTwiceReason(text, std::string(Trimmed(header[k])),
                                                 column == -2 ? InventoryIdColumn : Columns[column].name);
                    return false;
                }
            givers.emplace_back(column, std::string(Trimmed(header[k])));
        }
        layout.dataColumn.push_back(column >= 0 ? column : -1);
        layout.rule.push_back(std::move(rule));
        if (column == -2) layout.idIndex = static_cast<int>(k);
        else if (column < 0 && Lower(Trimmed(header[k])) == InventoryCrossingColumn) layout.crossingIndex = static_cast<int>(k);
        else if (column < 0) layout.passThrough.push_back(static_cast<int>(k));
    }
    if (layout.idIndex < 0) {
        why = std::string("the header has no '") + InventoryIdColumn + "' column";
        return false;
    }
    return true;
}

bool HeaderGivesId(const std::vector<std::string>& header, const ColumnMap* map)
{
    for (const std::string& name : header) {
        InventoryCellRule rule;
        int column = -1;
        std::string why;
        if (ResolveColumn(name, map ? map->Find(name) : nullptr, rule, column, why) && column == -2) return true;
    }
    return false;
}

namespace {

bool Given(const InventoryRow& row, const char* column) { return row.given[static_cast<std::size_t>(ColumnIndex(column))]; }

// What the columns of a row mean together: the inverts from a slope, the lookups of material
// and end treatment, the allowable headwater at the road. false, with message, when they do not fit.
bool CompleteRow(InventoryRow& row, const InventoryLayout& layout, std::string& message, bool& fromInlet)
{
    Project& p = row.prj;
    auto nameOf = [&](const char* column) {
        const int c = ColumnIndex(column);
        for (std::size_t k = 0; k < layout.dataColumn.size(); ++k)
            if (layout.dataColumn[k] == c) return layout.rule[k].name;
        return std::string(column);
    };
    fromInlet = false;
    if (Given(row, "slope")) {
        const bool us = Given(row, "us_invert_elev"), ds = Given(row, "ds_invert_elev");
        if (us && ds) {
            message = ColumnMessage(nameOf("slope"), SlopeWithBothInvertsReason);
            return false;
        }
        const double fall = row.slope * p.CulvertLength;
        if (us) p.DsInvertElev = p.UsInvertElev - fall;
        else if (ds) p.UsInvertElev = p.DsInvertElev + fall;
        else {
            p.UsInvertElev = 0;
            p.DsInvertElev = -fall;
            fromInlet = true;
        }
    }
    const bool material = Given(row, "material"), treatment = Given(row, "end_treatment");
    if (material && !Given(row, "manning_n")) p.ManningN = ManningNOf(row.material, p.ShapeCode);
    if (treatment) {
        const std::string text = nameOf("end_treatment");
        if (!material) {
            message = ColumnMessage(text, EndTreatmentWithoutMaterialReason);
            return false;
        }
        double ke = 0;
        std::string inlet;
        if (!EntranceOf(row.material, row.endTreatment, p.ShapeCode, ke, inlet)) {
            message = ColumnMessage(text, NoEndTreatmentReason(row.endTreatmentText, std::string(MaterialName(row.material)),
                                                               Lower(ShapeNameOf(p.ShapeCode))));
            return false;
        }
        if (!Given(row, "entrance_loss_coeff")) p.EntranceLossCoeff = ke;
        if (!Given(row, "inlet")) p.InletCode = inlet;
    }
    // HDS-5 takes the exit loss as 1.0 (the velocity head of the barrel is lost).
    if ((material || treatment) && !Given(row, "exit_loss_coeff")) p.ExitLossCoeff = 1;
    if (Given(row, "fill_height") && !Given(row, "allowable_headwater")) {
        const double rise = p.ShapeCode == 5 && p.UserPairCount > 0 ? p.UserDepth[std::min(p.UserPairCount, MaxTableRows)]
                                                                    : p.CulvertRise;
        p.Xing.CriterionGiven[CriterionHeadwater] = 1;
        p.Xing.CriterionValue[CriterionHeadwater] = p.UsInvertElev + rise + row.fillHeight;
    }
    return true;
}

// Whether the row gives anything of a downstream channel.
bool GivesChannel(const InventoryRow& row)
{
    for (const char* c : {"channel_shape", "channel_bed_elev", "channel_slope", "channel_manning_n", "channel_bed_width",
                          "channel_side_slope", "channel_user_depths", "channel_user_top_widths"})
        if (Given(row, c)) return true;
    return false;
}

}  // namespace

bool ProjectFromInventoryRow(const InventoryLayout& layout, const std::vector<std::string>& cells,
                             Project& prj, std::string& message, InventoryRowPlan* plan)
{
    if (cells.size() > layout.header.size()) {
        message = "the row has " + std::to_string(cells.size()) + " cells for " +
                  std::to_string(layout.header.size()) + " columns of the header";
        return false;
    }
    InventoryRow row;
    ResetProject(row.prj);
    std::string why, converted;
    // Paired lists (user tables, crest profile, design floods): the first list before the
    // second one that is checked against it.
    for (const bool widths : {false, true})
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const int c = layout.dataColumn[k];
            if (c < 0 || Trimmed(cells[k]).empty()) continue;
            const std::string_view name = InventoryColumns[c].name;
            if (PairsWithAnEarlierList(name) != widths) continue;
            const InventoryCellRule& rule = layout.rule[k];
            std::string text = rule.values.empty() ? cells[k] : MappedValue(rule.values, cells[k]);
            if (rule.factor != 1 || rule.offset != 0) {
                if (!ConvertedCell(rule, text, converted, why)) {
                    message = ColumnMessage(rule.name, why);
                    return false;
                }
                text = converted;
            }
            row.given[static_cast<std::size_t>(c)] = true;
            if (c == ColumnIndex("end_treatment")) row.endTreatmentText = std::string(Trimmed(text));
            if (!InventoryColumns[c].apply(row, text, why)) {
                message = ColumnMessage(rule.name, why);
                return false;
            }
        }
    bool fromInlet = false;
    if (!CompleteRow(row, layout, message, fromInlet)) return false;
    // Tailwater elevations without a tailwater method or a channel: the tailwater is given.
    if (!Given(row, "tailwater_method") && row.tailwatersGiven != 0 && !GivesChannel(row)) row.prj.TailwaterMethod = 2;

    // Discharges 1..n without a gap; with the tailwater given, one tailwater for each.
    int count = 0;
    while (count < MaxDischarges && (row.dischargesGiven >> count) != 0) ++count;
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        if (!(row.dischargesGiven & (1u << (i - 1)))) {
            message = ColumnMessage("discharge_" + n, "empty, but a later discharge is given");
            return false;
        }
        if (row.prj.TailwaterMethod == 2 && !(row.tailwatersGiven & (1u << (i - 1)))) {
            message = ColumnMessage("tailwater_elev_" + n, "empty, but the tailwater is given for each discharge");
            return false;
        }
    }
    row.prj.DischargeCount = count;

    // A capacity row: its tailwater given once (or at the outlet invert), or from the channel.
    const bool capacity = plan && count == 0;
    std::string tailwater;
    double capacityTailwater = 0;
    if (capacity) {
        const bool channel = Given(row, "tailwater_method") ? row.prj.TailwaterMethod == 1 : GivesChannel(row);
        if (Given(row, "tailwater_elev_1")) {
            tailwater = "given", capacityTailwater = row.prj.TailwaterElev[1];
        } else if (channel) {
            tailwater = "channel";
        } else {
            tailwater = "outlet invert", capacityTailwater = row.prj.DsInvertElev;
        }
        if (tailwater != "channel") row.prj.TailwaterMethod = 2;
    }

    // Elevations at or below 0 lie on a datum of the inventory's: a row that gives no invert,
    // or whose channel bed or tailwater the checks of a project file would refuse, is raised
    // above it. Rows a project file takes stay as they are.
    const Project& r = row.prj;
    bool refused = fromInlet || (r.TailwaterMethod == 1 && Given(row, "channel_bed_elev") && r.ChannelBedElev <= 0);
    if (r.TailwaterMethod == 2)
        for (int i = 1; i <= count; ++i) refused = refused || r.TailwaterElev[i] < 0;
    if (capacity && tailwater != "channel") refused = refused || capacityTailwater < 0;
    double datum = 0;
    const double lowest = std::min(LowestElevation(r), capacity && tailwater != "channel" ? capacityTailwater : 0.0);
    if (refused) {
        datum = 100;
        while (lowest + datum <= 0) datum += 100;
        RunResults none;
        ShiftElevations(row.prj, none, datum);
        capacityTailwater += datum;
    }

    // The project as the equivalent project file reads.
    const std::string text = ProjectFileText(row.prj);
    ResetProject(prj);
    ParseProjectFileText(prj, text);
    if (prj.InputErrorCount != 0) {
        message = prj.InputErrorMessage;
        return false;
    }
    prj.ShapeName = ShapeNameOf(prj.ShapeCode);
    if (capacity && tailwater != "channel") prj.TailwaterElev[1] = capacityTailwater;
    if (plan) {
        *plan = InventoryRowPlan{};
        plan->datum = datum;
        plan->fromInlet = fromInlet;
        plan->capacity = capacity;
        plan->tailwater = tailwater;
        if (capacity && !Given(row, "max_hw_rise"))
            plan->hwRise.assign(std::begin(CapacityHwRiseRatios), std::end(CapacityHwRiseRatios));
    }
    return true;
}

std::string CrossingIdOf(const InventoryLayout& layout, const std::vector<std::string>& cells)
{
    const int k = layout.crossingIndex;
    if (k < 0 || k >= static_cast<int>(cells.size())) return {};
    return std::string(Trimmed(cells[static_cast<std::size_t>(k)]));
}

namespace {

// The columns of a barrel, which the further rows of a crossing give for their group.
bool IsBarrelColumn(std::string_view name)
{
    for (std::string_view b : {"shape", "culvert_rise", "culvert_span", "top_radius", "user_depths", "user_top_widths",
                               "us_invert_elev", "ds_invert_elev", "culvert_length", "manning_n",
                               "entrance_loss_coeff", "exit_loss_coeff", "inlet", "barrels"})
        if (name == b) return true;
    return false;
}

}  // namespace

bool ProjectFromInventoryRows(const InventoryLayout& layout, const std::vector<std::vector<std::string>>& rows,
                              const std::vector<long>& lines, Project& prj, std::string& message)
{
    if (rows.empty()) {
        message = "the crossing has no row";
        return false;
    }
    const std::string id = CrossingIdOf(layout, rows.front());
    auto at = [&](std::size_t r) { return r < lines.size() && lines[r] > 0 ? " (line " + std::to_string(lines[r]) + ")" : ""; };
    if (rows.size() > static_cast<std::size_t>(MaxBarrelGroups)) {
        message = "Crossing '" + id + "' has " + std::to_string(rows.size()) + " rows, more than its " +
                  std::to_string(MaxBarrelGroups) + " barrel groups";
        return false;
    }
    Project first;
    if (!ProjectFromInventoryRow(layout, rows.front(), first, message)) return false;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& cells = rows[r];
        const std::string where = "Row " + std::to_string(r + 1) + " of crossing '" + id + "'" + at(r) + ", ";
        for (std::size_t k = 0; k < cells.size() && k < layout.dataColumn.size(); ++k) {
            const int c = layout.dataColumn[k];
            if (c < 0) continue;
            const std::string_view name = Columns[static_cast<std::size_t>(c)].name;
            if (IsBarrelColumn(name) || name == "description" || Trimmed(cells[k]).empty()) continue;
            const std::string_view mine = k < rows.front().size() ? Trimmed(rows.front()[k]) : std::string_view();
            if (Trimmed(cells[k]) != mine) {
                message = where + ColumnMessage(std::string(name), "'" + std::string(cells[k]) +
                                                                        "' differs from the crossing's first row, "
                                                                        "which holds the data of the whole crossing");
                return false;
            }
        }
        Project group;
        if (!ProjectFromInventoryRow(layout, cells, group, message)) {
            message = where + message;
            return false;
        }
        SetGroup(first, GroupCount(first) + 1, GroupOf(group, 1));
    }
    prj = first;
    return true;
}

}  // namespace pm
