#include "xsproptb.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

#include "numbers.h"
#include "surface.h"
#include "result_table.h"
#include "twips.h"
#include "window_look.h"

namespace pm {

XSPropTb::XSPropTb(const SectionTable& table, Prompts& prompts, QWidget* parent, const UnitSystem& units)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      table_(table),
      prompts_(prompts),
      units_(units)
{
    setObjectName(QStringLiteral("XSPropTb"));
    setWindowTitle(QStringLiteral("XS Properties Table"));
    setModal(true);
    setFont(HeadingFont());
    QPalette p = palette();
    p.setColor(QPalette::WindowText, LabelBlue);
    p.setColor(QPalette::Text, LabelBlue);
    p.setColor(QPalette::ButtonText, LabelBlue);
    setPalette(p);

    XSLabel = new QLabel(this);
    XSLabel->setObjectName(QStringLiteral("XSLabel"));
    XSGrid = new QTableWidget(this);
    XSGrid->setObjectName(QStringLiteral("XSGrid"));
    XSGrid->horizontalHeader()->hide();
    XSGrid->verticalHeader()->hide();
    XSGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XSGrid->setSelectionMode(QAbstractItemView::NoSelection);
    XSGrid->setTextElideMode(Qt::ElideNone);
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setDefault(true);
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);

    int step = 1;
    try {
        LayoutXsTable();
        step = 2;
        FillXsTable();
    } catch (const std::exception&) {
        prompts_.message(Icon::Stop, QStringLiteral("Prop Error"),
                         step == 1 ? QStringLiteral("Error during sizing") : QStringLiteral("Error during filling"));
    }
}

void XSPropTb::LayoutXsTable()
{
    const QSize screen = prompts_.screenSizeTwips();
    if (screen.width() <= 0 || screen.height() <= 0) throw std::runtime_error("no screen size");
    const QSize S(Tw(screen.width()), Tw(screen.height()));
    resize(int(0.7 * S.width()), int(0.7 * S.height()));
    move((S.width() - width()) / 2, (S.height() - height()) / 2);
    const double w = width(), h = height();
    XSGrid->setGeometry(int(0.05 * w), int(0.08 * h), int(0.9 * w), int(0.82 * h));
    XSLabel->setGeometry(int(0.1 * w), int(0.02 * h), int(0.8 * w), XSLabel->sizeHint().height());
    OK->move(int(0.45 * w), int(0.92 * h));
}

namespace {

// The face f, made smaller where text would not fit in width pixels, so that a title is
// still read whole on a small screen.
QFont FittedFont(QFont f, const QString& text, int width)
{
    while (QFontMetrics(f).horizontalAdvance(text) > width && f.pointSizeF() > 6)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    return f;
}

}  // namespace

void XSPropTb::FitTitle(QTableWidgetItem* item, int columnWidth) const
{
    const int margin = 2 * (XSGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, XSGrid) + 1) + 1;
    const QFont f = FittedFont(XSGrid->font(), item->text(), columnWidth - margin);
    if (f != XSGrid->font()) item->setFont(f);
}

void XSPropTb::FillXsTable()
{
    XSLabel->setText(QString::fromStdString(table_.Title));
    XSLabel->setFont(FittedFont(font(), XSLabel->text(), XSLabel->width()));
    const int count = table_.XsTableCount;
    if (count < 0 || count > MaxSectionRows) throw std::out_of_range("section table rows");
    const SectionResultTable t(table_, units_);
    const auto columns = t.Columns();
    const int n = static_cast<int>(columns.size());
    XSGrid->setRowCount(std::max(30, count + 1));
    XSGrid->setColumnCount(n);
    for (int c = 0; c < n; ++c) XSGrid->setColumnWidth(c, int(0.16 * XSGrid->width()));
    auto put = [&](int r, int c, const QString& s) {
        auto* item = new QTableWidgetItem(s);
        item->setFlags(Qt::ItemIsEnabled);
        if (c >= 1) item->setTextAlignment(Qt::AlignCenter);
        if (r == 0) item->setBackground(QColor(192, 192, 192));
        XSGrid->setItem(r, c, item);
    };
    for (int c = 0; c < n; ++c) {
        put(0, c, QString::fromStdString(t.Caption(columns[static_cast<std::size_t>(c)])));
        FitTitle(XSGrid->item(0, c), XSGrid->columnWidth(c));
    }
    for (int i = 1; i <= count; ++i)
        for (int c = 0; c < n; ++c) put(i, c, QString::fromStdString(t.Text(columns[static_cast<std::size_t>(c)], i)));
}

}  // namespace pm
