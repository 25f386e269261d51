#include "ratplot.h"

#include <algorithm>

#include <QComboBox>
#include <QLabel>

#include "numbers.h"
#include "pageheader.h"
#include "plotarea.h"
#include "twips.h"
#include "window_look.h"

namespace pm {

namespace {

int ValidQuantity(int q) { return std::clamp(q, 1, QuantityCount); }

}  // namespace

RatPlot::RatPlot(const Project& prj, const RunResults& res, PlotViewState& view, QWidget* parent)
    : QWidget(parent), prj_(prj), res_(res), view_(view)
{
    setObjectName(QStringLiteral("RatPlot"));
    setWindowTitle(QStringLiteral("Rating Curve"));

    Label1 = MakeHeading(this, "Label1", QStringLiteral("Curve"));
    Label1->setGeometry(TwRect(240, 120, 855, 375));

    YType = new QComboBox(this);
    YType->setObjectName(QStringLiteral("YType"));
    QFont listFont(QStringLiteral("MS Sans Serif"));
    listFont.setStyleHint(QFont::SansSerif);
    listFont.setPointSizeF(9.75);
    listFont.setBold(true);
    YType->setFont(listFont);
    YType->setGeometry(TwRect(1440, 120, 2775, 360));

    Picture1 = new PlotArea(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->SetDraw([this](Surface& s) {
        if (shown_ >= 1) pm::PlotRatingCurve(s, prj_, res_, shown_);
    });

    // Loading: the list in quantity order, then quantity 1.
    for (const ResultRow& row : StandardResults().Summary) YType->addItem(QString::fromStdString(std::string(row.ratingName)));
    const QSize start = parent ? parent->size() : QSize(800, 600);
    LayoutRatingWindow(start);
    YType->setCurrentIndex(0);
    YTypeClick(0);
    connect(YType, &QComboBox::currentIndexChanged, this, [this](int k) {
        if (k >= 0) YTypeClick(k);
    });
    Picture1->SetLogicalSize(1000, 1000);
    PlotRatingCurve(1);
}

void RatPlot::LayoutRatingWindow(const QSize& clientArea)
{
    FitToClientArea(this, clientArea);
    PlacePicture();
    Picture1->SetLogicalSize(1000, 1000);
    PlotRatingCurve(view_.RatingQuantity);
}

void RatPlot::PlacePicture()
{
    const int w = width(), h = height();
    Picture1->setGeometry(0, static_cast<int>(0.12 * h), w, static_cast<int>(0.88 * h));
}

void RatPlot::resizeEvent(QResizeEvent*) { PlacePicture(); }

void RatPlot::ShowRatingCurve() { PlotRatingCurve(view_.RatingQuantity); }

void RatPlot::PlotRatingCurve(int quantity)
{
    shown_ = ValidQuantity(quantity);
    Picture1->update();
}

QImage RatPlot::plotImage() const { return Picture1->Render(); }

void RatPlot::YTypeClick(int k)
{
    PlotRatingCurve(k + 1);
    view_.RatingQuantity = k + 1;
}

}  // namespace pm
