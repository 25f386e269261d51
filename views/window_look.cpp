#include "window_look.h"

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
