#include "report_pages.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "barrel_groups.h"
#include "calc_choice.h"
#include "numbers.h"
#include "pageheader.h"
#include "surface.h"

namespace pm {

namespace {

QString Fixed(double v, int decimals) { return QString::fromStdString(FixedText(v, decimals)); }
QString Q(const std::string& s) { return QString::fromStdString(s); }
QString General(double v) { return QString::fromStdString(GeneralText(v)); }

// Label at x = 75 and value at x = 375 of the culvert column.
void CulvertRow(Surface& s, double y, const QString& label, const QString& value)
{
    s.TextAt(75, y, label);
    s.TextAt(375, y, value);
}

// Label at x = 550 (or indented) and value at x = valueX of the channel block.
void ChannelRow(Surface& s, double x, double y, const QString& label, const QString& value, double valueX)
{
    s.TextAt(x, y, label);
    s.TextAt(valueX, y, value);
}

// An entered value of the project in the units it is shown in, at a count of decimals.
QString Entry(const ResultUnits& u, double si, Dim d, int decimals) { return Fixed(u.Entered(si, d), decimals); }

// "<caption> (<unit>) :" as the input page labels its values.
QString Label(const ResultUnits& u, const char* caption, Dim d) { return Q(u.Caption(caption, d) + " :"); }

int Discharges(const Project& prj) { return std::clamp(prj.DischargeCount, 0, MaxDischarges); }

// Lowest y a text of a page may reach, and the top of the blocks of a continued page.
constexpr double PageFoot = 970;
constexpr double ContinuedTop = 110;

// The blocks of a report placed one below the other down its pages: a block that does not
// fit above the foot of its page begins the next one, at the top of that page. Only the
// blocks of the page being drawn are drawn; the count of pages comes out of the same walk,
// so drawing and counting never disagree.
class Flow {
public:
    // firstTop: where the blocks begin on the first page; pageHasContent: that page holds
    // something above them already, so that a first block too tall for the room goes over.
    Flow(int page, double firstTop, double foot, bool pageHasContent)
        : want_(page), y_(firstTop), foot_(foot), placed_(pageHasContent)
    {
    }

