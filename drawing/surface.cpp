#include "surface.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace pm {

void Surface::SetLogicalSize(double width, double height)
{
    logicalWidth_ = width > 0 ? width : 1;
    logicalHeight_ = height > 0 ? height : 1;
    ResetPosition();
}

void Surface::Print(const QString& s)
{
    DrawText(currentX_, currentY_, s);
    const double h = TextHeight(s);
    currentX_ = 0;
    currentY_ += h;
}

// ---- ShiftedSurface

ShiftedSurface::ShiftedSurface(Surface& target, double dy) : target_(target), dy_(dy)
{
    Surface::SetLogicalSize(target.LogicalWidth(), target.LogicalHeight());
    SetFontName(target.FontName());
    SetFontSize(target.FontSize());
    SetFontBold(target.FontBold());
    SetForeColor(target.ForeColor());
    SetDrawWidth(target.DrawWidth());
    SetDrawStyle(target.DrawStyle());
}

void ShiftedSurface::Sync() const
{
    target_.SetFontName(FontName());
    target_.SetFontSize(FontSize());
    target_.SetFontBold(FontBold());
    target_.SetForeColor(ForeColor());
    target_.SetDrawWidth(DrawWidth());
    target_.SetDrawStyle(DrawStyle());
}

double ShiftedSurface::TextWidth(const QString& s) const
{
    Sync();
    return target_.TextWidth(s);
}

double ShiftedSurface::TextHeight(const QString& s) const
{
    Sync();
    return target_.TextHeight(s);
}

void ShiftedSurface::DrawLine(double x1, double y1, double x2, double y2, const QColor& c)
{
    Sync();
    target_.Line(x1, y1 + dy_, x2, y2 + dy_, c);
}

void ShiftedSurface::DrawRect(double x1, double y1, double x2, double y2, const QColor& c)
{
    Sync();
    target_.Rect(x1, y1 + dy_, x2, y2 + dy_, c);
}

void ShiftedSurface::DrawFilledEllipse(double x1, double y1, double x2, double y2, const QColor& c)
{
    Sync();
    target_.FilledEllipse(x1, y1 + dy_, x2, y2 + dy_, c);
}

void ShiftedSurface::DrawText(double x, double y, const QString& s)
{
    Sync();
    target_.TextAt(x, y + dy_, s);
}

// ---- text layout

QStringList WrapText(const Surface& s, const QString& text, double width)
{
    QStringList lines;
    QString line;
    auto fits = [&](const QString& t) { return s.TextWidth(t) <= width; };
    // words with the blanks before them, which a line keeps as they are
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int from = 0;
    for (const QString& word : words) {
        const int at = text.indexOf(word, from);
        const QString blanks = text.mid(from, at - from);
        from = at + word.size();
        const QString joined = line.isEmpty() ? word : line + blanks + word;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        if (!line.isEmpty()) lines << line;
        line = word;
        // a word wider than a line goes over as many lines as it needs
        while (!fits(line) && line.size() > 1) {
            int n = line.size() - 1;
            while (n > 1 && !fits(line.left(n))) --n;
            lines << line.left(n);
            line = line.mid(n);
        }
    }
    if (!line.isEmpty() || lines.isEmpty()) lines << line;
    return lines;
}

QString ElideText(const Surface& s, const QString& text, double width)
{
    if (s.TextWidth(text) <= width) return text;
    const QString dots = QStringLiteral("...");
    QString t = text;
    while (!t.isEmpty() && s.TextWidth(t + dots) > width) t.chop(1);
    return t.trimmed() + dots;
}

// ---- TextPlaces

void TextPlaces::Text(Surface& surface, double x, double y, const QString& s)
{
    boxes_.push_back(QRectF(x, y, surface.TextWidth(s), surface.TextHeight(s)));
    surface.TextAt(x, y, s);
}

bool TextPlaces::Free(const QRectF& box) const
{
    // boxes that only touch are apart
    const QRectF inner = box.adjusted(0.01, 0.01, -0.01, -0.01);
    for (const QRectF& b : boxes_)
        if (b.intersects(inner)) return false;
    return true;
}

QPointF TextPlaces::Place(Surface& surface, const QString& s, const QVector<QPointF>& candidates, const QRectF& within)
{
    const double w = surface.TextWidth(s), h = surface.TextHeight(s);
    QPointF at = candidates.isEmpty() ? QPointF() : candidates.front();
    for (const QPointF& c : candidates) {
        const QRectF box(c, QSizeF(w, h));
        if (within.contains(box) && Free(box)) {
            at = c;
            break;
        }
    }
    Text(surface, at.x(), at.y(), s);
    return at;
}

// ---- PainterSurface

PainterSurface::PainterSurface(QPainter& painter, const QRect& target) : painter_(painter), target_(target) {}

