#include "window_look.h"

#include <algorithm>

#include <QEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPalette>

#include "surface.h"

namespace pm {

QFont HeadingFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(12);
    f.setBold(true);
    return f;
}

QFont DialogFont(int pointSize)
{
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                   QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(pointSize);
    return f;
}

QLabel* MakeHeading(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(HeadingFont());
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, LabelBlue);
    l->setPalette(p);
    return l;
}

namespace {

constexpr const char* OutOfDateName = "OutOfDate";

// Keeps the mark at its window's top right corner as the window changes size.
class OutOfDateMark : public QLabel {
public:
    explicit OutOfDateMark(QWidget* window) : QLabel(QString::fromLatin1(OutOfDateText), window)
    {
        setObjectName(QString::fromLatin1(OutOfDateName));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(255, 240, 120));
        p.setColor(QPalette::WindowText, DarkRed);
        setPalette(p);
        QFont f = font();
        f.setBold(true);
        setFont(f);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setMargin(3);
        window->installEventFilter(this);
        Place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == parentWidget() && e->type() == QEvent::Resize) Place();
        return QLabel::eventFilter(watched, e);
    }

private:
    void Place()
    {
        const QWidget* w = parentWidget();
        adjustSize();
        const int width = std::min(this->width(), std::max(0, w->width() - 8));
        setGeometry(std::max(0, w->width() - width - 4), 4, width, height());
        raise();
    }
};

}  // namespace

void SetOutOfDate(QWidget* window, bool outOfDate)
{
    auto* mark = window->findChild<QLabel*>(QString::fromLatin1(OutOfDateName), Qt::FindDirectChildrenOnly);
    if (!mark && !outOfDate) return;
    if (!mark) mark = new OutOfDateMark(window);
    mark->setVisible(outOfDate);
    if (outOfDate) mark->raise();
}

bool IsMarkedOutOfDate(const QWidget* window)
{
    const auto* mark = window->findChild<QLabel*>(QString::fromLatin1(OutOfDateName), Qt::FindDirectChildrenOnly);
    return mark && !mark->isHidden();
}

void FitToClientArea(QWidget* window, const QSize& clientArea)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        sub->resize(clientArea);
        sub->move((clientArea.width() - sub->width()) / 2, (clientArea.height() - sub->height()) / 2);
    } else {
        window->move(0, 0);  // centred in a client area of its own size
    }
    window->resize(clientArea);
}

}  // namespace pm