    // A block h units high; draw(y) draws it with its top at y when it falls on the page drawn.
    // It begins a new page unless `need` units (at least h: a title needs the room of what
    // follows it too) fit above the foot.
    template <class Draw>
    void Block(double h, Draw draw, double need = 0)
    {
        // a block taller than a page is not carried over: it would not fit there either
        if (y_ + std::max(h, need) > foot_ && placed_) {
            ++page_;
            y_ = ContinuedTop;
        }
        placed_ = true;
        if (page_ == want_) draw(y_);
        y_ += h;
    }
    void Gap(double h) { y_ += h; }
    int Pages() const { return page_; }

private:
    int want_;
    int page_ = 1;
    double y_;
    double foot_;
    bool placed_;  // something is on the current page
};

// The lines of text wrapped to the room from x to the right margin, in the current font.
QStringList Wrapped(const Surface& s, double x, const QString& text) { return WrapText(s, text, 950 - x); }

// A list of lines at x, pitch apart, wrapped at the right margin (the lines a text wraps
// onto go 25 units further right): one block per text, so that a list may go on over a page.
void LineBlocks(Surface& s, Flow& flow, double x, double pitch, const QStringList& texts)
{
    for (const QString& text : texts) {
        const QStringList lines = Wrapped(s, x + 25, text);
        flow.Block(pitch * lines.size(), [&](double y) {
            for (int k = 0; k < lines.size(); ++k) s.TextAt(k == 0 ? x : x + 25, y + pitch * k, lines[k]);
        });
    }
}

// The crossing as the user entered it, one text per item: barrels, the road crest (and the
// points of a crest profile), its width and surface, the design criteria and the design floods.
QStringList CrossingInputLines(const ResultUnits& u, const Project& prj, bool barrelNote)
{
    const Crossing& x = prj.Xing;
    auto measure = [&](double si, Dim d) { return Q(u.Measure(u.Entered(si, d), d)); };
    QStringList out;
    out << QStringLiteral("Identical barrels : %1").arg(x.BarrelCount) +
               (barrelNote ? QStringLiteral(" (the culvert results are those of one barrel)") : QString());
    for (int g = 2; g <= 1 + std::clamp(x.MoreGroupCount, 0, MaxBarrelGroups - 1); ++g) {
        const BarrelGroup& b = x.MoreGroup[g - 1];
        out << QStringLiteral("Barrel group %1 : %2 x ").arg(g).arg(b.BarrelCount) + QString::fromStdString(ShapeNameOf(b.ShapeCode)) +
                   QStringLiteral(", rise ") + measure(b.CulvertRise, Dim::Length) +
                   (b.ShapeCode >= 2 && b.ShapeCode <= 4 ? QStringLiteral(", span ") + measure(b.CulvertSpan, Dim::Length) : QString()) +
                   QStringLiteral(", inverts ") + measure(b.UsInvertElev, Dim::Elevation) + QStringLiteral(" / ") +
                   measure(b.DsInvertElev, Dim::Elevation) + QStringLiteral(", length ") + measure(b.CulvertLength, Dim::Length) +
                   QStringLiteral(", n ") + Fixed(b.ManningN, 3) + QStringLiteral(", Ke ") + Fixed(b.EntranceLossCoeff, 2) +
                   QStringLiteral(", Kx ") + Fixed(b.ExitLossCoeff, 2) +
                   (b.InletCode.empty() ? QString() : QStringLiteral(", inlet ") + QString::fromStdString(b.InletCode));
    }
    if (x.RoadKind == 1) {
        out << QStringLiteral("Road crest : constant, elevation ") + measure(x.CrestElev, Dim::Elevation) +
                   QStringLiteral(", length ") + measure(x.CrestLength, Dim::Length);
    } else if (x.RoadKind == 2) {
        out << QStringLiteral("Road crest : profile of %1 points, lowest ").arg(x.CrestPointCount) +
                   measure(LowestCrest(x), Dim::Elevation);
        QStringList points;
        for (int k = 1; k <= std::clamp(x.CrestPointCount, 0, MaxCrestPoints); ++k)
            points << measure(x.CrestStation[k], Dim::Length) + QStringLiteral(" : ") +
                          measure(x.CrestPointElev[k], Dim::Elevation);
        out << QStringLiteral("Crest profile (station : elevation) : ") + points.join(QStringLiteral(", "));
    } else {
        out << QStringLiteral("Road crest : none");
    }
    if (x.RoadKind != 0)
        out << QStringLiteral("Crest width : ") + measure(x.CrestWidth, Dim::Length) + QStringLiteral(", ") +
                   (x.RoadSurface == 2 ? QStringLiteral("gravel") : QStringLiteral("paved"));
    QStringList criteria;
    for (int k = 1; k <= CriterionCount; ++k)
        if (x.CriterionGiven[k]) criteria << Q(u.CriterionTitle(prj, k));
    out << QStringLiteral("Design criteria : ") + (criteria.isEmpty() ? QStringLiteral("none") : criteria.join(QStringLiteral(", ")));
    QStringList floods;
    for (int i = 1; i <= std::clamp(x.FloodCount, 0, MaxDesignFloods); ++i)
        floods << QString::fromStdString(x.FloodName[i]) + QStringLiteral(" ") +
                      Q(u.Fixed(u.Entered(x.FloodDischarge[i], Dim::Discharge), Dim::Discharge));
    out << (floods.isEmpty() ? QStringLiteral("Design floods : none")
                             : Q(u.Caption("Design floods", Dim::Discharge)) + QStringLiteral(" : ") +
                                   floods.join(QStringLiteral(", ")));
    return out;
}

// The tailwater rating table or irregular channel when one is the tailwater's source.
QStringList TailwaterSourceLines(const ResultUnits& u, const Project& prj)
{
    auto shown = [&](double si, Dim d) { return Q(u.Fixed(u.Entered(si, d), d)); };
    QStringList out;
    if (TailwaterKind(prj) == TailwaterFromRating) {
        const TailwaterRating& t = prj.TwRating;
        QStringList pairs;
        for (int k = 1; k <= std::clamp(t.PairCount, 0, MaxRatingPairs); ++k)
            pairs << shown(t.Discharge[k], Dim::Discharge) + QStringLiteral(" : ") + shown(t.Elevation[k], Dim::Elevation);
        out << QStringLiteral("Tailwater rating (") + Q(std::string(u.Unit(Dim::Discharge))) + QStringLiteral(" : ") +
                   Q(std::string(u.Unit(Dim::Elevation))) + QStringLiteral(") : ") + pairs.join(QStringLiteral(", ")) +
                   (t.Extrapolate ? QStringLiteral("; extrapolated above it") : QStringLiteral("; none above it"));
    } else if (TailwaterKind(prj) == TailwaterFromSection) {
        const IrregularChannel& c = prj.TwSection;
        QStringList points;
        for (int k = 1; k <= std::clamp(c.PointCount, 0, MaxSectionPoints); ++k)
            points << shown(c.Station[k], Dim::Length) + QStringLiteral(" : ") + shown(c.Elevation[k], Dim::Elevation);
        out << QStringLiteral("Tailwater channel section (station : elevation, ") + Q(std::string(u.Unit(Dim::Length))) +
                   QStringLiteral(") : ") + points.join(QStringLiteral(", "));
        out << QStringLiteral("Banks at ") + shown(c.LeftBank, Dim::Length) + QStringLiteral(" and ") +
                   Q(u.Measure(u.Entered(c.RightBank, Dim::Length), Dim::Length)) + QStringLiteral(", Manning's n ") +
                   Fixed(c.LeftN, 3) + QStringLiteral(" / ") + Fixed(c.MainN, 3) + QStringLiteral(" / ") + Fixed(c.RightN, 3) +
                   QStringLiteral(", slope ") + Fixed(c.Slope, 5);
    }
    return out;
}

// A section title in bold 10 point type; the type stays at 10 point, not bold.
void Title(Surface& s, double y, const QString& title)
{
    s.SetFontSize(10);
    s.SetFontBold(true);
    s.TextAt(50, y, title);
    s.SetFontBold(false);
}

// The header of every page; returns the height it takes beyond its first line. Its
// description takes as many lines as the fixed content of the first page, ending at
// `fixedFoot`, leaves room for (four at most). Pages after the first get the title of the
// report again, marked as continued.
double PageStart(Surface& s, const Project& prj, const QDate& day, int page, const QString& title, double fixedFoot)
{
    s.SetFontName(QStringLiteral("Arial"));
    s.SetFontSize(10);
    s.SetFontBold(true);
    const double room = PageFoot - fixedFoot, line = s.TextHeight(title);
    const int lines = std::clamp(1 + static_cast<int>(std::floor(room / line)), 1, 4);
    const double dy = PrintPageHeader(s, prj, 50, day, lines);
    if (page > 1) {
        ShiftedSurface shifted(s, dy);
        shifted.TextAt(50, 80, title + QStringLiteral(" (continued) :"));
    }
    return dy;
}

}  // namespace

namespace {

// Where the two columns of the input page end: the foot of the divider between them.
double InputColumnsEnd(const Project& prj)
{
    double left = 345;
    switch (prj.ShapeCode) {
    case 2: left = 400; break;
    case 3:
    case 4: left = 370; break;
    case 5: left = 425 + 25 * (std::clamp(prj.UserPairCount, 0, MaxTableRows) + 1); break;
    default: break;
    }
    double right = 170 + 25 * (Discharges(prj) + 1);
    if (TailwaterKind(prj) == TailwaterFromChannel) {
        const int rows = std::clamp(prj.ChannelUserPairCount, 0, MaxTableRows);
        right = prj.ChannelShape == 2 ? 550 : prj.ChannelShape == 3 ? 520 + 20 * (rows + 1) : 525;
    }
    return std::max(left, right);
}

// The culvert geometry on the left and the boundary conditions on the right, below the title.
void DrawInputColumns(Surface& s, const Project& prj)
{
    const ResultUnits u(UnitsOf(prj.DisplayUnits));
    s.SetFontBold(true);
    s.TextAt(50, 80, QStringLiteral("INPUT VALUES :"));
    s.TextAt(75, 120, QStringLiteral("CULVERT GEOMETRY :"));
    s.TextAt(525, 120, QStringLiteral("BOUNDARY CONDITIONS :"));
    s.SetFontBold(false);

    CulvertRow(s, 145, Label(u, "U/S Invert Elevation", Dim::Elevation), Entry(u, prj.UsInvertElev, Dim::Elevation, 3));
    CulvertRow(s, 170, Label(u, "D/S Invert Elevation", Dim::Elevation), Entry(u, prj.DsInvertElev, Dim::Elevation, 3));
    CulvertRow(s, 195, Label(u, "Culvert Length", Dim::Length), Entry(u, prj.CulvertLength, Dim::Length, 1));
    CulvertRow(s, 220, QStringLiteral("Entrance Loss Coeff. :"), Fixed(prj.EntranceLossCoeff, 1));
    CulvertRow(s, 245, QStringLiteral("Exit Loss Coeff. :"), Fixed(prj.ExitLossCoeff, 1));
    CulvertRow(s, 270, QStringLiteral("Manning Roughness Coeff. :"), Fixed(prj.ManningN, 3));
    // The name follows the shape code, which is what the run used.
    const std::string shape = ShapeNameOf(prj.ShapeCode);
    CulvertRow(s, 295, QStringLiteral("Culvert Shape :"), QString::fromStdString(shape.empty() ? prj.ShapeName : shape));
    CulvertRow(s, 320, Label(u, "Culvert Height", Dim::Length), Entry(u, prj.CulvertRise, Dim::Length, 3));

    switch (prj.ShapeCode) {
    case 2:
        CulvertRow(s, 345, Label(u, "Culvert Width", Dim::Length), Entry(u, prj.CulvertSpan, Dim::Length, 3));
        CulvertRow(s, 375, Label(u, "Top Radius", Dim::Length), Entry(u, prj.TopRadius, Dim::Length, 3));
        break;
    case 3:
    case 4:
        CulvertRow(s, 345, QStringLiteral("Culvert Width :"), Entry(u, prj.CulvertSpan, Dim::Length, 3));
        break;
    case 5: {
        s.TextAt(75, 400, QStringLiteral("User Defined Shape:"));
        s.TextAt(75, 425, Q(u.Caption("Depth", Dim::Length) + ":"));
        s.TextAt(275, 425, Q(u.Caption("Top Width", Dim::Length)));
        const int rows = std::clamp(prj.UserPairCount, 0, MaxTableRows);
        for (int r = 1; r <= rows; ++r) {
            s.TextAt(90, 425 + 25 * r, Entry(u, prj.UserDepth[r], Dim::Length, 3));
            s.TextAt(290, 425 + 25 * r, Entry(u, prj.UserTopWidth[r], Dim::Length, 3));
        }
        break;
    }
    default:
        break;
    }

    const int n = Discharges(prj);
    s.TextAt(550, 145, QStringLiteral("Boundary Condition Type :"));
    const int kind = TailwaterKind(prj);
    s.TextAt(800, 145, kind == TailwaterFromChannel ? QStringLiteral("Calculated")
                       : kind == TailwaterFromRating ? QStringLiteral("Rating Table")
                       : kind == TailwaterFromSection ? QStringLiteral("Irregular Channel")
                                                     : QStringLiteral("Specified"));
    s.TextAt(550, 170, QStringLiteral("No."));
    s.TextAt(625, 170, Q(u.Caption("Q", Dim::Discharge)));
    s.TextAt(775, 170, Q(u.Caption("TW Head El.", Dim::Elevation)));
    for (int i = 1; i <= n; ++i) {
        const double y = 170 + 25 * i;
        s.TextAt(550, y, General(i));
        s.TextAt(625, y, Entry(u, prj.Discharge[i], Dim::Discharge, 2));
        s.TextAt(800, y, Entry(u, prj.TailwaterElev[i], Dim::Elevation, 3));
    }

    if (kind == TailwaterFromChannel) {
        const int rows = std::clamp(prj.ChannelUserPairCount, 0, MaxTableRows);
        switch (prj.ChannelShape) {
        case 2:
            s.TextAt(550, 400, QStringLiteral("D/S Channel Data - Trapezoidal"));
            break;
        case 3:
            s.TextAt(550, 400, QStringLiteral("D/S Channel Data - User Defined"));
            break;
        default:
            s.TextAt(550, 400, QStringLiteral("D/S Channel Data - Rectangular"));
            break;
        }
        // the values at x = 775, or as far right as the widest label needs
        const double valueX = std::max(775.0, 550 + s.TextWidth(QStringLiteral("Channel Manning Coeff. :")) + 10);
        ChannelRow(s, 550, 425, Label(u, "Bed Elevation", Dim::Elevation), Entry(u, prj.ChannelBedElev, Dim::Elevation, 3),
                   valueX);
        ChannelRow(s, 575, 450, QStringLiteral("Channel Slope :"), Fixed(prj.ChannelSlope, 4), valueX);
        ChannelRow(s, 550, 475, QStringLiteral("Channel Manning Coeff. :"), Fixed(prj.ChannelManningN, 3), valueX);
        if (prj.ChannelShape != 3)
            ChannelRow(s, 550, 500, Label(u, "Bed Width", Dim::Length), Entry(u, prj.ChannelBedWidth, Dim::Length, 1),
                       valueX);
        if (prj.ChannelShape == 2)
            ChannelRow(s, 550, 525, QStringLiteral("Side Slope (Hor:Ver) :"), Fixed(prj.ChannelSideSlope, 1), valueX);
        if (prj.ChannelShape == 3) {
            s.SetFontSize(8);
            s.TextAt(550, 500, Q(u.Caption("Depth", Dim::Length) + ":"));
            s.TextAt(750, 500, Q(u.Caption("Top Width", Dim::Length)));
            for (int r = 1; r <= rows; ++r) {
                s.TextAt(550, 500 + 20 * r, Entry(u, prj.ChannelUserDepth[r], Dim::Length, 3));
                s.TextAt(775, 500 + 20 * r, Entry(u, prj.ChannelUserTopWidth[r], Dim::Length, 3));
            }
        }
    }

    s.SetDrawWidth(4);
    s.Line(500, 120, 500, InputColumnsEnd(prj));
}

}  // namespace

int PrintInputReport(Surface& page, const Project& prj, const QDate& day, int pageNumber)
{
    const double dy = PageStart(page, prj, day, pageNumber, QStringLiteral("INPUT VALUES"), InputColumnsEnd(prj));
    ShiftedSurface s(page, dy);
    if (pageNumber == 1) DrawInputColumns(s, prj);

    // How the project is calculated and the crossing, under the columns or on a page of their own.
    s.SetFontSize(10);
    s.SetFontBold(false);
    Flow flow(pageNumber, InputColumnsEnd(prj) + 30, PageFoot - dy, true);
    flow.Block(30, [&](double y) { Title(s, y, QStringLiteral("CALCULATION AND CROSSING :")); }, 30 + 25);
    LineBlocks(s, flow, 75, 25,
               {QString::fromStdString("Method : " + MethodName(prj.Method)),
                QString::fromStdString("Inlet Control : " + InletTypeText(prj.InletCode))});
    const ResultUnits units(UnitsOf(prj.DisplayUnits));
    LineBlocks(s, flow, 75, 25, TailwaterSourceLines(units, prj));
    LineBlocks(s, flow, 75, 25, CrossingInputLines(units, prj, false));
    return flow.Pages();
}

namespace {

// A heading in its column from `left`, `width` units wide: in bold 10 point type, or 8
// point where 10 point would reach the rules; centred, or 10 units from the left rule.
void ColumnHeading(Surface& s, double left, double width, double y, const QString& text, bool centred)
{
    s.SetFontBold(true);
    s.SetFontSize(10);
    if (s.TextWidth(text) > width - 8) s.SetFontSize(8);
    s.TextAt(centred ? left + std::floor((width - s.TextWidth(text)) / 2) : left + 10, y, text);
    s.SetFontSize(10);
}

// The foot of the profile table: its rows follow the station count of discharge 1, never
// past the stored stations.
double ResultsTablesEnd(const ResultTable& t)
{
    return 462 + 20 * (t.Discharges() >= 1 ? t.StoredStations(1) : 0);
}

// The summary table and the profile table of the results page; returns the foot of the tables.
double DrawResultsTables(Surface& s, const ResultTable& t)
{
    const int n = t.Discharges();
    const double r1 = 265 + 140 * n;  // right edge of the summary table
    const double r2 = 215 + 150 * n;  // right edge of the profile table
    auto heading = [&](int i) { return Q(t.DischargeHeading(i)); };

    s.SetFontBold(true);
    s.TextAt(50, 80, QStringLiteral("RESULTS :"));

    s.SetDrawWidth(4);
    s.Line(40, 100, r1, 100);
    for (int i = 1; i <= n; ++i) ColumnHeading(s, 265 + 140 * (i - 1), 140, 105, heading(i), true);
    s.SetDrawWidth(4);
    s.Line(40, 125, r1, 125);
    s.SetFontBold(false);

    // One row every 25 units from 130, each under a thin rule; a thick rule closes the table.
    const int rowCount = static_cast<int>(t.Summary().size());
    const double tableBottom = 150 + 25 * (rowCount - 1);
    for (int k = 0; k < rowCount; ++k) {
        const ResultRow& row = t.Summary()[static_cast<std::size_t>(k)];
        const double y = 130 + 25 * k;
        s.TextAt(50, y, Q(t.ReportCaption(row)));
        for (int i = 1; i <= n; ++i) {
            QString text = Q(t.Text(row, i));
            if (row.key == FreeboardKey && t.Value(row, i) < 0) text += QLatin1String(NegativeFreeboardMark);
            s.TextAt(300 + 140 * (i - 1), y, text);
        }
        s.SetDrawWidth(k == rowCount - 1 ? 4 : 2);
        s.Line(40, y + 20, r1, y + 20);
    }
    // the flow type of each discharge under the table, in the room above the profiles: in
    // smaller type over two lines where it is wider than its column
    s.TextAt(50, tableBottom + 12, QLatin1String(FlowTypeTitle));
    for (int i = 1; i <= n; ++i) {
        const QString flow = Q(t.FlowType(i));
        const double x = 275 + 140 * (i - 1), room = 130;
        if (s.TextWidth(flow) <= room) {
            s.TextAt(x, tableBottom + 12, flow);
            continue;
        }
        s.SetFontSize(8);
        const QStringList lines = WrapText(s, flow, room);
        const double h = s.TextHeight(flow);
        for (int k = 0; k < std::min<int>(lines.size(), 2); ++k)
            s.TextAt(x, tableBottom + 8 + h * k, k == 1 && lines.size() > 2 ? ElideText(s, lines.mid(1).join(QLatin1Char(' ')), room) : lines[k]);
        s.SetFontSize(10);
    }
    s.SetDrawWidth(4);
    s.Line(40, 100, 40, tableBottom);
    s.Line(265, 100, 265, tableBottom);
    s.SetDrawWidth(2);
    for (int i = 2; i <= n; ++i) s.Line(265 + 140 * (i - 1), 100, 265 + 140 * (i - 1), tableBottom);
    s.SetDrawWidth(4);
    s.Line(r1, 100, r1, tableBottom);

    s.SetFontBold(true);
    s.TextAt(50, 375, QStringLiteral("PROFILES :"));
    s.SetDrawWidth(4);
    s.Line(40, 395, r2, 395);
    for (int i = 1; i <= n; ++i) ColumnHeading(s, 215 + 150 * (i - 1), 150, 400, heading(i), false);
    s.SetFontBold(false);
    // the distance, then the quantities of each discharge (depth and velocity) side by side in
    // its 150 units
    const auto columns = t.Stations();
    const StationColumn& x = columns[0];
    const double pitch = 150.0 / static_cast<double>(std::max<std::size_t>(1, columns.size() - 1));
    auto column = [&](int i, std::size_t c) { return 225 + 150 * (i - 1) + pitch * static_cast<double>(c - 1); };
    s.TextAt(50, 420, Q(t.Caption(x, x.reportCaption)));
    for (int i = 1; i <= n; ++i)
        for (std::size_t c = 1; c < columns.size(); ++c)
            s.TextAt(column(i, c), 420, Q(t.Caption(columns[c], columns[c].reportCaption)));
    s.SetDrawWidth(4);
    s.Line(40, 445, r2, 445);

    // Rows follow the station count of discharge 1, never past the stored stations.
    const int m = n >= 1 ? t.StoredStations(1) : 0;
    for (int j = 1; j <= m; ++j) {
        const double y = 440 + 20 * j;
        s.TextAt(70, y, Q(t.Text(x, 1, j, x.reportDecimals)));
        for (int i = 1; i <= n; ++i)
            for (std::size_t c = 1; c < columns.size(); ++c)
                s.TextAt(column(i, c), y, Q(t.Text(columns[c], i, j, columns[c].reportDecimals)));
        if (j < m) {
            s.SetDrawWidth(2);
            s.Line(40, 457 + 20 * j, r2, 457 + 20 * j);
        } else {
            s.SetDrawWidth(4);
            s.Line(40, 462 + 20 * m, r2, 462 + 20 * m);
        }
    }
    const double bottom = 462 + 20 * m;
    s.SetDrawWidth(4);
    s.Line(40, 395, 40, bottom);
    s.Line(215, 395, 215, bottom);
    s.SetDrawWidth(2);
    for (int i = 2; i <= n; ++i) s.Line(215 + 150 * (i - 1), 395, 215 + 150 * (i - 1), bottom);
    s.SetDrawWidth(4);
    s.Line(r2, 395, r2, bottom);

    return ResultsTablesEnd(t);
}

}  // namespace

int PrintResultsReport(Surface& page, const ResultTable& t, const QDate& day, int pageNumber)
{
    const Project& prj = t.Input();
    QStringList notes;
    for (const std::string& line : t.NoteLines()) notes << QString::fromStdString(line);
    // the header's description gives way to the notes, so that they stay under the tables
    const double tablesEnd = ResultsTablesEnd(t);
    const double dy = PageStart(page, prj, day, pageNumber, QStringLiteral("RESULTS"),
                                tablesEnd + (notes.isEmpty() ? 0 : 15 + 18 * notes.size()));
    ShiftedSurface s(page, dy);
    if (pageNumber == 1) DrawResultsTables(s, t);

    // Method, inlet type and warnings under the profile table, when there are any; those that
    // do not fit go on to a page of their own.
    s.SetFontSize(8);
    s.SetFontBold(false);
    Flow flow(pageNumber, tablesEnd + 15, PageFoot - dy, true);
    LineBlocks(s, flow, 50, 18, notes);
    return flow.Pages();
}

namespace {

// A table of the crossing page: a row per quantity and criterion, a column per point.
struct CrossingTable {
    QString title;
    QStringList heads;                 // one per point
    QStringList labels;                // one per row
    std::vector<QStringList> cells;    // [row][point]
};

CrossingTable TableOf(const ResultTable& r, const QString& title, const PointColumns& cols)
{
    CrossingTable t{title, {}, {}, {}};
    for (const std::string& h : cols.heads) t.heads << Q(h);
    auto row = [&](const std::string& label, auto cell) {
        t.labels << Q(label);
        QStringList cells;
        for (const CrossingPoint* p : cols.points) cells << (p->Ok ? Q(cell(*p)) : QStringLiteral("failed"));
        t.cells.push_back(cells);
    };
    for (const PointRow* q : r.PointRows()) row(r.Caption(*q), [&](const CrossingPoint& p) { return r.Text(*q, p); });
    // With several barrel groups, each group's share; the largest velocity and HW/rise marked.
    for (int g = 1; r.Groups() > 1 && g <= r.Groups(); ++g)
        for (const GroupRow& q : r.GroupRows()) row(r.Caption(q, g), [&](const CrossingPoint& p) { return r.Text(q, p, g); });
    for (int k : r.Criteria()) row(r.CriterionTitle(k), [&](const CrossingPoint& p) { return r.Mark(k, p); });
    return t;
}

// The table in as few blocks of columns as the page's width allows: in 10 point type when
// every column fits beside the labels, else in 8 point, in more than one block where even
// that is too narrow. A column is as wide as its cells; a heading wider than that goes over
// two lines (cut short with "..." beyond them). Each block repeats the row labels; the
// title heads the first.
void TableBlocks(Surface& s, Flow& flow, const CrossingTable& t)
{
    constexpr double LabelLeft = 50, Right = 950, Gap = 15;
    const int n = t.heads.size();
    struct Fit {
        double size, left, col, pitch;
        int perBlock;
    };
    auto fit = [&](double size) {
        s.SetFontSize(size);
        s.SetFontBold(false);
        double label = 0, col = 0;
        for (const QString& l : t.labels) label = std::max(label, s.TextWidth(l));
        for (const QStringList& r : t.cells)
            for (const QString& c : r) col = std::max(col, s.TextWidth(c));
        // room for the longest word of a heading, and for a heading on two lines
        s.SetFontBold(true);
        for (const QString& h : t.heads) {
            for (const QString& word : h.split(QLatin1Char(' '), Qt::SkipEmptyParts)) col = std::max(col, s.TextWidth(word));
            col = std::max(col, s.TextWidth(h) / 2);
        }
        s.SetFontBold(false);
        const double left = LabelLeft + label + 2 * Gap;
        col = std::min(col + Gap, Right - left);
        const int per = std::max(1, static_cast<int>((Right - left) / col));
        return Fit{size, left, col, size >= 10 ? 20.0 : 18.0, per};
    };
    Fit f = fit(10);
    if (f.perBlock < n) f = fit(8);

    // the headings as their columns show them, and whether any takes two lines
    s.SetFontSize(f.size);
    s.SetFontBold(true);
    std::vector<QStringList> heads;
    bool twoLines = false;
    for (const QString& h : t.heads) {
        QStringList lines = WrapText(s, h, f.col - Gap);
        if (lines.size() > 2) lines = {lines[0], ElideText(s, lines.mid(1).join(QLatin1Char(' ')), f.col - Gap)};
        twoLines = twoLines || lines.size() > 1;
        heads.push_back(lines);
    }
    s.SetFontBold(false);
    const double headPitch = s.TextHeight(QStringLiteral("Hg"));
    const double headRoom = std::max(20.0, (twoLines ? 2 : 1) * headPitch + 4);

    const int blocks = (n + f.perBlock - 1) / f.perBlock;
    for (int b = 0; b < blocks; ++b) {
        const int first = b * f.perBlock, count = std::min(f.perBlock, n - first);
        const double titleRoom = b == 0 ? 40 : 15;
        const double h = titleRoom + headRoom + 5 + f.pitch * t.labels.size() + 10;
        flow.Block(h, [&](double y) {
            const double right = f.left + f.col * count;
            if (b == 0) Title(s, y + 15, t.title);
            y += titleRoom;
            s.SetFontSize(f.size);
            s.SetFontBold(true);
            for (int k = 0; k < count; ++k) {
                const QStringList& lines = heads[static_cast<std::size_t>(first + k)];
                for (int l = 0; l < lines.size(); ++l) s.TextAt(f.left + f.col * k, y + headPitch * l, lines[l]);
            }
            s.SetFontBold(false);
            y += headRoom;
            s.SetDrawWidth(2);
            s.Line(40, y, right, y);
            y += 5;
            for (std::size_t r = 0; r < t.labels.size(); ++r) {
                s.TextAt(LabelLeft, y, t.labels[static_cast<int>(r)]);
                for (int k = 0; k < count; ++k) s.TextAt(f.left + f.col * k, y, t.cells[r][first + k]);
                y += f.pitch;
            }
            s.Line(40, y, right, y);
            s.SetFontSize(10);
        });
    }
    s.SetFontSize(10);
}

}  // namespace

int PrintCrossingReport(Surface& page, const ResultTable& t, const QDate& day, int pageNumber)
{
    if (!t.HasCrossing()) return 0;
    const Project& prj = t.Input();
    const double dy = PageStart(page, prj, day, pageNumber, QStringLiteral("CROSSING"), 105);
    ShiftedSurface s(page, dy);
    if (pageNumber == 1) Title(s, 80, QStringLiteral("CROSSING :"));
    s.SetFontSize(10);
    s.SetFontBold(false);
    Flow flow(pageNumber, 105, PageFoot - dy, false);
    LineBlocks(s, flow, 75, 22, CrossingInputLines(t, prj, true));

    TableBlocks(s, flow, TableOf(t, QStringLiteral("DISCHARGES :"), t.DischargeColumns()));
    if (t.Floods() > 0) TableBlocks(s, flow, TableOf(t, QStringLiteral("DESIGN FLOODS :"), t.FloodColumns()));
    QStringList capacity;
    for (const std::string& note : t.CrossingNoteLines())
        if (note.rfind("Crossing :", 0) != 0) capacity << QString::fromStdString(note);
    flow.Block(40, [&](double y) { Title(s, y + 15, QStringLiteral("CAPACITY :")); }, 40 + 22);
    LineBlocks(s, flow, 75, 22, capacity);
    return flow.Pages();
}

int PrintComparisonReport(Surface& page, const Project& prj, const Comparison& c, const QDate& day, int pageNumber)
{
    const double dy = PageStart(page, prj, day, pageNumber, QStringLiteral("COMPARISON OF VARIANTS"), 105);
    ShiftedSurface s(page, dy);
    if (pageNumber == 1) Title(s, 80, QStringLiteral("COMPARISON OF VARIANTS :"));
    s.SetFontSize(10);
    s.SetFontBold(false);
    Flow flow(pageNumber, 105, PageFoot - dy, false);
    QStringList designs;
    for (const std::string& d : c.Designs) designs << QtText(d);
    for (const std::string& note : c.Notes) designs << QtText(note);
    if (c.Names.size() > 1)
        designs << QStringLiteral("Difference : the value of the variant to its left less that of ") + QtText(c.Names[0]);
    LineBlocks(s, flow, 75, 22, designs);

    // a table per quantity: a row per discharge and design flood, a column per variant and
    // after each but the first its difference to the first
    QStringList heads;
    for (std::size_t k = 0; k < c.Names.size(); ++k) {
        heads << QtText(c.Names[k]);
        if (k > 0) heads << QStringLiteral("Difference");
    }
    std::vector<std::string> captions;
    for (const ComparedLine& l : c.Lines)
        if (std::find(captions.begin(), captions.end(), l.Caption) == captions.end()) captions.push_back(l.Caption);
    for (const std::string& caption : captions) {
        CrossingTable t{QtText(caption) + QStringLiteral(" :"), heads, {}, {}};
        for (const ComparedLine& l : c.Lines) {
            if (l.Caption != caption) continue;
            t.labels << QtText(c.Cases[static_cast<std::size_t>(l.Case)].Label);
            QStringList cells;
            for (std::size_t k = 0; k < l.Values.size(); ++k) {
                cells << QtText(l.Values[k]);
                if (k > 0) cells << QtText(l.Differences[k]);
            }
            t.cells.push_back(cells);
        }
        TableBlocks(s, flow, t);
    }
    return flow.Pages();
}

}  // namespace pm

namespace pm {

int PrintResultsReport(Surface& s, const Project& prj, const RunResults& res, const QDate& day, int page)
{
    return PrintResultsReport(s, DisplayTable(prj, res), day, page);
}

int PrintCrossingReport(Surface& s, const Project& prj, const RunResults& res, const QDate& day, int page)
{
    return PrintCrossingReport(s, DisplayTable(prj, res), day, page);
}

}  // namespace pm
