#include "restab.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>

#include "surface.h"
#include "window_look.h"

namespace pm {

namespace {

QTableWidget* MakeGrid(QWidget* parent, const char* name)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setTextElideMode(Qt::ElideNone);
    g->setWordWrap(false);
    // Tab goes on to the next grid; the arrow keys move within one.
    g->setTabKeyNavigation(false);
    // Rows as high as the text needs, so more stations show at once.
    const int rowHeight = QFontMetrics(g->font()).height() + 6;
    g->verticalHeader()->setMinimumSectionSize(rowHeight);
    g->verticalHeader()->setDefaultSectionSize(rowHeight);
    return g;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text)
{
    QLabel* l = MakeHeading(parent, name, text);
    l->adjustSize();
    return l;
}

// Writes the texts; row 0 and column 0 are shaded like fixed cells.
void Fill(QTableWidget* g, const GridTexts& t)
{
    const QBrush fixed(QColor(192, 192, 192));
    for (int r = 0; r < g->rowCount() && r < static_cast<int>(t.size()); ++r)
        for (int c = 0; c < g->columnCount() && c < static_cast<int>(t[r].size()); ++c) {
            auto* item = g->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                g->setItem(r, c, item);
            }
            item->setText(QString::fromStdString(t[r][c]));
            item->setFlags(Qt::ItemIsEnabled);
            if (r == 0 || c == 0) item->setBackground(fixed);
        }
}

void Align(QTableWidget* g, int firstCol, int lastCol, Qt::Alignment a)
{
    for (int c = firstCol; c <= lastCol; ++c)
        for (int r = 0; r < g->rowCount(); ++r)
            if (auto* item = g->item(r, c)) item->setTextAlignment(a);
}

}  // namespace

ResTab::ResTab(const Project& prj, const RunResults& res, QWidget* parent) : QWidget(parent), prj_(prj), res_(res)
{
    setObjectName(QStringLiteral("ResTab"));
    setWindowTitle(QStringLiteral("Results Table"));
    setProperty("helpContext", 4);

    // the results in the project's display units, the heading naming any but SI
    ResLabel = MakeLabel(this, "ResLabel", QString::fromStdString(DisplayTable(prj, res).Heading()));
    ResGrid = MakeGrid(this, "ResGrid");
    NoteArea = new QScrollArea(this);
    NoteArea->setObjectName(QStringLiteral("ResNoteArea"));
    NoteArea->setFrameShape(QFrame::NoFrame);
    NoteArea->setWidgetResizable(false);  // PlaceControls sizes the label to its lines
    NoteArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ResNote = new QLabel;
    ResNote->setObjectName(QStringLiteral("ResNote"));
    ResNote->setWordWrap(true);
    ResNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ResNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    NoteArea->setWidget(ResNote);
    FloodLabel = MakeLabel(this, "FloodLabel", QStringLiteral("Design Floods"));
    FloodGrid = MakeGrid(this, "FloodGrid");
    ProfLabel = MakeLabel(this, "ProfLabel", QStringLiteral("Profile"));
    ProfGrid = MakeGrid(this, "ProfGrid");

    LayoutResultsTable(parent ? parent->size() : QSize(800, 600));
    FillResultsGrid();
    FillFloodGrid();
    FillProfileGrid();
}

void ResTab::LayoutResultsTable(const QSize& clientArea)
{
    FitToClientArea(this, clientArea.expandedTo(LeastSize()));
    PlaceControls();
}

namespace {

int Sum(const std::vector<int>& widths)
{
    int total = 0;
    for (int w : widths) total += w;
    return total;
}

int FrameSpace(const QTableWidget* g) { return 2 * g->frameWidth(); }

int ScrollBarExtent(const QTableWidget* g)
{
    return g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g->verticalScrollBar());
}

int RowsHeight(const QTableWidget* g, int rows)
{
    int total = 0;
    for (int r = 0; r < rows && r < g->rowCount(); ++r) total += g->rowHeight(r);
    return total;
}

// Height of a grid `width` wide that shows its first `rows` rows whole: a horizontal scroll
// bar comes in when the columns are wider than the grid.
int FullHeight(const QTableWidget* g, int rows, const std::vector<int>& widths, int width)
{
    const int bar = Sum(widths) > width - FrameSpace(g) ? ScrollBarExtent(g) : 0;
    return RowsHeight(g, rows) + FrameSpace(g) + bar;
}

