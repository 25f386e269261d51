#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QRectF>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

class QPainter;

namespace pm {

// Colours of the plots: entries 0, 1, 2, 4 and 10 of the standard 16-colour palette.
inline const QColor Black(0, 0, 0);
inline const QColor DarkBlue(0, 0, 128);
inline const QColor DarkGreen(0, 128, 0);
inline const QColor DarkRed(128, 0, 0);
inline const QColor LightGreen(0, 255, 0);
inline const QColor LabelBlue(0, 0, 255);   // labels of the windows and the rating markers
inline const QColor GridGrey(200, 200, 200);  // grid lines of the rating curve window

enum class DashStyle { Solid, Dash, Dot };

// A drawing surface addressed in logical units: the page is LogicalWidth units wide
// and LogicalHeight units high (1000 x 1000, or 1000 x 2000 for plot pages), origin at
// the top left, y growing downwards, whatever the size of the device; x and y stretch
// independently.
//
// Text is drawn with its top-left corner at the current position (CurrentX, CurrentY).
// After a text the position moves as after printing one line: CurrentX returns to 0
// and CurrentY moves down by the height of that text. Clear and SetLogicalSize put the
// position back at (0, 0). Drawing routines set the position before every text.
//
// State kept between calls: foreground colour (black), line width in whole device
// pixels (1), dash style (solid), font name ("MS Sans Serif"), size in points (8) and
// bold (off). Lines without a colour use the foreground colour.
class Surface {
public:
    virtual ~Surface() = default;

    // Logical page size; the drawing is kept, the position returns to (0, 0).
    virtual void SetLogicalSize(double width, double height);
    double LogicalWidth() const { return logicalWidth_; }
    double LogicalHeight() const { return logicalHeight_; }

    // Paints the page in the background colour and puts the position at (0, 0).
    virtual void Clear() = 0;

    void Line(double x1, double y1, double x2, double y2) { DrawLine(x1, y1, x2, y2, foreColor_); }
    void Line(double x1, double y1, double x2, double y2, const QColor& c) { DrawLine(x1, y1, x2, y2, c); }
    // Outline of the rectangle with (x1, y1) and (x2, y2) as opposite corners.
    void Rect(double x1, double y1, double x2, double y2) { DrawRect(x1, y1, x2, y2, foreColor_); }
    void Rect(double x1, double y1, double x2, double y2, const QColor& c) { DrawRect(x1, y1, x2, y2, c); }
    // A disc centred in the rectangle (x1, y1)-(x2, y2), outlined in the same colour;
    // on the device it is as wide as the shorter side of the rectangle, so it stays
    // round when x and y stretch differently.
    void FilledEllipse(double x1, double y1, double x2, double y2, const QColor& c) { DrawFilledEllipse(x1, y1, x2, y2, c); }

    // Draws s with its top-left corner at the current position, then moves the
    // position to the start of the next line (x = 0, y + TextHeight(s)).
    void Print(const QString& s);
    // Sets the position and prints.
    void TextAt(double x, double y, const QString& s)
    {
        currentX_ = x;
        currentY_ = y;
        Print(s);
    }

    // Size of s in the current font, in logical units.
    virtual double TextWidth(const QString& s) const = 0;
    virtual double TextHeight(const QString& s) const = 0;

    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }
    void SetCurrentX(double x) { currentX_ = x; }
    void SetCurrentY(double y) { currentY_ = y; }

    void SetFontName(const QString& name) { fontName_ = name; }
    void SetFontSize(double points) { fontSize_ = points; }
    void SetFontBold(bool bold) { fontBold_ = bold; }
    const QString& FontName() const { return fontName_; }
    double FontSize() const { return fontSize_; }
    bool FontBold() const { return fontBold_; }

    void SetForeColor(const QColor& c) { foreColor_ = c; }
    const QColor& ForeColor() const { return foreColor_; }
    void SetDrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }
    int DrawWidth() const { return drawWidth_; }
    void SetDrawStyle(DashStyle s) { drawStyle_ = s; }
    DashStyle DrawStyle() const { return drawStyle_; }

protected:
    virtual void DrawLine(double x1, double y1, double x2, double y2, const QColor& c) = 0;
    virtual void DrawRect(double x1, double y1, double x2, double y2, const QColor& c) = 0;
    virtual void DrawFilledEllipse(double x1, double y1, double x2, double y2, const QColor& c) = 0;
    // Draws s with its top-left corner at (x, y); the position is handled by Print.
    virtual void DrawText(double x, double y, const QString& s) = 0;
    void ResetPosition()
    {
        currentX_ = 0;
        currentY_ = 0;
    }

