#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

#include "surface.h"

namespace pm {

// Keeps every primitive with its coordinates and the state it was
// drawn with. Text metrics follow a fixed rule: each character is FontSize() units
// wide and a text is 2 x FontSize() units high (8 pt: 8 per character, 16 high).
class RecordingSurface : public Surface {
public:
    enum class Kind { Clear, LogicalSize, Line, Rect, Ellipse, Text };
    struct Primitive {
        Kind kind = Kind::Line;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // text: top-left corner in x1, y1
        QColor color;                           // text: the foreground colour
        int width = 1;
        DashStyle dash = DashStyle::Solid;
        QString fontName;
        double fontSize = 0;
        bool bold = false;
        QString text;
    };

    void SetLogicalSize(double width, double height) override;
    void Clear() override;
    double TextWidth(const QString& s) const override;
    double TextHeight(const QString& s) const override;

    const QVector<Primitive>& Primitives() const { return items_; }
    // Primitives of one kind, in drawing order.
    QVector<Primitive> OfKind(Kind k) const;
    // Texts in drawing order.
    QStringList Texts() const;
    // The first text primitive equal to s, or nullptr.
    const Primitive* FindText(const QString& s) const;
    void Forget() { items_.clear(); }
    // Text sizes from another surface (a painter on a page of the printer's size, with the
    // fonts this system has) in place of the fixed rule; nullptr goes back to the rule.
    void MeasureWith(Surface* metrics) { metrics_ = metrics; }

protected:
    void DrawLine(double x1, double y1, double x2, double y2, const QColor& c) override;
    void DrawRect(double x1, double y1, double x2, double y2, const QColor& c) override;
    void DrawFilledEllipse(double x1, double y1, double x2, double y2, const QColor& c) override;
    void DrawText(double x, double y, const QString& s) override;

private:
    Primitive Make(Kind k, double x1, double y1, double x2, double y2, const QColor& c) const;
    QVector<Primitive> items_;
    Surface* metrics_ = nullptr;
};

namespace test {

// Lookups in a recorded drawing.
using Prim = RecordingSurface::Primitive;
using Kind = RecordingSurface::Kind;

inline const Prim* TextAt(const RecordingSurface& s, const QString& text, double x, double y)
{
    for (const Prim& p : s.Primitives())
        if (p.kind == Kind::Text && p.text == text && p.x1 == x && p.y1 == y) return &p;
    return nullptr;
}

inline bool LineAt(const RecordingSurface& s, double x1, double y1, double x2, double y2, int width)
{
    for (const Prim& p : s.Primitives())
        if (p.kind == Kind::Line && p.x1 == x1 && p.y1 == y1 && p.x2 == x2 && p.y2 == y2 && p.width == width)
            return true;
    return false;
}

// Every pair of texts whose boxes overlap, and every text that leaves the logical page, as
// "'a' @ x,y over 'b' @ x,y"; empty when the drawing keeps its texts apart and on the page.
inline QStringList TextClashes(const RecordingSurface& s)
{
    QStringList out;
    QVector<Prim> texts;
    for (const Prim& p : s.Primitives())
        if (p.kind == Kind::Text && !p.text.trimmed().isEmpty()) texts.push_back(p);
    auto where = [](const Prim& p) { return QStringLiteral("'%1' @ %2,%3").arg(p.text).arg(p.x1).arg(p.y1); };
    constexpr double e = 1e-6;  // boxes that only touch, to rounding, are apart
    for (int a = 0; a < texts.size(); ++a) {
        const Prim& p = texts[a];
        if (p.x1 < -e || p.y1 < -e || p.x2 > s.LogicalWidth() + e || p.y2 > s.LogicalHeight() + e)
            out << where(p) + QStringLiteral(" leaves the page");
        for (int b = a + 1; b < texts.size(); ++b) {
            const Prim& q = texts[b];
            if (p.x1 < q.x2 - e && q.x1 < p.x2 - e && p.y1 < q.y2 - e && q.y1 < p.y2 - e)
                out << where(p) + QStringLiteral(" over ") + where(q);
        }
    }
    return out;
}

// Every text of the drawing as "text @ x,y", for failure messages.
inline QString Dump(const RecordingSurface& s)
{
    QStringList out;
    for (const Prim& p : s.Primitives()) {
        if (p.kind == Kind::Text)
            out << QStringLiteral("'%1' @ %2,%3").arg(p.text).arg(p.x1).arg(p.y1);
        else if (p.kind == Kind::Line)
            out << QStringLiteral("line %1,%2-%3,%4 w%5").arg(p.x1).arg(p.y1).arg(p.x2).arg(p.y2).arg(p.width);
    }
    return out.join(QLatin1Char('\n'));
}

}  // namespace test

}  // namespace pm