// Gives the columns after the first an equal share of the room the grid has beyond their
// own widths (the title column takes what does not divide), from the grid's own size, so
// it holds before the grid is first shown too. The scroll bars are set to what the grid
// needs: across only when the columns are wider than the grid, down only when the rows do
// not fit, so a bar left from an earlier size never takes the room.
void WidenToGrid(QTableWidget* g, const std::vector<int>& widths)
{
    if (widths.empty() || int(widths.size()) != g->columnCount()) return;
    int inner = g->width() - FrameSpace(g);
    const int total = Sum(widths);
    const bool across = total > inner;
    const int rowsRoom = g->height() - FrameSpace(g) - (across ? ScrollBarExtent(g) : 0);
    const bool down = RowsHeight(g, g->rowCount()) > rowsRoom;
    if (down) inner -= ScrollBarExtent(g);
    g->setHorizontalScrollBarPolicy(total > inner ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int spare = std::max(0, inner - total);
    const int n = g->columnCount() - 1;
    const int share = n > 0 ? spare / n : 0;
    for (int c = 0; c < g->columnCount(); ++c)
        g->setColumnWidth(c, widths[std::size_t(c)] + (c > 0 ? share : spare - n * share));
}

// Tops and heights of the two grid blocks: the summary block (grid and notes) and the station
// grid, with the label tops above them.
struct Bands {
    int resLabelTop, resTop, summary, profLabelTop, profTop, stations;
};

// The fixed places when both blocks fit them. Otherwise the blocks share the height by
// their needs: first with the fixed spacing of labels and margins, then with the spacing
// the labels need; where even that is too little, the summary comes first and the station
// grid keeps its headings and a few stations (and scrolls); the summary never gets less
// than its fixed place.
Bands PlaceBands(int h, int labelHeight, int summaryNeed, int stationsNeed, int stationsLeast)
{
    const int fixedSummary = int(0.4 * h), fixedStations = int(0.4 * h);
    if (summaryNeed <= fixedSummary && stationsNeed <= fixedStations)
        return {int(0.02 * h), int(0.08 * h), fixedSummary, int(0.5 * h), int(0.56 * h), fixedStations};
    const auto share = [&](int room, bool all) {
        if (all) return std::max(summaryNeed, std::min(room / 2, room - stationsNeed));
        return std::min(summaryNeed, std::max({room - stationsLeast, room / 2, fixedSummary}));
    };
    // the fixed spacing: label bands of 0.08 h above each block, a 0.04 h foot
    const int top = int(0.08 * h), band = int(0.08 * h), foot = int(0.04 * h);
    const int room = h - top - band - foot;
    if (summaryNeed + stationsNeed <= room) {
        const int s = share(room, true);
        const int profLabelTop = top + s + int(0.02 * h);
        return {int(0.02 * h), top, s, profLabelTop, top + s + band, room - s};
    }
    const int pad = std::max(4, int(0.01 * h));
    const int tight = h - 5 * pad - 2 * labelHeight;
    const int s = share(tight, summaryNeed + stationsNeed <= tight);
    const int resTop = 2 * pad + labelHeight;
    const int profLabelTop = resTop + s + pad;
    return {pad, resTop, s, profLabelTop, profLabelTop + labelHeight + pad, std::max(0, tight - s)};
}

}  // namespace

