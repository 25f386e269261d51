#include "about.h"

#include <QLabel>
#include <QPushButton>

#include "title.h"
#include "twips.h"

namespace pm {

About::About(QWidget* parent) : QDialog(parent)
{
    setObjectName("About");
    setWindowTitle("About Pontemark");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose, false);

    QFont base(QStringLiteral("MS Sans Serif"), 8);
    base.setStyleHint(QFont::SansSerif);
    setFont(base);

    auto label = [this](const char* name, const QString& text, QRect twips) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setGeometry(TwRect(twips.x(), twips.y(), twips.width(), twips.height()));
        return l;
    };

    QPushButton* ok = new QPushButton("OK", this);   // first in the tab order
    ok->setObjectName("Command1");
    ok->setGeometry(TwRect(2280, 3720, 1215, 375));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    QLabel* l1 = label("Label1", "Pontemark  v1.02", QRect(840, 240, 3975, 495));
    QFont big(QStringLiteral("MS Sans Serif"), 24, QFont::Bold);
    big.setStyleHint(QFont::SansSerif);
    l1->setFont(big);
    l1->setAutoFillBackground(true);
    QPalette pal = l1->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 255));
    pal.setColor(QPalette::WindowText, QColor(0, 0, 192));
    l1->setPalette(pal);

    QLabel* l6 = label("Label6", "January, 1997", QRect(1680, 840, 2055, 495));
    l6->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    QLabel* l2 = label("Label2", PublisherTexts::Address, QRect(1800, 1440, 1935, 855));
    l2->setWordWrap(true);
    l2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    label("Label4", QStringLiteral("E-mail : ") + PublisherTexts::EMail, QRect(120, 2640, 3135, 255));
    label("Label5", QStringLiteral("WWW : ") + PublisherTexts::Web, QRect(120, 3000, 5295, 255));

    // A font wider than the design boxes keeps every line whole: the big title gives up
    // point size within the form, the other single lines grow to the right.
    const int room = Tw(5535) - l1->x() - Tw(120);
    while (l1->fontMetrics().horizontalAdvance(l1->text()) + 6 > room && big.pointSize() > 12) {
        big.setPointSize(big.pointSize() - 1);
        l1->setFont(big);
    }
    l1->resize(qMax(l1->width(), qMin(room, l1->fontMetrics().horizontalAdvance(l1->text()) + 6)),
               qMax(l1->height(), l1->fontMetrics().height()));
    for (QLabel* l : findChildren<QLabel*>()) {
        if (l == l1 || l->wordWrap()) continue;
        const int need = l->fontMetrics().horizontalAdvance(l->text()) + 4;
        if (need > l->width()) l->resize(qMin(need, Tw(5535) - l->x() - Tw(60)), l->height());
    }

    // The stated size is the inside of the window; the frame comes on top of it.
    setFixedSize(Tw(5535), Tw(4350));
    move(Tw(2775), Tw(2025));
    setProperty("helpContext", QVariant());
}

}  // namespace pm
