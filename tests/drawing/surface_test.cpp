#include <cmath>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "recording_surface.h"
#include "surface.h"

using namespace pm;

class SurfaceTest : public QObject {
    Q_OBJECT
private slots:
    void printMovesToNextLine();
    void recordsStateWithEachPrimitive();
    void logicalPageStretchesIndependently_data();
    void logicalPageStretchesIndependently();
    void textMetricsAreLogicalUnits();
    void dashedLineLeavesGaps();
    void lineWidthInDevicePixels_data();
    void lineWidthInDevicePixels();
    void dashesKeepTheirLengthOnPaper_data();
    void dashesKeepTheirLengthOnPaper();
    void markerStaysRound_data();
    void markerStaysRound();
    void textWrapsAtBlanksAndWithinLongWords_data();
    void textWrapsAtBlanksAndWithinLongWords();
    void shiftedSurfaceMovesEverythingDown();
    void labelTakesTheFirstFreePlace();
};

void SurfaceTest::printMovesToNextLine()
{
    RecordingSurface s;
    s.SetFontSize(10);
    s.TextAt(100, 50, "abc");
    QCOMPARE(s.CurrentX(), 0.0);
    QCOMPARE(s.CurrentY(), 70.0);  // 50 + one text height
    s.Print("x");
    const auto t = s.OfKind(RecordingSurface::Kind::Text);
    QCOMPARE(t.size(), 2);
    QCOMPARE(t[1].x1, 0.0);
    QCOMPARE(t[1].y1, 70.0);
    s.Clear();
    QCOMPARE(s.CurrentY(), 0.0);
}

void SurfaceTest::recordsStateWithEachPrimitive()
{
    RecordingSurface s;
    s.SetDrawWidth(3);
    s.SetDrawStyle(DashStyle::Dot);
    s.Line(1, 2, 3, 4, DarkRed);
    s.SetForeColor(DarkBlue);
    s.SetDrawStyle(DashStyle::Solid);
    s.Rect(5, 6, 7, 8);
    s.SetFontName("Arial");
    s.SetFontBold(true);
    s.TextAt(9, 10, "t");
    const auto& p = s.Primitives();
    QCOMPARE(p.size(), 3);
    QCOMPARE(p[0].kind, RecordingSurface::Kind::Line);
    QCOMPARE(p[0].color, DarkRed);
    QCOMPARE(p[0].width, 3);
    QCOMPARE(p[0].dash, DashStyle::Dot);
    QCOMPARE(p[1].kind, RecordingSurface::Kind::Rect);
    QCOMPARE(p[1].color, DarkBlue);  // the foreground colour when none is given
    QCOMPARE(p[1].dash, DashStyle::Solid);
    QCOMPARE(p[2].fontName, QString("Arial"));
    QVERIFY(p[2].bold);
    QCOMPARE(p[2].color, DarkBlue);
}

void SurfaceTest::logicalPageStretchesIndependently_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QRect>("target");
    QTest::addColumn<double>("logicalHeight");
    QTest::addRow("square page on a wide image") << QSize(600, 400) << QRect(0, 0, 600, 400) << 1000.0;
    QTest::addRow("offset target") << QSize(300, 300) << QRect(50, 100, 200, 100) << 1000.0;
    QTest::addRow("tall page") << QSize(200, 400) << QRect(0, 0, 200, 400) << 2000.0;
}

void SurfaceTest::logicalPageStretchesIndependently()
{
    QFETCH(QSize, image);
    QFETCH(QRect, target);
    QFETCH(double, logicalHeight);
    QImage img(image, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        PainterSurface s(p, target);
        s.SetLogicalSize(1000, logicalHeight);
        // A horizontal line across the middle of the page.
        s.Line(0, logicalHeight / 2, 1000, logicalHeight / 2, DarkBlue);
    }
    const int y = target.top() + target.height() / 2;
    QCOMPARE(QColor(img.pixel(target.left() + target.width() / 4, y)), DarkBlue);
    QCOMPARE(QColor(img.pixel(target.left() + target.width() / 4, y - 3)), QColor(Qt::white));
    if (target.left() > 0) QCOMPARE(QColor(img.pixel(target.left() - 5, y)), QColor(Qt::white));
}

