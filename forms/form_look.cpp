#include "form_look.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include "twips.h"
#include "window_look.h"

namespace pm {

void SetFormLook(QWidget* form)
{
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, FormGrey);
    pal.setColor(QPalette::Button, FormGrey);
    form->setPalette(pal);
    form->setAutoFillBackground(true);
    form->setFont(DialogFont(8));
}

void SetTextColour(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    w->setPalette(pal);
}

void PlaceControl(QWidget* w, const QString& name, double left, double top, double width, double height)
{
    w->setObjectName(name);
    w->setGeometry(TwRect(left, top, width, height));
}

namespace {

class EnterPressFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
                auto* b = static_cast<QPushButton*>(watched);
                if (b->isEnabled()) b->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void EnterPressesButtons(QWidget* form)
{
    auto* filter = new EnterPressFilter(form);
    for (QPushButton* b : form->findChildren<QPushButton*>()) b->installEventFilter(filter);
}

HintFilter::HintFilter(QWidget* form) : QObject(form), form_(form)
{
    form->setMouseTracking(true);
    form->installEventFilter(this);
}

void HintFilter::add(QWidget* control, const QString& hint)
{
    hints_.insert(control, hint);
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

bool HintFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::MouseMove || t == QEvent::Enter) {
        if (watched == form_) {
            // Moves over controls without a hint of their own reach the form too.
            if (t == QEvent::MouseMove &&
                !form_->childAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
                emit hint(QString());
        } else if (auto it = hints_.constFind(watched); it != hints_.constEnd()) {
            emit hint(*it);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace pm
