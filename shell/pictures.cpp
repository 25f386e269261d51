/*
 * Draws the toolbar pictures in code with vector shapes and provides the button widget that shows
 * them. ToolbarPicture wraps a Picture value in an icon engine, and the engine redraws the shapes
 * through DrawPicture whenever the icon is painted or a pixmap is asked for, so there are no image
 * files and no fixed resolution. PictureButton keeps such an icon, paints it centred with a frame
 * while pressed, and reports clicks and pointer moves as signals carrying its index.
 */
#include "pictures.h"

#include <QIconEngine>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace pm {

namespace {

// Every coordinate in DrawPicture lies in this 24 x 22 space. The engine scales from it and the
// button centres by it, so changing either number means redrawing the shapes. Many coordinates end
// in .5 so that a pen one unit wide fills whole pixels at design size instead of blurring over
// two.
constexpr double PicW = 24;   // design size of a picture, logical pixels
constexpr double PicH = 22;

const QColor Ink(0, 0, 0);
const QColor Paper(255, 255, 255);
const QColor Folder(224, 176, 48);
const QColor DiskBlue(40, 64, 160);
const QColor RunGreen(0, 144, 0);
const QColor BackRed(176, 32, 32);
const QColor Water(0, 96, 208);
const QColor Grid(128, 128, 128);

// Square caps and mitred joins keep the corners of outlines sharp; the default pen would bevel
// them.
QPen InkPen(double w = 1.0) { return QPen(Ink, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin); }

// Fills the outline with its top right corner cut off, then strokes the fold over it. The paper is
// opaque, so a page hides what was drawn beneath it. Pen and brush are left changed, and callers
// set their own afterwards.
void DrawPage(QPainter& p, const QRectF& r)
{
    const double fold = 5;
    QPainterPath page;
    page.moveTo(r.left(), r.top());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.right(), r.bottom());
    page.lineTo(r.left(), r.bottom());
    page.closeSubpath();
    p.setPen(InkPen());
    p.setBrush(Paper);
    p.drawPath(page);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(r.right() - fold, r.top()),
                              QPointF(r.right() - fold, r.top() + fold),
                              QPointF(r.right(), r.top() + fold)}));
}