void SurfaceTest::textMetricsAreLogicalUnits()
{
    QImage a(1200, 900, QImage::Format_RGB32);
    QImage b(600, 900, QImage::Format_RGB32);
    QPainter pa(&a), pb(&b);
    PainterSurface sa(pa, a.rect()), sb(pb, b.rect());
    // Same font size on the device, half the pixels per unit: twice the units.
    QCOMPARE(sa.FontScale(), 1.0);
    QCOMPARE(sb.FontScale(), 1.0);
    const QString t = "Critical";
    QVERIFY(std::abs(sb.TextWidth(t) - 2 * sa.TextWidth(t)) < 0.01 * sb.TextWidth(t));
    QVERIFY(sa.TextHeight(t) > 0);
    sa.SetLogicalSize(1000, 2000);
    QVERIFY(std::abs(sa.TextHeight(t) - 2 * sb.TextHeight(t)) < 0.01 * sa.TextHeight(t));
    // A small target shrinks the font.
    QImage c(240, 160, QImage::Format_RGB32);
    QPainter pc(&c);
    PainterSurface sc(pc, c.rect());
    QVERIFY(sc.FontScale() < 1.0);
}

void SurfaceTest::dashedLineLeavesGaps()
{
    QImage img(400, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        PainterSurface s(p, img.rect());
        s.SetDrawStyle(DashStyle::Dash);
        s.Line(0, 500, 1000, 500, DarkGreen);
    }
    int green = 0, white = 0;
    for (int x = 0; x < 400; ++x) {
        const QColor c(img.pixel(x, 50));
        if (c == DarkGreen) ++green;
        else if (c == QColor(Qt::white)) ++white;
    }
    QVERIFY(green > 100);
    QVERIFY(white > 50);
}

void SurfaceTest::lineWidthInDevicePixels_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("pixels");
    QTest::addRow("width 1") << 1 << 1.0 << 1;
    QTest::addRow("width 4") << 4 << 1.0 << 4;
    QTest::addRow("width 2 at three pixels a unit") << 2 << 3.0 << 6;
}

void SurfaceTest::lineWidthInDevicePixels()
{
    QFETCH(int, width);
    QFETCH(double, scale);
    QFETCH(int, pixels);
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        PainterSurface s(p, img.rect());
        s.SetLineScale(scale);
        s.SetDrawWidth(width);
        s.Line(0, 500, 1000, 500, Black);
    }
    int dark = 0;
    for (int y = 0; y < 100; ++y)
        if (QColor(img.pixel(50, y)) == Black) ++dark;
    QCOMPARE(dark, pixels);
}

void SurfaceTest::dashesKeepTheirLengthOnPaper_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("shortest");  // device pixels of the longest run of ink
    QTest::addColumn<int>("longest");
    QTest::addRow("dash on a screen") << 96 << int(DashStyle::Dash) << 4 << 4;
    QTest::addRow("dot on a screen") << 96 << int(DashStyle::Dot) << 1 << 1;
    QTest::addRow("dash on a page") << 300 << int(DashStyle::Dash) << 12 << 13;
    QTest::addRow("dot on a page") << 300 << int(DashStyle::Dot) << 3 << 4;
}

// A 300 dots-per-inch page draws dashes and dots as long as a screen does.
void SurfaceTest::dashesKeepTheirLengthOnPaper()
{
    QFETCH(int, dpi);
    QFETCH(int, style);
    QFETCH(int, shortest);
    QFETCH(int, longest);
    QImage img(1000, 40, QImage::Format_RGB32);
    const int perMetre = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(perMetre);
    img.setDotsPerMeterY(perMetre);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        PainterSurface s(p, img.rect());
        s.SetDrawStyle(static_cast<DashStyle>(style));
        s.Line(0, 500, 1000, 500, DarkGreen);
    }
    int run = 0, best = 0, ink = 0;
    for (int x = 0; x < img.width(); ++x) {
        const bool on = QColor(img.pixel(x, 20)) == DarkGreen;
        run = on ? run + 1 : 0;
        ink += on;
        best = std::max(best, run);
    }
    QVERIFY2(best >= shortest && best <= longest, qPrintable(QString::number(best)));
    QVERIFY(ink < img.width());  // gaps remain
}

void SurfaceTest::markerStaysRound_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addRow("wide area") << QSize(400, 200);
    QTest::addRow("tall area") << QSize(200, 400);
}