private:
    double logicalWidth_ = 1000;
    double logicalHeight_ = 1000;
    double currentX_ = 0;
    double currentY_ = 0;
    QString fontName_ = QStringLiteral("MS Sans Serif");
    double fontSize_ = 8;
    bool fontBold_ = false;
    QColor foreColor_ = Black;
    int drawWidth_ = 1;
    DashStyle drawStyle_ = DashStyle::Solid;
};

// Draws on another surface with every y moved down by dy, so that a page can move a block
// below a header of some lines without the block knowing. Fonts, colours, line width and
// dash style are those set on this surface; the logical size is the target's.
class ShiftedSurface : public Surface {
public:
    ShiftedSurface(Surface& target, double dy);

    void Clear() override { target_.Clear(); }
    double TextWidth(const QString& s) const override;
    double TextHeight(const QString& s) const override;

protected:
    void DrawLine(double x1, double y1, double x2, double y2, const QColor& c) override;
    void DrawRect(double x1, double y1, double x2, double y2, const QColor& c) override;
    void DrawFilledEllipse(double x1, double y1, double x2, double y2, const QColor& c) override;
    void DrawText(double x, double y, const QString& s) override;

private:
    // Gives the target the state of this surface.
    void Sync() const;
    Surface& target_;
    double dy_;
};

// The lines of text as it wraps within `width` logical units in the current font of s:
// breaks at blanks, a word wider than a line broken between characters. Empty text is one
// empty line.
QStringList WrapText(const Surface& s, const QString& text, double width);

// text, or as much of it as fits `width` with "..." after it.
QString ElideText(const Surface& s, const QString& text, double width);

// The boxes of the texts drawn on a page so far, so that a label can take the first of its
// candidate places where it meets none of them.
class TextPlaces {
public:
    // Draws s at (x, y) and keeps its box.
    void Text(Surface& surface, double x, double y, const QString& s);
    // Keeps a box that labels must stay clear of (a legend, say).
    void Keep(const QRectF& box) { boxes_.push_back(box); }
    bool Free(const QRectF& box) const;
    // Draws s with its top-left corner at the first candidate where its box is free and inside
    // `within` (the first candidate when none is) and keeps the box; returns the corner used.
    QPointF Place(Surface& surface, const QString& s, const QVector<QPointF>& candidates, const QRectF& within);

private:
    QVector<QRectF> boxes_;
};

// Draws through a QPainter onto the rectangle `target` of its device (a widget, an
// image, a printer or PDF page). Line widths are device pixels. Font sizes are points
// at the device's resolution, reduced in proportion when the target is smaller than
// about 5 x 3.5 inches per 1000 x 1000 logical units, so a small window keeps the
// proportions of the printed page. Font names without an installed face fall back to
// a sans-serif face.
class PainterSurface : public Surface {
public:
    PainterSurface(QPainter& painter, const QRect& target);

    void SetTarget(const QRect& target) { target_ = target; }
    const QRect& Target() const { return target_; }
    // Background painted by Clear (white unless set).
    void SetBackColor(const QColor& c) { backColor_ = c; }
    // Device pixels per unit of line width (1 unless set): a page rendered at a high
    // resolution can keep the look of one printed at about 300 dots per inch.
    void SetLineScale(double pixelsPerWidth) { lineScale_ = pixelsPerWidth > 0 ? pixelsPerWidth : 1; }

    void Clear() override;
    double TextWidth(const QString& s) const override;
    double TextHeight(const QString& s) const override;

    // Device point of a logical point.
    QPointF ToDevice(double x, double y) const;
    // The font the current settings give on this device.
    QFont DeviceFont() const;
    // Factor applied to the point size on this target (0.3 .. 1).
    double FontScale() const;

protected:
    void DrawLine(double x1, double y1, double x2, double y2, const QColor& c) override;
    void DrawRect(double x1, double y1, double x2, double y2, const QColor& c) override;
    void DrawFilledEllipse(double x1, double y1, double x2, double y2, const QColor& c) override;
    void DrawText(double x, double y, const QString& s) override;

private:
    void ApplyPen(const QColor& c);

    QPainter& painter_;
    QRect target_;
    QColor backColor_ = Qt::white;
    double lineScale_ = 1;
};

}  // namespace pm
