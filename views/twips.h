#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace pm {

// Window geometry is laid out in twips, 1440 to the inch. Qt places widgets in
// device-independent pixels of 96 to the inch, so one pixel is 15 twips.
constexpr double TwipsPerPixel = 1440.0 / 96.0;

constexpr int Tw(double twips) { return static_cast<int>(twips / TwipsPerPixel + (twips >= 0 ? 0.5 : -0.5)); }
constexpr double ToTwips(int pixels) { return pixels * TwipsPerPixel; }
inline QRect TwRect(double left, double top, double width, double height)
{
    return QRect(Tw(left), Tw(top), Tw(width), Tw(height));
}
inline QSize TwSize(double width, double height) { return QSize(Tw(width), Tw(height)); }

}  // namespace pm