QPointF PainterSurface::ToDevice(double x, double y) const
{
    return QPointF(target_.left() + x * target_.width() / LogicalWidth(),
                   target_.top() + y * target_.height() / LogicalHeight());
}

double PainterSurface::FontScale() const
{
    const QPaintDevice* dev = painter_.device();
    const double dpiX = dev && dev->logicalDpiX() > 0 ? dev->logicalDpiX() : 96.0;
    const double dpiY = dev && dev->logicalDpiY() > 0 ? dev->logicalDpiY() : 96.0;
    // A page of 1000 x 1000 units reads well from about 5 x 3.5 inches up.
    const double inchesWide = target_.width() / dpiX * 1000.0 / LogicalWidth();
    const double inchesHigh = target_.height() / dpiY * 1000.0 / LogicalHeight();
    const double f = std::min({1.0, inchesWide / 5.0, inchesHigh / 3.5});
    return std::clamp(f, 0.3, 1.0);
}

QFont PainterSurface::DeviceFont() const
{
    QFont f;
    // Faces of the original layouts are rarely installed; keep the name first and
    // fall back to a common sans-serif face of similar width.
    f.setFamilies({FontName(), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans Condensed"),
                   QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    const QPaintDevice* dev = painter_.device();
    const double dpiY = dev && dev->logicalDpiY() > 0 ? dev->logicalDpiY() : 96.0;
    const double px = FontSize() * dpiY / 72.0 * FontScale();
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    f.setBold(FontBold());
    return f;
}

double PainterSurface::TextWidth(const QString& s) const
{
    const QFontMetricsF fm(DeviceFont(), painter_.device());
    return fm.horizontalAdvance(s) * LogicalWidth() / std::max(1, target_.width());
}

double PainterSurface::TextHeight(const QString&) const
{
    const QFontMetricsF fm(DeviceFont(), painter_.device());
    return fm.height() * LogicalHeight() / std::max(1, target_.height());
}

void PainterSurface::Clear()
{
    painter_.fillRect(target_, backColor_);
    ResetPosition();
}

void PainterSurface::ApplyPen(const QColor& c)
{
    QPen pen(c);
    pen.setWidth(std::max(1, static_cast<int>(std::lround(DrawWidth() * lineScale_))));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Dashes and dots keep the length they have on a screen of 96 dots per inch, so a
    // dashed and a dotted line still read apart on a page of 300 dots per inch.
    const QPaintDevice* dev = painter_.device();
    const double dpi = dev && dev->logicalDpiX() > 0 ? dev->logicalDpiX() : 96.0;
    const double k = std::max(1.0, DrawWidth() * dpi / 96.0 / pen.width());
    switch (DrawStyle()) {
    case DashStyle::Solid: pen.setStyle(Qt::SolidLine); break;
    case DashStyle::Dash: pen.setDashPattern({4 * k, 2 * k}); break;
    case DashStyle::Dot: pen.setDashPattern({1 * k, 2 * k}); break;
    }
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

void PainterSurface::DrawLine(double x1, double y1, double x2, double y2, const QColor& c)
{
    ApplyPen(c);
    // Sloping lines are smoothed; lines along an axis (frame, grid, ticks) stay on whole
    // pixels, where smoothing would only blur them.
    painter_.setRenderHint(QPainter::Antialiasing, x1 != x2 && y1 != y2);
    painter_.drawLine(ToDevice(x1, y1), ToDevice(x2, y2));
}

void PainterSurface::DrawRect(double x1, double y1, double x2, double y2, const QColor& c)
{
    ApplyPen(c);
    painter_.drawRect(QRectF(ToDevice(x1, y1), ToDevice(x2, y2)).normalized());
}

void PainterSurface::DrawFilledEllipse(double x1, double y1, double x2, double y2, const QColor& c)
{
    QPen pen(c);
    pen.setWidth(1);
    painter_.setPen(pen);
    painter_.setBrush(c);
    painter_.setRenderHint(QPainter::Antialiasing, true);
    // The marker stays round where the units stretch unevenly: as wide as the
    // shorter side of its box and centred in it.
    const QRectF box = QRectF(ToDevice(x1, y1), ToDevice(x2, y2)).normalized();
    const double d = std::min(box.width(), box.height());
    QRectF disc(0, 0, d, d);
    disc.moveCenter(box.center());
    painter_.drawEllipse(disc);
    painter_.setBrush(Qt::NoBrush);
}

void PainterSurface::DrawText(double x, double y, const QString& s)
{
    const QFont f = DeviceFont();
    painter_.setFont(f);
    painter_.setPen(ForeColor());
    const QFontMetricsF fm(f, painter_.device());
    const QPointF p = ToDevice(x, y);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.drawText(QPointF(p.x(), p.y() + fm.ascent()), s);
}

}  // namespace pm