// Shapes are painted back to front, so the order of calls within a case decides what covers what.
// The painter is expected to arrive with no brush: Profile and Rating draw open curves with
// drawPath, which would fill them if a brush were set.
void DrawPicture(QPainter& p, Picture picture)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (picture) {
    case Picture::None:
        break;
    case Picture::New: {
        DrawPage(p, QRectF(5.5, 1.5, 13, 19));
        // a sparkle: a fresh, empty project
        p.setPen(QPen(Folder, 1.5));
        p.drawLine(QPointF(19, 2), QPointF(23, 2));
        p.drawLine(QPointF(21, 0), QPointF(21, 4));
        break;
    }
    case Picture::Open: {
        p.setPen(InkPen());
        p.setBrush(Folder.darker(115));
        p.drawPolygon(QPolygonF({QPointF(1.5, 4.5), QPointF(8.5, 4.5), QPointF(10.5, 6.5),
                                 QPointF(18.5, 6.5), QPointF(18.5, 19.5), QPointF(1.5, 19.5)}));
        p.setBrush(Folder);
        // The front flap comes second and covers the lower part of the darker back.
        p.drawPolygon(QPolygonF({QPointF(1.5, 19.5), QPointF(5.5, 10.5), QPointF(22.5, 10.5),
                                 QPointF(18.5, 19.5)}));
        break;
    }
    case Picture::Save: {
        p.setPen(InkPen());
        p.setBrush(DiskBlue);
        p.drawRect(QRectF(3.5, 1.5, 17, 19));
        p.setBrush(Paper);
        p.drawRect(QRectF(6.5, 1.5, 11, 8));
        p.setBrush(QColor(192, 192, 192));
        p.drawRect(QRectF(7.5, 13.5, 9, 7));
        p.setBrush(DiskBlue);
        p.drawRect(QRectF(9.5, 15, 2, 4));
        break;
    }
    case Picture::Run: {
        // water flowing through a barrel: a play arrow over a culvert mouth
        p.setPen(InkPen());
        p.setBrush(RunGreen);
        p.drawPolygon(QPolygonF({QPointF(6.5, 2.5), QPointF(20.5, 11), QPointF(6.5, 19.5)}));
        p.setPen(QPen(Water, 1.5));
        p.drawLine(QPointF(1, 21), QPointF(23, 21));
        break;
    }
    case Picture::Back: {
        // back to the input: an arrow pointing left onto a form
        p.setPen(InkPen());
        p.setBrush(Paper);
        p.drawRect(QRectF(12.5, 2.5, 10, 17));
        p.setPen(QPen(Grid, 1));
        // Gives lines at 6.5, 10, 13.5 and 17; the arrow drawn next covers part of them.
        for (double y = 6.5; y < 18; y += 3.5) p.drawLine(QPointF(14.5, y), QPointF(20.5, y));
        p.setPen(InkPen());
        p.setBrush(BackRed);
        p.drawPolygon(QPolygonF({QPointF(1.5, 11), QPointF(9.5, 4.5), QPointF(9.5, 8.5),
                                 QPointF(15.5, 8.5), QPointF(15.5, 13.5), QPointF(9.5, 13.5),
                                 QPointF(9.5, 17.5)}));
        break;
    }
    case Picture::Table: {
        p.setPen(InkPen());
        p.setBrush(Paper);
        p.drawRect(QRectF(2.5, 2.5, 19, 17));
        p.fillRect(QRectF(3, 3, 18, 4), QColor(192, 192, 192));
        p.setPen(QPen(Grid, 1));
        // Gives lines at 7.5, 11.5 and 15.5; the next, 19.5, would fall on the frame.
        for (double y = 7.5; y < 19; y += 4) p.drawLine(QPointF(3, y), QPointF(21, y));
        p.drawLine(QPointF(8.5, 3), QPointF(8.5, 19));
        p.drawLine(QPointF(15, 3), QPointF(15, 19));
        p.setPen(InkPen());
        p.setBrush(Qt::NoBrush);
        // The frame is stroked again because the ends of the grey grid lines run into it.
        p.drawRect(QRectF(2.5, 2.5, 19, 17));
        break;
    }
    case Picture::Profile: {
        // a sloping barrel with the water surface inside
        p.setPen(InkPen(1.2));
        p.drawLine(QPointF(1.5, 5.5), QPointF(22.5, 9.5));
        p.drawLine(QPointF(1.5, 13.5), QPointF(22.5, 17.5));
        p.setPen(QPen(Water, 1.6));
        QPainterPath surface;
        surface.moveTo(1.5, 8.5);
        surface.cubicTo(8, 9, 14, 13, 22.5, 15);
        p.drawPath(surface);
        p.setPen(QPen(RunGreen, 1, Qt::DashLine));
        p.drawLine(QPointF(1.5, 20.5), QPointF(22.5, 20.5));
        break;
    }
    case Picture::Rating: {
        p.setPen(InkPen());
        p.drawLine(QPointF(3.5, 1.5), QPointF(3.5, 19.5));
        p.drawLine(QPointF(3.5, 19.5), QPointF(22.5, 19.5));
        p.setPen(QPen(Water, 1.6));
        QPainterPath curve;
        curve.moveTo(4, 18);
        curve.cubicTo(10, 9, 15, 6, 22, 4);
        p.drawPath(curve);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 255));
        // The dots are placed by hand on the curve above: its midpoint works out at about (12.6,
        // 8.4), next to the second dot. Changing the curve means moving them too.
        for (const QPointF& pt : {QPointF(7, 13.2), QPointF(12.5, 8.3), QPointF(18.5, 5.2)})
            p.drawEllipse(pt, 1.6, 1.6);
        break;
    }
    case Picture::Copy: {
        DrawPage(p, QRectF(1.5, 1.5, 11, 14));
        DrawPage(p, QRectF(10.5, 6.5, 11, 14));
        p.setPen(QPen(Grid, 1));
        for (double y = 12.5; y < 19; y += 2.5) p.drawLine(QPointF(12.5, y), QPointF(19.5, y));
        break;
    }
    case Picture::Print: {
        p.setPen(InkPen());
        p.setBrush(Paper);
        p.drawRect(QRectF(6.5, 1.5, 11, 7));
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(QRectF(1.5, 8.5, 21, 8));
        p.setBrush(Paper);
        p.drawRect(QRectF(5.5, 13.5, 13, 7));
        p.setPen(QPen(Grid, 1));
        p.drawLine(QPointF(7.5, 16.5), QPointF(16.5, 16.5));
        p.drawLine(QPointF(7.5, 18.5), QPointF(14.5, 18.5));
        p.setPen(Qt::NoPen);
        p.setBrush(RunGreen);
        p.drawEllipse(QPointF(19.5, 11), 1, 1);
        break;
    }
    }
}

