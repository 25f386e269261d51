#include "inventory.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "inlet_catalogue.h"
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

// Columns whose list pairs with the list of an earlier column: read after all others.
bool PairsWithAnEarlierList(std::string_view name)
{
    for (std::string_view second : {"user_top_widths", "channel_user_top_widths", "crest_profile_elevs",
                                    "design_flood_discharges"})
        if (name == second) return true;
    return false;
}

const InventoryColumn Columns[] = {
    {"description", "project description (text)",
     [](InventoryRow& r, std::string_view t, std::string&) {
         r.prj.ProjectDescription = std::string(t);
         return true;
     }},
    {"us_invert_elev", "upstream invert elevation (m)", Real<&Project::UsInvertElev>},
    {"ds_invert_elev", "downstream invert elevation (m)", Real<&Project::DsInvertElev>},
    {"culvert_length", "barrel length (m)", Real<&Project::CulvertLength>},
    {"manning_n", "Manning's n of the barrel", Real<&Project::ManningN>},
    {"entrance_loss_coeff", "entrance loss coefficient", Real<&Project::EntranceLossCoeff>},
    {"exit_loss_coeff", "exit loss coefficient", Real<&Project::ExitLossCoeff>},
    {"shape", "round, ellipse, arch, box or user (or 1 to 5)",
     [](InventoryRow& r, std::string_view t, std::string& why) { return Choice(t, ShapeWords, r.prj.ShapeCode, why); }},
    {"culvert_rise", "rise (m); a user section takes the last depth of its table", Real<&Project::CulvertRise>},
    {"culvert_span", "span (m) of an ellipse, arch or box", Real<&Project::CulvertSpan>},
    {"top_radius", "top radius (m) of an ellipse", Real<&Project::TopRadius>},
    {"user_depths", "depths (m) of a user section, separated by semicolons",
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return NumberList(t, r.prj.UserDepth, r.prj.UserPairCount, why);
     }},
    {"user_top_widths", "top widths (m) at those depths, separated by semicolons",
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return PairedNumberList(t, r.prj.UserTopWidth, r.prj.UserPairCount, "depths of user_depths", why);
     }},
    {"tailwater_method", "channel (from the downstream channel) or given (or 1, 2)",
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return Choice(t, TailwaterWords, r.prj.TailwaterMethod, why);
     }},
    {"discharge_1", "discharge 1 (m3/s)", DischargeAt<1>},
    {"discharge_2", "discharge 2 (m3/s)", DischargeAt<2>},
    {"discharge_3", "discharge 3 (m3/s)", DischargeAt<3>},
    {"discharge_4", "discharge 4 (m3/s)", DischargeAt<4>},
    {"discharge_5", "discharge 5 (m3/s)", DischargeAt<5>},
    {"tailwater_elev_1", "tailwater elevation (m) at discharge 1, tailwater given", TailwaterAt<1>},
    {"tailwater_elev_2", "tailwater elevation (m) at discharge 2, tailwater given", TailwaterAt<2>},
    {"tailwater_elev_3", "tailwater elevation (m) at discharge 3, tailwater given", TailwaterAt<3>},
    {"tailwater_elev_4", "tailwater elevation (m) at discharge 4, tailwater given", TailwaterAt<4>},
    {"tailwater_elev_5", "tailwater elevation (m) at discharge 5, tailwater given", TailwaterAt<5>},
    {"channel_shape", "rectangular, trapezoidal or user (or 1 to 3)",
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return Choice(t, ChannelWords, r.prj.ChannelShape, why);
     }},
    {"channel_bed_elev", "bed elevation (m) of the downstream channel", Real<&Project::ChannelBedElev>},
    {"channel_slope", "slope (m/m) of the downstream channel", Real<&Project::ChannelSlope>},
    {"channel_manning_n", "Manning's n of the downstream channel", Real<&Project::ChannelManningN>},
    {"channel_bed_width", "bed width (m) of a rectangular or trapezoidal channel", Real<&Project::ChannelBedWidth>},
    {"channel_side_slope", "side slope (H:V) of a trapezoidal channel", Real<&Project::ChannelSideSlope>},
    {"channel_user_depths", "depths (m) of a user channel, separated by semicolons",
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return NumberList(t, r.prj.ChannelUserDepth, r.prj.ChannelUserPairCount, why);
     }},
    {"channel_user_top_widths", "top widths (m) at those depths, separated by semicolons",
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return PairedNumberList(t, r.prj.ChannelUserTopWidth, r.prj.ChannelUserPairCount,
                                 "depths of channel_user_depths", why);
     }},
    {"method", "calculation method: specified or refined",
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
    {"inlet", "inlet type code of the catalogue (see pontemark-cli inlets)",
     [](InventoryRow& r, std::string_view t, std::string& why) {
         const std::string code(Trimmed(t));
         if (!FindInletType(code)) {
             why = "'" + std::string(t) + "' is not an inlet type code (see the inlets command)";
             return false;
         }
         r.prj.InletCode = code;
         return true;
     }},
    {"barrels", "number of identical barrels, 1 to 99",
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
    {"road_kind", "none, constant (a constant crest) or profile (a crest profile) (or 0 to 2)",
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
    {"crest_elev", "elevation (m) of a constant road crest", CrossingReal<&Crossing::CrestElev>},
    {"crest_length", "length (m) of a constant road crest, across the flow", CrossingReal<&Crossing::CrestLength>},
    {"crest_profile_stations", "stations (m) of a crest profile, separated by semicolons",
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return NumberList(t, r.prj.Xing.CrestStation, r.prj.Xing.CrestPointCount, why);
     }},
    {"crest_profile_elevs", "crest elevations (m) at those stations, separated by semicolons",
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return PairedNumberList(t, r.prj.Xing.CrestPointElev, r.prj.Xing.CrestPointCount,
                                 "stations of crest_profile_stations", why);
     }},
    {"crest_width", "road width (m) in the direction of flow", CrossingReal<&Crossing::CrestWidth>},
    {"road_surface", "paved or gravel (or 1, 2)",
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return Choice(t, SurfaceWords, r.prj.Xing.RoadSurface, why);
     }},
    {"allowable_headwater", "criterion: allowable headwater elevation (m)", Criterion<CriterionHeadwater>},
    {"max_hw_rise", "criterion: maximum headwater to rise ratio", Criterion<CriterionHwRise>},
    {"max_outlet_velocity", "criterion: maximum outlet velocity (m/s)", Criterion<CriterionVelocity>},
    {"min_road_freeboard", "criterion: minimum freeboard (m) to the road", Criterion<CriterionFreeboard>},
    {"design_flood_names", "names of the design floods, separated by semicolons",
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return List(t, r.prj.Xing.FloodName, r.prj.Xing.FloodCount, why,
                     [](std::string_view item, std::string& name, std::string&) {
                         name = std::string(Trimmed(item));
                         return true;
                     });
     }},
    {"design_flood_discharges", "discharges (m3/s) of those floods, separated by semicolons",
     [](InventoryRow& r, std::string_view t, std::string& why) {
         return PairedNumberList(t, r.prj.Xing.FloodDischarge, r.prj.Xing.FloodCount,
                                 "names of design_flood_names", why);
     }},
};

