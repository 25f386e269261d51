/*
 * Shows one stored comparison in three child views: a table, a plot and rich-text notes. SetData
 * replaces the stored copy, then rebuilds the table and the notes from it at once, while the plot
 * reads the same copy whenever it is drawn. Geometry runs separately: LayoutCompareWindow and the
 * resize event both end in Place, which depends only on the widget's current size.
 */
#include "comparewin.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTableWidget>

#include "plotarea.h"
#include "twips.h"
#include "window_look.h"

namespace pm {

CompareWindow::CompareWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CompareWindow"));
    setWindowTitle(QStringLiteral("Compare Variants"));

    Label1 = MakeHeading(this, "Label1", QStringLiteral("Compare Variants"));
    Label1->setGeometry(TwRect(240, 120, 3855, 375));

    CompareGrid = new QTableWidget(this);
    CompareGrid->setObjectName(QStringLiteral("CompareGrid"));
    CompareGrid->verticalHeader()->hide();
    CompareGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CompareGrid->setWordWrap(false);
    const int rowHeight = QFontMetrics(CompareGrid->font()).height() + 6;
    CompareGrid->verticalHeader()->setMinimumSectionSize(rowHeight);
    CompareGrid->verticalHeader()->setDefaultSectionSize(rowHeight);

    Picture1 = new PlotArea(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // The callback reads data_ at drawing time, so it needs no new registration after SetData,
    // only a repaint.
    Picture1->SetDraw([this](Surface& s) { PlotCompareCurves(s, data_.Curves); });
    Picture1->SetLogicalSize(1000, 1000);

    NoteArea = new QScrollArea(this);
    NoteArea->setObjectName(QStringLiteral("NoteArea"));
    NoteArea->setFrameStyle(QFrame::NoFrame);
    // The label takes the width of the scroll area's viewport, so long notes wrap and scroll
    // vertically. Without this it would keep its own size.
    NoteArea->setWidgetResizable(true);
    Notes = new QLabel;
    Notes->setObjectName(QStringLiteral("Notes"));
    Notes->setWordWrap(true);
    Notes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The label was created without a parent; the scroll area takes ownership of it here.
    NoteArea->setWidget(Notes);
    LayoutCompareWindow(parent ? parent->size() : QSize(800, 600));
}

// The table text must have at least its heading row, since t[0] is read unconditionally, and every
// later row needs as many cells as that heading.
void CompareWindow::SetData(ComparisonData d)
{
    data_ = std::move(d);
    const auto t = ComparisonGridTexts(data_.Table);
    const int cols = static_cast<int>(t[0].size());
    CompareGrid->clear();
    // The column count comes before the heading labels because labels are applied only to columns
    // that exist.
    CompareGrid->setColumnCount(cols);
    CompareGrid->setRowCount(static_cast<int>(t.size()) - 1);
    QStringList heads;
    for (const std::string& h : t[0]) heads << QString::fromStdString(h);
    CompareGrid->setHorizontalHeaderLabels(heads);
    for (int r = 1; r < static_cast<int>(t.size()); ++r)
        for (int c = 0; c < cols; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(t[std::size_t(r)][std::size_t(c)]));
            // Columns 0 and 1 hold text and align left. Column 2 is the first variant; after it
            // come pairs of variant and difference, so the differences fall in columns 4, 6, 8 and
            // so on.
            item->setTextAlignment(c >= 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            // the differences (after each variant but the first) in the grey of a derived value
            if (c >= 4 && (c - 4) % 2 == 0) item->setForeground(QColor(96, 96, 96));
            CompareGrid->setItem(r - 1, c, item);
        }
    CompareGrid->resizeColumnsToContents();

    QStringList lines;
    // each design line, its variant's name in bold
    const Comparison& c = data_.Table;
    for (std::size_t k = 0; k < c.Designs.size() && k < c.Names.size(); ++k) {
        const QString line = QString::fromStdString(c.Designs[k]), name = QString::fromStdString(c.Names[k]);
        // The design line is expected to begin with the name, which is cut off by length and put
        // back in bold. The cut comes before escaping because escaping lengthens text: "A&B" has 3
        // characters, but 7 once escaped.
        lines << QStringLiteral("<b>") + name.toHtmlEscaped() + QStringLiteral("</b>") + line.mid(name.size()).toHtmlEscaped();
    }
    for (const std::string& n : data_.Table.Notes)
        lines << QStringLiteral("<span style=\"color:#800000\">") + QString::fromStdString(n).toHtmlEscaped() +
                     QStringLiteral("</span>");
    Notes->setTextFormat(Qt::RichText);
    Notes->setText(lines.join(QStringLiteral("<br>")));
    Picture1->update();
}

void CompareWindow::LayoutCompareWindow(const QSize& clientArea)
{
    FitToClientArea(this, clientArea);
    // Called directly because Qt defers the resize event of a hidden widget until it is shown, and
    // sends none if the size stays the same.
    Place();
    Picture1->update();
}

// The grid from 12 % to 55 % of the height across the window; below it the plot, as wide
// as 1.4 times its height (at most 65 % of the width), and the notes beside it.
void CompareWindow::Place()
{
    const int w = width(), h = height();
    const int top = static_cast<int>(0.12 * h), gridBottom = static_cast<int>(0.55 * h);
    CompareGrid->setGeometry(4, top, std::max(0, w - 8), std::max(0, gridBottom - top));
    // At 800 by 600 the grid spans 72 to 330, leaving a plot height of 262 and a width of min(366,
    // 520) = 366. The notes then start at 374 and are 422 wide. The zero limits keep a tiny window
    // from producing negative sizes.
    const int plotHeight = std::max(0, h - gridBottom - 8);
    const int plotWidth = std::min(static_cast<int>(1.4 * plotHeight), static_cast<int>(0.65 * w));
    Picture1->setGeometry(0, gridBottom + 4, plotWidth, plotHeight);
    NoteArea->setGeometry(plotWidth + 8, gridBottom + 4, std::max(0, w - plotWidth - 12), plotHeight);
}

void CompareWindow::resizeEvent(QResizeEvent*) { Place(); }

QImage CompareWindow::plotImage() const { return Picture1->Render(); }

}  // namespace pm