// Draws the picture in vectors at whatever size and pixel ratio it is asked for.
class PictureEngine : public QIconEngine {
public:
    explicit PictureEngine(Picture picture) : picture_(picture) {}

    // Maps the design space onto rect, each axis by itself: 48 x 44 gives a factor of 2 both ways,
    // while other proportions stretch the picture. Save and restore keep the scale, opacity and
    // antialiasing from reaching the caller, which PictureButton needs because it draws its frame
    // with the same painter.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / PicW, rect.height() / PicH);
        if (mode == QIcon::Disabled) painter->setOpacity(0.4);
        DrawPicture(*painter, picture_);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pm(size);
        // A new pixmap holds undefined pixels, so it must be cleared before the shapes go on.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        QPixmap pm(size * scale);
        pm.fill(Qt::transparent);
        // With the ratio set, the painter works in logical units: 24 x 22 at scale 2 has 48 x 44
        // pixels, yet paint is still given 24 x 22.
        pm.setDevicePixelRatio(scale);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new PictureEngine(picture_); }
    QString key() const override { return QStringLiteral("PontemarkPicture"); }

private:
    Picture picture_;
};

}  // namespace

QIcon ToolbarPicture(Picture picture)
{
    if (picture == Picture::None) return QIcon();
    // The icon takes ownership of the engine.
    return QIcon(new PictureEngine(picture));
}

PictureButton::PictureButton(int index, QWidget* parent) : QWidget(parent), index_(index)
{
    setObjectName(QStringLiteral("Image1_%1").arg(index));
    // Without tracking, move events arrive only while a mouse button is held, and hovered would
    // not follow a free pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, false);
}

void PictureButton::setPicture(Picture picture)
{
    picture_ = picture;
    // For Picture::None this is a null icon, which paintEvent skips.
    icon_ = ToolbarPicture(picture);
    update();
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // the 24 x 22 picture sits in the middle of the button
    const QSize pic{int(PicW), int(PicH)};
    // A 30 x 28 button puts the picture at (3, 3); in a smaller one the offset turns negative and
    // the edges are clipped.
    const QRect r(QPoint((width() - pic.width()) / 2, (height() - pic.height()) / 2), pic);
    if (!icon_.isNull()) icon_.paint(&p, r);
    if (pressed_) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        // An outline one pixel wide extends one pixel past the rectangle's size, so without the
        // shrink its right and bottom sides would fall outside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureButton::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    pressed_ = true;
    update();
}

// Qt sends the release to the widget that took the press, even when the pointer has left it.
// Letting go outside therefore clears the frame without a click.
void PictureButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    const bool wasPressed = pressed_;
    // Cleared before the signal, so a slot that runs for long or opens a dialog finds the button
    // already up.
    pressed_ = false;
    update();
    if (wasPressed && rect().contains(e->position().toPoint())) emit clicked(index_);
}

// Emitted for every move, also while a button is held and the pointer is outside, so receivers
// must expect repeats.
void PictureButton::mouseMoveEvent(QMouseEvent*)
{
    emit hovered(index_);
}

}  // namespace pm