std::string ColumnMessage(const std::string& column, const std::string& why)
{
    return "Column '" + column + "': " + why;
}

}  // namespace

const std::span<const InventoryColumn> InventoryColumns{Columns};

void DecodeInventoryCells(std::vector<std::string>& cells)
{
    if (std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return IsValidUtf8(c); })) return;
    for (std::string& c : cells) c = Cp1252ToUtf8(c);
}

bool ReadInventoryHeader(const std::vector<std::string>& header, InventoryLayout& layout, std::string& why)
{
    layout = InventoryLayout{};
    layout.header = header;
    std::vector<std::string> seen;
    for (std::size_t k = 0; k < header.size(); ++k) {
        const std::string name = Lower(Trimmed(header[k]));
        if (!name.empty() && std::find(seen.begin(), seen.end(), name) != seen.end()) {
            why = "the column '" + name + "' is named twice in the header";
            return false;
        }
        seen.push_back(name);
        int data = -1;
        for (std::size_t c = 0; c < InventoryColumns.size(); ++c)
            if (name == InventoryColumns[c].name) data = static_cast<int>(c);
        layout.dataColumn.push_back(data);
        if (name == InventoryIdColumn) layout.idIndex = static_cast<int>(k);
        else if (data < 0) layout.passThrough.push_back(static_cast<int>(k));
    }
    if (layout.idIndex < 0) {
        why = std::string("the header has no '") + InventoryIdColumn + "' column";
        return false;
    }
    return true;
}

bool ProjectFromInventoryRow(const InventoryLayout& layout, const std::vector<std::string>& cells,
                             Project& prj, std::string& message)
{
    if (cells.size() > layout.header.size()) {
        message = "the row has " + std::to_string(cells.size()) + " cells for " +
                  std::to_string(layout.header.size()) + " columns of the header";
        return false;
    }
    InventoryRow row;
    ResetProject(row.prj);
    std::string why;
    // Paired lists (user tables, crest profile, design floods): the first list before the
    // second one that is checked against it.
    for (const bool widths : {false, true})
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const int c = layout.dataColumn[k];
            if (c < 0 || Trimmed(cells[k]).empty()) continue;
            const std::string_view name = InventoryColumns[c].name;
            if (PairsWithAnEarlierList(name) != widths) continue;
            if (!InventoryColumns[c].apply(row, cells[k], why)) {
                message = ColumnMessage(InventoryColumns[c].name, why);
                return false;
            }
        }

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

    // The project as the equivalent project file reads.
    const std::string text = ProjectFileText(row.prj);
    ResetProject(prj);
    ParseProjectFileText(prj, text);
    if (prj.InputErrorCount != 0) {
        message = prj.InputErrorMessage;
        return false;
    }
    prj.ShapeName = ShapeNameOf(prj.ShapeCode);
    return true;
}

}  // namespace pm