void ResTab::PlaceControls()
{
    const int w = width(), h = height();
    const int left = int(0.05 * w), gridWidth = int(0.9 * w);
    const int noteNeed = ResNote->text().isEmpty() ? 0 : ResNote->heightForWidth(gridWidth);
    const int resNeed = FullHeight(ResGrid, ResGrid->rowCount(), resWidths_, gridWidth);
    const int profNeed = FullHeight(ProfGrid, profRows_, profWidths_, gridWidth);
    // the station grid's least: its two heading rows and three stations
    const int profLeast = FullHeight(ProfGrid, std::min(profRows_, 5), profWidths_, gridWidth);
    const int labelHeight = std::max(ResLabel->height(), ProfLabel->height());
    // the design floods under the summary grid: their label and every flood, at least two
    const bool floods = FloodGrid->rowCount() > 0;
    const int floodNeed = floods ? labelHeight + FullHeight(FloodGrid, FloodGrid->rowCount(), floodWidths_, gridWidth) : 0;
    const int floodLeast = floods ? labelHeight + FullHeight(FloodGrid, std::min(FloodGrid->rowCount(), 3), floodWidths_, gridWidth) : 0;
    const Bands b = PlaceBands(h, labelHeight, resNeed + floodNeed + noteNeed, profNeed, profLeast);
    // The notes stand at the foot of the summary block, under the grids; a block too short
    // for all gives the notes at most what the summary grid and the floods' least leave, and
    // never less than a third. Notes taller than their room scroll; they get what the grids
    // leave, and at least three lines (or a third of the block, when that is less).
    const int note =
        std::min(noteNeed, std::max(b.summary - resNeed - floodLeast, std::min(b.summary / 3, NoteLeast())));
    if (note > 0) NoteArea->setGeometry(left, b.resTop + b.summary - note, gridWidth, note);
    // the label as tall as its wrapped lines, beside the scroll bar when they do not fit
    const int bar = note < noteNeed ? NoteArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    ResNote->resize(gridWidth - bar, ResNote->heightForWidth(gridWidth - bar));
    NoteArea->setVisible(note > 0);
    // the floods take what the summary grid and the notes leave them, down to their least (and scroll)
    const int flood = floods ? std::min(floodNeed, std::max(b.summary - note - resNeed, floodLeast)) : 0;
    const int res = b.summary - note - flood;
    ResGrid->setGeometry(left, b.resTop, gridWidth, res);
    FloodLabel->setVisible(floods);
    FloodGrid->setVisible(floods);
    if (floods) {
        FloodLabel->move(left, b.resTop + res);
        FloodGrid->setGeometry(left, b.resTop + res + labelHeight, gridWidth, flood - labelHeight);
        WidenToGrid(FloodGrid, floodWidths_);
    }
    ProfGrid->setGeometry(left, b.profTop, gridWidth, b.stations);
    WidenToGrid(ResGrid, resWidths_);
    WidenToGrid(ProfGrid, profWidths_);
    ResLabel->move(int(0.45 * w), b.resLabelTop);
    ProfLabel->move(int(0.45 * w), b.profLabelTop);
}

int ResTab::NoteLeast() const { return 3 * QFontMetrics(ResNote->font()).lineSpacing() + 4; }

QSize ResTab::LeastSize() const
{
    // across: the wider grid's columns in the 90 % the grids take
    // (the design floods' grid, as wide as its many columns, scrolls across)
    const int across = std::max(Sum(resWidths_) + FrameSpace(ResGrid), Sum(profWidths_) + FrameSpace(ProfGrid));
    const int w = static_cast<int>(std::ceil((across + ScrollBarExtent(ProfGrid)) / 0.9)) + 1;
    const int gridWidth = int(0.9 * w);
    const int resNeed = FullHeight(ResGrid, ResGrid->rowCount(), resWidths_, gridWidth);
    const int noteNeed = ResNote->text().isEmpty() ? 0 : std::min(NoteLeast(), ResNote->heightForWidth(gridWidth));
    const int profLeast = FullHeight(ProfGrid, std::min(profRows_, 5), profWidths_, gridWidth);
    const int labelHeight = std::max(ResLabel->height(), ProfLabel->height());
    const int floodLeast = FloodGrid->rowCount() > 0
                               ? labelHeight + FullHeight(FloodGrid, std::min(FloodGrid->rowCount(), 3), floodWidths_, gridWidth)
                               : 0;
    // the tight spacing of PlaceBands: five pads of 1 % of the height (4 at least) and two labels
    const int content = resNeed + floodLeast + noteNeed + profLeast + 2 * labelHeight;
    int h = content + 20;
    h = content + 5 * std::max(4, int(0.01 * h)) + 2;
    return {w, h};
}

QSize ResTab::LargestLeastSize()
{
    Project prj;
    prj.DischargeCount = MaxDischarges;
    for (int i = 1; i <= MaxDischarges; ++i) prj.Discharge[i] = 100.0 * i;
    prj.Xing.BarrelCount = 2;
    prj.Xing.RoadKind = 1;
    for (int k = 1; k <= CriterionCount; ++k) prj.Xing.CriterionGiven[k] = 1;
    RunResults res;
    res.Xing.Present = true;
    for (int i = 1; i <= MaxDischarges; ++i) res.ResFlowDescription[i] = "Full - M1 - Normal";
    const ResTab sample(prj, res);
    return sample.LeastSize();
}

