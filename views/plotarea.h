#pragma once

#include <functional>

#include <QImage>
#include <QWidget>

#include "surface.h"

namespace pm {

// A drawing area (Picture1 of the plot windows) whose drawing is kept: the owner
// gives the routine that draws the current content onto a cleared 1000 x 1000 page,
// and every paint event draws it again, so the plot survives covering and resizing.
class PlotArea : public QWidget {
    Q_OBJECT
public:
    using DrawFn = std::function<void(Surface&)>;

    explicit PlotArea(QWidget* parent = nullptr);

    void SetDraw(DrawFn fn);
    // Logical page size of the area (1000 x 1000).
    void SetLogicalSize(double width, double height);
    // The content drawn at `size` pixels (the widget's size when empty) on white.
    QImage Render(QSize size = QSize()) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void DrawOn(QPainter& p, const QRect& r) const;
    DrawFn draw_;
    double logicalWidth_ = 1000;
    double logicalHeight_ = 1000;
};

}  // namespace pm
