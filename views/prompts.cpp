#include "prompts.h"

#include <QClipboard>
#include <QGuiApplication>

namespace pm {

QString Prompts::clipboardText() const
{
    const QClipboard* cb = QGuiApplication::clipboard();
    return cb ? cb->text() : QString();
}

void Prompts::setClipboardText(const QString& text)
{
    if (QClipboard* cb = QGuiApplication::clipboard()) cb->setText(text);
}

}  // namespace pm