void ResTab::resizeEvent(QResizeEvent*) { PlaceControls(); }

void ResTab::FillResultsGrid()
{
    const ResultTable table = DisplayTable(prj_, res_);
    const GridTexts t = ResultsGridTexts(table);
    const int cols = static_cast<int>(t[0].size());
    ResGrid->setRowCount(static_cast<int>(t.size()));
    ResGrid->setColumnCount(cols);
    const QFontMetrics fm(ResGrid->font());
    // the title column is sized on the title of the upstream velocity, or a longer crossing row
    int labelWidth = fm.horizontalAdvance(QString::fromStdString(t[5][0]));
    for (std::size_t r = CulvertGridRows(table); r < t.size(); ++r)  // crossing rows
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(QString::fromStdString(t[r][0])));
    ResGrid->setColumnWidth(0, int(1.2 * labelWidth));
    const int numberWidth = fm.horizontalAdvance(QStringLiteral("000.000"));
    for (int c = 1; c < cols; ++c) {
        // wide enough for the flow type below the numbers
        int need = int(1.3 * numberWidth);
        for (const auto& row : t) need = std::max(need, fm.horizontalAdvance(QString::fromStdString(row[c])) + 12);
        ResGrid->setColumnWidth(c, need);
    }
    Fill(ResGrid, t);
    Align(ResGrid, 1, cols - 1, Qt::AlignCenter);
    for (int r = 0; r < ResGrid->rowCount(); ++r)
        for (int c = 1; c < cols; ++c)
            if (auto* item = ResGrid->item(r, c); item && item->text().endsWith(QLatin1String(NegativeFreeboardMark)))
                item->setToolTip(QLatin1String(NegativeFreeboardTip));
    resWidths_.clear();
    for (int c = 0; c < cols; ++c) resWidths_.push_back(ResGrid->columnWidth(c));
    QStringList notes;
    for (const std::string& line : table.NoteLines()) notes << QString::fromStdString(line);
    ResNote->setText(notes.join(QLatin1Char('\n')));
    PlaceControls();
}

void ResTab::FillFloodGrid()
{
    const GridTexts t = FloodGridTexts(DisplayTable(prj_, res_));
    floodWidths_.clear();
    FloodGrid->setRowCount(static_cast<int>(t.size()));
    FloodGrid->setColumnCount(t.empty() ? 0 : static_cast<int>(t[0].size()));
    if (!t.empty()) {
        const QFontMetrics fm(FloodGrid->font());
        for (std::size_t c = 0; c < t[0].size(); ++c) {
            int need = 0;
            for (const auto& row : t) need = std::max(need, fm.horizontalAdvance(QString::fromStdString(row[c])) + 12);
            FloodGrid->setColumnWidth(static_cast<int>(c), need);
            floodWidths_.push_back(need);
        }
        Fill(FloodGrid, t);
        Align(FloodGrid, 1, FloodGrid->columnCount() - 1, Qt::AlignCenter);
    }
    PlaceControls();
}

void ResTab::FillProfileGrid()
{
    const GridTexts t = ProfileGridTexts(DisplayTable(prj_, res_));
    const int rows = static_cast<int>(t.size());
    const int cols = static_cast<int>(t[0].size());
    ProfGrid->setRowCount(rows);
    ProfGrid->setColumnCount(cols);
    const QFontMetrics fm(ProfGrid->font());
    for (int c = 0; c < cols; ++c)
        ProfGrid->setColumnWidth(c, int(1.25 * fm.horizontalAdvance(QStringLiteral("Q(cms)"))));
    for (int c = 1; c < cols; ++c)
        ProfGrid->setColumnWidth(c, int(1.25 * fm.horizontalAdvance(QStringLiteral("V(m/s)"))));
    Fill(ProfGrid, t);
    Align(ProfGrid, 1, cols - 1, Qt::AlignCenter);
    profWidths_.clear();
    for (int c = 0; c < cols; ++c) profWidths_.push_back(ProfGrid->columnWidth(c));
    // the headings and the rows that hold stations
    profRows_ = 2;
    for (int r = 2; r < rows; ++r)
        if (!t[std::size_t(r)][0].empty()) profRows_ = r + 1;
    PlaceControls();
}

}  // namespace pm
