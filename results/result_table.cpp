#include "result_table.h"

#include <algorithm>

#include "barrel_groups.h"
#include "calc_choice.h"
#include "numbers.h"

namespace pm {

int ResultUnits::Decimals(Dim d, int decimals) const
{
    if (decimals >= 0) return decimals;
    return (*units_)[d].Decimals;
}

std::string ResultUnits::Fixed(double shown, Dim d, int decimals) const
{
    return FixedText(shown, Decimals(d, decimals));
}

std::string ResultUnits::TightCaption(std::string_view caption, Dim d) const
{
    std::string s(caption);
    if (!Unit(d).empty()) s += "(" + std::string(Unit(d)) + ")";
    return s;
}

std::string ResultUnits::Measure(double shown, Dim d, int decimals) const
{
    std::string t = Fixed(shown, d, decimals);
    if (!Unit(d).empty()) t += " " + std::string(Unit(d));
    return t;
}

std::string ResultUnits::CriterionTitle(const Project& prj, int k) const
{
    const Dim d = CriterionDim(k);
    return Caption(CriterionCaption(k), d) + " " + Fixed(Limit(prj, k), d);
}

double ResultUnits::Limit(const Project& prj, int k) const { return Entered(prj.Xing.CriterionValue[k], CriterionDim(k)); }

double ResultUnits::Margin(int k, const CrossingPoint& p) const { return Shown(p.Check[k].Margin, CriterionDim(k)); }

std::string ResultUnits::Mark(int k, const CrossingPoint& p) const
{
    return (p.Check[k].Pass ? "PASS " : "FAIL ") + Fixed(Margin(k, p), CriterionDim(k));
}

std::string ResultUnits::DischargeHeading(double si) const
{
    return "Q = " + FixedText(Entered(si, Dim::Discharge), 2) + " " + std::string(Unit(Dim::Discharge));
}

std::string ResultUnits::CapacityText(const CapacityAnswer& a) const
{
    switch (a.Status) {
    case 1: return Measure(CapacityDischarge(a), Dim::Discharge);
    case 2: return "not reached";
    case 3: return "at or below " + Measure(CapacityDischarge(a), Dim::Discharge);
    default: return "not asked";
    }
}

std::string ResultUnits::Caption(const GroupRow& q, int g) const
{
    return Caption("Group " + std::to_string(g) + " " + std::string(q.caption), q.dim);
}

bool ResultUnits::Worst(const GroupRow& q, const CrossingPoint& p, int g)
{
    return (q.worst == GroupFastest && p.FastestGroup == g) || (q.worst == GroupHighest && p.HighestGroup == g);
}

std::string ResultUnits::Text(const GroupRow& q, const CrossingPoint& p, int g, bool mark) const
{
    if (g < 1 || g > p.GroupCount) return "";
    const GroupFlow& f = p.Group[g];
    if (!q.value) return std::string(q.text(f));
    std::string s = Fixed(Value(q, f), q.dim, q.decimals);
    if (mark && q.worst != 0) s += Worst(q, p, g) ? WorstGroupMark : " ";
    return s;
}

std::vector<const PointRow*> ResultUnits::PointRows(bool road) const
{
    std::vector<const PointRow*> out;
    for (const PointRow& q : catalogue_->Points)
        if (!q.roadOnly || road) out.push_back(&q);
    return out;
}

const char* CapacityStatusName(int status)
{
    switch (status) {
    case 1: return "found";
    case 2: return "not reached";
    case 3: return "exceeded at the least discharge";
    default: return "not asked";
    }
}

ResultTable::ResultTable(const Project& prj, const RunResults& res, const CalcStatus& status, const UnitSystem& units,
                         const ResultCatalogue& catalogue, const RunExtras& extras)
    : ResultUnits(units, catalogue), prj_(&prj), res_(&res), status_(&status), extras_(extras)
{
    n_ = std::clamp(prj.DischargeCount, 0, MaxDischarges);
    if (!res.Xing.Present) return;
    groups_ = GroupCount(prj);
    floods_ = std::clamp(prj.Xing.FloodCount, 0, MaxDesignFloods);
    points_ = ResultUnits::PointRows(HasRoad());
    for (int k = 1; k <= CriterionCount; ++k)
        if (prj.Xing.CriterionGiven[k]) criteria_.push_back(k);
}

namespace {

// One line per warning bit that some of n items carry: the line's start of the names of
// those items, then the warning.
template <class Flags, class Name>
void AddWarningLines(std::vector<std::string>& out, int n, Flags flags, Name name, const std::string& lead,
                     const std::string& unit)
{
    for (int bit : HeadwaterWarningBits) {
        std::string names;
        for (int i = 0; i < n; ++i)
            if (flags(i) & bit) names += (names.empty() ? "" : ", ") + name(i);
        if (!names.empty()) out.push_back(lead + names + unit + " : " + HeadwaterWarningTexts(bit)[0]);
    }
}

}  // namespace

std::vector<std::string> ResultUnits::Warnings(const CrossingPoint& p) const
{
    return HeadwaterWarningTexts(p.Ok ? p.Warnings : 0);
}

std::vector<std::string> ResultUnits::PointWarningLines(const std::vector<const CrossingPoint*>& points) const
{
    std::vector<std::string> out;
    AddWarningLines(
        out, static_cast<int>(points.size()), [&](int k) { return points[k]->Ok ? points[k]->Warnings : 0; },
        [&](int k) { return FixedText(Entered(points[k]->Discharge, Dim::Discharge), 2); }, "Q = ",
        " " + std::string(Unit(Dim::Discharge)));
    return out;
}

std::vector<std::string> ResultTable::Warnings(int i) const { return HeadwaterWarningTexts(res_->ResWarnings[i]); }

std::vector<std::string> ResultTable::WarningLines() const
{
    std::vector<std::string> out;
    AddWarningLines(
        out, n_, [&](int k) { return res_->ResWarnings[k + 1]; },
        [&](int k) { return FixedText(Discharge(k + 1), 2); }, "Q = ", " " + std::string(Unit(Dim::Discharge)));
    AddWarningLines(
        out, floods_, [&](int k) { return Flood(k + 1).Ok ? Flood(k + 1).Warnings : 0; },
        [&](int k) { return FloodHeading(k + 1); }, "Design floods ", "");
    return out;
}

std::string ResultTable::Text(const StationColumn& c, int i, int j, int decimals) const
{
    const double v = Value(c, i, j);
    if (decimals == PlainDecimals && Si()) return PlainNumberText(v);
    return Fixed(v, c.dim, decimals == PlainDecimals ? DimDecimals : decimals);
}

std::string ResultTable::FloodHeading(int k) const
{
    return FloodName(k).empty() ? "Flood " + std::to_string(k) : FloodName(k);
}

PointColumns ResultTable::DischargeColumns() const
{
    PointColumns c;
    if (!HasCrossing()) return c;
    for (int i = 1; i <= n_; ++i) {
        c.heads.push_back(DischargeHeading(i));
        c.points.push_back(&Point(i));
        c.names.emplace_back();
    }
    return c;
}

PointColumns ResultTable::FloodColumns() const
{
    PointColumns c;
    for (int k = 1; k <= floods_; ++k) {
        c.heads.push_back(FloodHeading(k));
        c.points.push_back(&Flood(k));
        c.names.push_back(FloodName(k));
    }
    return c;
}

namespace {

// A ratio as a key names it, with one decimal at least: hw_rise_1.0, hw_rise_1.25.
std::string RatioWord(double ratio)
{
    std::string s = GeneralText(ratio);
    s.erase(0, s.find_first_not_of(' '));
    if (!s.empty() && s.front() == '.') s.insert(0, "0");
    if (s.find('.') == std::string::npos && s.find('E') == std::string::npos) s += ".0";
    return s;
}

}  // namespace

std::vector<CapacityLine> ResultTable::Capacity() const
{
    std::vector<CapacityLine> out;
    const CapacityResults* row = extras_.Capacity;
    if (!row && !HasCrossing()) return out;
    const CrossingCapacity& c = row ? row->Crossing : res_->Xing.Capacity;
    for (const CapacityRow& q : Catalogue().Capacity) {
        if (q.criterion == 0) {
            if (HasRoad()) out.push_back({std::string(q.key), "Road overtops at Q", 0, &c.Overtopping});
        } else if (prj_->Xing.CriterionGiven[q.criterion]) {
            out.push_back({std::string(q.key),
                           Caption(CriterionCaption(q.criterion), CriterionDim(q.criterion)) + " exceeded at Q",
                           q.criterion, &c.Criterion[q.criterion]});
        }
    }
    if (row)
        for (std::size_t k = 0; k < row->HwRise.size() && k < row->HwRiseAnswer.size(); ++k)
            out.push_back({"hw_rise_" + RatioWord(row->HwRise[k]), "HW/Rise " + RatioWord(row->HwRise[k]) + " exceeded at Q",
                           -1, &row->HwRiseAnswer[k]});
    return out;
}

std::string ResultTable::RoadText() const
{
    const Crossing& x = prj_->Xing;
    std::string s;
    if (x.RoadKind == 1)
        s = "Road crest : constant, elevation " + Measure(Entered(x.CrestElev, Dim::Elevation), Dim::Elevation) +
            ", length " + Measure(Entered(x.CrestLength, Dim::Length), Dim::Length);
    else if (x.RoadKind == 2)
        s = "Road crest : profile of " + std::to_string(x.CrestPointCount) + " points, lowest " +
            Measure(LowestCrest(), Dim::Elevation);
    else
        return "Road crest : none";
    return s + ", width " + Measure(Entered(x.CrestWidth, Dim::Length), Dim::Length) + ", " +
           (x.RoadSurface == 2 ? "gravel" : "paved");
}

int ResultTable::GroupBarrels(int g) const { return GroupOf(*prj_, g).BarrelCount; }

std::string ResultTable::GroupLine(int g) const
{
    const BarrelGroup b = GroupOf(*prj_, g);
    auto length = [&](double v) { return Measure(Entered(v, Dim::Length), Dim::Length); };
    auto elevation = [&](double v) { return Fixed(Entered(v, Dim::Elevation), Dim::Elevation); };
    return "Group " + std::to_string(g) + " : " + std::to_string(b.BarrelCount) + " x " + ShapeNameOf(b.ShapeCode) +
           ", rise " + length(b.CulvertRise) +
           (b.ShapeCode >= 2 && b.ShapeCode <= 4 ? ", span " + length(b.CulvertSpan) : std::string()) + ", inverts " +
           elevation(b.UsInvertElev) + " / " + Measure(Entered(b.DsInvertElev, Dim::Elevation), Dim::Elevation) +
           ", length " + length(b.CulvertLength);
}

std::vector<std::string> ResultTable::CrossingNoteLines() const
{
    std::vector<std::string> out;
    if (!HasCrossing()) return out;
    if (groups_ == 1) {
        out.push_back("Crossing : " + std::to_string(Barrels()) +
                      " identical barrel(s); the culvert rows are those of one barrel");
    } else {
        std::string counts;
        for (int g = 1; g <= groups_; ++g) counts += (g > 1 ? " + " : "") + std::to_string(GroupBarrels(g));
        out.push_back("Crossing : " + std::to_string(groups_) + " barrel groups of " + counts +
                      " barrels; the culvert rows are those of one barrel of group 1");
    }
    for (const CapacityLine& c : Capacity()) {
        if (c.criterion == 0)
            out.push_back("Road overtops at Q = " + CapacityText(*c.answer));
        else if (c.criterion > 0)
            out.push_back(CriterionTitle(c.criterion) + " first exceeded at Q = " + CapacityText(*c.answer));
    }
    return out;
}

std::vector<std::string> ResultTable::NoteLines() const
{
    std::vector<std::string> out;
    if (std::string choice = CalcChoiceText(*prj_); !choice.empty()) out.push_back(std::move(choice));
    for (std::string& w : WarningLines()) out.push_back(std::move(w));
    for (std::string& c : CrossingNoteLines()) out.push_back(std::move(c));
    for (std::string& c : TailwaterNoteLines()) out.push_back(std::move(c));
    return out;
}

std::vector<std::string> ResultTable::TailwaterNoteLines() const
{
    return pm::TailwaterNoteLines(*prj_, res_->TailwaterNotes | res_->Xing.TailwaterNotes, *this);
}

std::vector<std::string> TailwaterNoteLines(const Project& prj, int notes, const ResultUnits& u)
{
    std::vector<std::string> out;
    if (notes == 0) return out;
    auto q = [&](double si) { return u.Measure(u.Entered(si, Dim::Discharge), Dim::Discharge); };
    auto z = [&](double si) { return u.Measure(u.Entered(si, Dim::Elevation), Dim::Elevation); };
    if (TailwaterKind(prj) == TailwaterFromRating) {
        const TailwaterRating& t = prj.TwRating;
        const int n = std::clamp(t.PairCount, 1, MaxRatingPairs);
        if (notes & TailwaterHeldBelow)
            out.push_back("Tailwater : below the rating table (" + q(t.Discharge[1]) + ") its first elevation (" +
                          z(t.Elevation[1]) + ") is held");
        if (notes & TailwaterExtrapolated)
            out.push_back("Tailwater : above the rating table (" + q(t.Discharge[n]) +
                          ") extrapolated from its last two pairs");
        return out;
    }
    // The typed pairs: the first entered of the smallest discharges, the last of the largest.
    const int n = std::clamp(prj.DischargeCount, 1, MaxDischarges);
    int low = 1, high = 1;
    for (int i = 2; i <= n; ++i) {
        if (prj.Discharge[i] < prj.Discharge[low]) low = i;
        if (prj.Discharge[i] >= prj.Discharge[high]) high = i;
    }
    if (notes & TailwaterHeldBelow)
        out.push_back("Tailwater : below the smallest discharge entered (" + q(prj.Discharge[low]) +
                      ") the tailwater entered for it (" + z(prj.TailwaterElev[low]) + ") is held");
    if (notes & TailwaterHeldAbove)
        out.push_back("Tailwater : above the largest discharge entered (" + q(prj.Discharge[high]) +
                      ") the tailwater entered for it (" + z(prj.TailwaterElev[high]) + ") is held");
    return out;
}

std::string ResultTable::Heading() const
{
    return Si() ? std::string("Results") : "Results (" + std::string(Units().Name) + " units)";
}

CurveTable::CurveTable(const Project& prj, const PerformanceCurve& curve, const UnitSystem& units,
                       const ResultCatalogue& catalogue)
    : ResultUnits(units, catalogue), prj_(&prj), curve_(&curve)
{
    points_ = ResultUnits::PointRows(HasRoad());
}

int CurveTable::Groups() const { return GroupCount(*prj_); }

std::vector<std::string> CurveTable::NoteLines() const { return TailwaterNoteLines(*prj_, curve_->TailwaterNotes, *this); }
std::vector<std::string> CurveTable::WarningLines() const
{
    std::vector<const CrossingPoint*> points;
    for (const CrossingPoint& p : curve_->Point) points.push_back(&p);
    return PointWarningLines(points);
}

int SectionResultTable::Rows() const { return std::clamp(table_->XsTableCount, 0, MaxSectionRows); }

std::string PlainNumberText(double value)
{
    std::string s = GeneralText(value);
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    if (!s.empty() && s[0] == '.') s.insert(0, "0");
    else if (s.size() > 1 && s[0] == '-' && s[1] == '.') s.insert(1, "0");
    return s;
}

std::string EchoText(double si, Dim d, const UnitSystem& u)
{
    if (u.Id == UnitSystemId::SI) return PlainNumberText(si);
    const double shown = ToShown(si, d, u);
    std::string s = PlainNumberText(shown);
    const std::size_t point = s.find('.');
    const bool exponent = s.find_first_of("Ee") != std::string::npos;
    if (exponent || (point != std::string::npos && s.size() - point - 1 > 3)) s = FixedText(shown, u[d].Decimals);
    return s;
}

const CalcStatus& SucceededStatus()
{
    static const CalcStatus ok;
    return ok;
}

std::string MessageWithCause(const CalcStatus& st)
{
    if (st.cause.empty()) return st.message;
    std::string s = st.message;
    if (!s.empty() && s.back() != '.') s += '.';
    return s + " " + st.cause;
}

}  // namespace pm
