#include "recording_surface.h"

namespace pm {

// ---- RecordingSurface

RecordingSurface::Primitive RecordingSurface::Make(Kind k, double x1, double y1, double x2, double y2,
                                                   const QColor& c) const
{
    Primitive p;
    p.kind = k;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    p.color = c;
    p.width = DrawWidth();
    p.dash = DrawStyle();
    p.fontName = FontName();
    p.fontSize = FontSize();
    p.bold = FontBold();
    return p;
}

void RecordingSurface::SetLogicalSize(double width, double height)
{
    Surface::SetLogicalSize(width, height);
    items_.push_back(Make(Kind::LogicalSize, 0, 0, LogicalWidth(), LogicalHeight(), ForeColor()));
}

void RecordingSurface::Clear()
{
    items_.push_back(Make(Kind::Clear, 0, 0, LogicalWidth(), LogicalHeight(), ForeColor()));
    ResetPosition();
}

namespace {

void TakeFont(Surface& to, const Surface& from)
{
    to.SetFontName(from.FontName());
    to.SetFontSize(from.FontSize());
    to.SetFontBold(from.FontBold());
}

}  // namespace

double RecordingSurface::TextWidth(const QString& s) const
{
    if (!metrics_) return s.size() * FontSize();
    TakeFont(*metrics_, *this);
    return metrics_->TextWidth(s);
}

double RecordingSurface::TextHeight(const QString& s) const
{
    if (!metrics_) return 2 * FontSize();
    TakeFont(*metrics_, *this);
    return metrics_->TextHeight(s);
}

void RecordingSurface::DrawLine(double x1, double y1, double x2, double y2, const QColor& c)
{
    items_.push_back(Make(Kind::Line, x1, y1, x2, y2, c));
}

void RecordingSurface::DrawRect(double x1, double y1, double x2, double y2, const QColor& c)
{
    items_.push_back(Make(Kind::Rect, x1, y1, x2, y2, c));
}

void RecordingSurface::DrawFilledEllipse(double x1, double y1, double x2, double y2, const QColor& c)
{
    items_.push_back(Make(Kind::Ellipse, x1, y1, x2, y2, c));
}

void RecordingSurface::DrawText(double x, double y, const QString& s)
{
    Primitive p = Make(Kind::Text, x, y, x + TextWidth(s), y + TextHeight(s), ForeColor());
    p.text = s;
    items_.push_back(p);
}

QVector<RecordingSurface::Primitive> RecordingSurface::OfKind(Kind k) const
{
    QVector<Primitive> out;
    for (const Primitive& p : items_)
        if (p.kind == k) out.push_back(p);
    return out;
}

QStringList RecordingSurface::Texts() const
{
    QStringList out;
    for (const Primitive& p : items_)
        if (p.kind == Kind::Text) out.push_back(p.text);
    return out;
}

const RecordingSurface::Primitive* RecordingSurface::FindText(const QString& s) const
{
    for (const Primitive& p : items_)
        if (p.kind == Kind::Text && p.text == s) return &p;
    return nullptr;
}

}  // namespace pm
