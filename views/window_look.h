#pragma once

#include <QFont>
#include <QSize>

class QLabel;
class QString;
class QWidget;

namespace pm {

// The bold 12 pt sans-serif face of the window headings.
QFont HeadingFont();

// The narrow sans-serif face the dialogs are laid out for, at pointSize: the first of the
// usual faces the system has.
QFont DialogFont(int pointSize);

// A blue heading label named `name`.
QLabel* MakeHeading(QWidget* parent, const char* name, const QString& text);

// The text of the mark of results whose input has changed since they were calculated.
inline constexpr const char* OutOfDateText = "Out of date: the input has changed. Calculate (F5) refreshes these results.";

// Shows (or hides) the mark of a results window whose input has changed since its
// calculation: a yellow label named "OutOfDate" with OutOfDateText at the window's top
// right corner, above its other controls, following the window's size.
void SetOutOfDate(QWidget* window, bool outOfDate);
// Whether the window shows the mark.
bool IsMarkedOutOfDate(const QWidget* window);

// Sizes a results window (and its MDI subwindow, when it has one) to the client area
// and centres it there, which puts it at the top left.
void FitToClientArea(QWidget* window, const QSize& clientArea);

}  // namespace pm
