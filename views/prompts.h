#pragma once

#include <optional>

#include <QDialog>
#include <QSize>
#include <QString>

namespace pm {

enum class Icon { Stop, Question, Information };

// Everything a window asks of the desktop: message boxes, file dialogs, the busy
// pointer and the screen size. The desktop program passes QtPrompts; tests pass a
// double that hands back queued answers and records every message.
class Prompts {
public:
    virtual ~Prompts() = default;

    // A message box with one OK button.
    virtual void message(Icon icon, const QString& title, const QString& text) = 0;
    // A message box with the question icon and Yes / No buttons; true for Yes.
    virtual bool askYesNo(const QString& title, const QString& text) = 0;
    // A question with Yes, No and Cancel: true for Yes, false for No, nullopt for
    // Cancel. Without a box of its own it is the Yes / No question.
    virtual std::optional<bool> askYesNoCancel(const QString& title, const QString& text)
    {
        return askYesNo(title, text);
    }
    // A line of text asked for in a small dialog with OK and Cancel, filled with text;
    // nullopt for Cancel. Without a dialog of its own it is cancelled.
    virtual std::optional<QString> askText(const QString& title, const QString& label, const QString& text)
    {
        (void)title, (void)label, (void)text;
        return std::nullopt;
    }
    // The standard file dialogs with the single filter "All Files (*.*)"; nullopt on Cancel.
    virtual std::optional<QString> openFileName(const QString& initial) = 0;
    virtual std::optional<QString> saveFileName(const QString& initial) = 0;
    // The application-wide hourglass pointer.
    virtual void setBusy(bool busy) = 0;
    // Size of the screen in twips (1440 to the inch at the screen's logical resolution).
    virtual QSize screenSizeTwips() const = 0;
    // Shows a modal dialog and returns its result; tests answer without blocking.
    virtual int runModal(QDialog& dialog) { return dialog.exec(); }
    // The text on the system clipboard, and putting text there, for the forms' tables.
    virtual QString clipboardText() const;
    virtual void setClipboardText(const QString& text);
};

// Shows the hourglass for its lifetime; restores the pointer on every path out.
class BusyGuard {
public:
    explicit BusyGuard(Prompts& p) : p_(p) { p_.setBusy(true); }
    ~BusyGuard() { p_.setBusy(false); }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    Prompts& p_;
};

}  // namespace pm
