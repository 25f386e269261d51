#pragma once

#include <QPointer>
#include <QWidget>

#include "prompts.h"

class QFileDialog;

namespace pm {

// The one filter of the file dialogs: shown as "All Files (*.*)", listing every file.
void SetAllFilesFilter(QFileDialog& dialog);

// Message boxes, file dialogs, the hourglass and the screen size of the desktop.
class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void setParentWidget(QWidget* parent) { parent_ = parent; }

    void message(Icon icon, const QString& title, const QString& text) override;
    bool askYesNo(const QString& title, const QString& text) override;
    std::optional<bool> askYesNoCancel(const QString& title, const QString& text) override;
    std::optional<QString> askText(const QString& title, const QString& label, const QString& text) override;
    std::optional<QString> openFileName(const QString& initial) override;
    std::optional<QString> saveFileName(const QString& initial) override;
    void setBusy(bool busy) override;
    QSize screenSizeTwips() const override;
    int runModal(QDialog& dialog) override;

private:
    QWidget* owner() const;

    QPointer<QWidget> parent_;
};

}  // namespace pm