// A 200 x 200 unit disc in the middle of the page, on areas where one unit is twice as
// long in one direction as in the other.
void SurfaceTest::markerStaysRound()
{
    QFETCH(QSize, size);
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        PainterSurface s(p, img.rect());
        s.FilledEllipse(400, 400, 600, 600, LabelBlue);
    }
    auto blue = [&](int x, int y) { return QColor(img.pixel(x, y)) == LabelBlue; };
    const int cx = size.width() / 2, cy = size.height() / 2;
    int left = cx, right = cx, top = cy, bottom = cy;
    while (left > 0 && blue(left - 1, cy)) --left;
    while (right < size.width() - 1 && blue(right + 1, cy)) ++right;
    while (top > 0 && blue(cx, top - 1)) --top;
    while (bottom < size.height() - 1 && blue(cx, bottom + 1)) ++bottom;
    const int wide = right - left + 1, high = bottom - top + 1;
    // The shorter side of the box is 40 pixels.
    QVERIFY2(std::abs(wide - high) <= 2, qPrintable(QString("%1 x %2").arg(wide).arg(high)));
    QVERIFY(std::abs(wide - 40) <= 2);
    QVERIFY(std::abs((left + right) / 2 - cx) <= 1);
    QVERIFY(std::abs((top + bottom) / 2 - cy) <= 1);
}

// Recorded text is 8 units a character at 8 points.
void SurfaceTest::textWrapsAtBlanksAndWithinLongWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("elided");
    QTest::newRow("fits") << "Mill Creek" << 80.0 << QStringList{"Mill Creek"} << "Mill Creek";
    QTest::newRow("breaks at blanks, keeps runs of blanks inside a line")
        << "Method : Refined    Inlet" << 160.0 << QStringList{"Method : Refined", "Inlet"} << "Method : Refined...";
    QTest::newRow("a word longer than a line") << "abcdefghij" << 32.0 << QStringList{"abcd", "efgh", "ij"} << "a...";
    QTest::newRow("empty text is one empty line") << "" << 40.0 << QStringList{""} << "";
}

void SurfaceTest::textWrapsAtBlanksAndWithinLongWords()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(QStringList, lines);
    QFETCH(QString, elided);
    RecordingSurface s;
    QCOMPARE(WrapText(s, text, width), lines);
    QCOMPARE(ElideText(s, text, width), elided);
    for (const QString& line : WrapText(s, text, width)) QVERIFY(s.TextWidth(line) <= width);
}

// A shifted surface draws every primitive on its target moved down, in its own state.
void SurfaceTest::shiftedSurfaceMovesEverythingDown()
{
    RecordingSurface page;
    page.SetFontSize(10);
    ShiftedSurface s(page, 40);
    QCOMPARE(s.FontSize(), 10.0);
    s.SetFontSize(8);
    s.SetFontBold(true);
    s.SetDrawWidth(3);
    s.Line(1, 2, 3, 4, DarkRed);
    s.Rect(5, 6, 7, 8);
    s.FilledEllipse(0, 10, 10, 20, Black);
    s.TextAt(50, 60, QStringLiteral("HW"));
    QCOMPARE(s.TextWidth(QStringLiteral("HW")), 16.0);  // measured in its own font on the target
    QCOMPARE(s.CurrentY(), 76.0);                        // its own position: a line of 16 below
    const auto& p = page.Primitives();
    QCOMPARE(p.size(), 4);
    QCOMPARE(p[0].y1, 42.0);
    QCOMPARE(p[0].y2, 44.0);
    QCOMPARE(p[0].width, 3);
    QCOMPARE(p[1].y1, 46.0);
    QCOMPARE(p[2].y2, 60.0);
    QCOMPARE(p[3].y1, 100.0);
    QCOMPARE(p[3].x1, 50.0);
    QCOMPARE(p[3].fontSize, 8.0);
    QVERIFY(p[3].bold);
}

// A label goes to the first of its places that meets no text drawn before and lies inside
// the room given; the first place when none does.
void SurfaceTest::labelTakesTheFirstFreePlace()
{
    RecordingSurface s;
    TextPlaces places;
    places.Text(s, 100, 100, QStringLiteral("taken"));   // 40 x 16
    places.Keep(QRectF(300, 100, 50, 50));
    const QRectF room(0, 0, 1000, 1000);
    QCOMPARE(places.Place(s, QStringLiteral("ab"), {QPointF(120, 110), QPointF(140, 116), QPointF(0, 0)}, room),
             QPointF(140, 116));  // touching the box below it is apart
    QCOMPARE(places.Place(s, QStringLiteral("cd"), {QPointF(310, 110), QPointF(990, 0), QPointF(400, 0)}, room),
             QPointF(400, 0));    // the kept box, then the edge of the room
    QCOMPARE(places.Place(s, QStringLiteral("ef"), {QPointF(100, 100)}, room), QPointF(100, 100));
    QVERIFY(!places.Free(QRectF(400, 0, 5, 5)));
    QCOMPARE(s.OfKind(RecordingSurface::Kind::Text).size(), 4);
}

QTEST_MAIN(SurfaceTest)
#include "surface_test.moc"
