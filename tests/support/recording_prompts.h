#pragma once

// The prompts of the tests: every message, question, file dialog, hourglass and modal
// dialog is recorded, and each is answered from a queue instead of waiting for a user.

#include <deque>
#include <functional>
#include <optional>

#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include "prompts.h"

namespace pm::test {

struct Shown {
    Icon icon;
    QString title;
    QString text;
    bool operator==(const Shown&) const = default;
};

class RecordingPrompts : public Prompts {
public:
    using Dialog = std::function<int(QDialog&)>;   // works a dialog as a user would, returns its result

    QList<Shown> messages;                 // every message box, in order
    QStringList questions;                 // "title|text" of every Yes/No question
    std::deque<bool> yesNo;                // answers to the questions; No when none is left
    std::deque<std::optional<bool>> yesNoCancel;   // Yes / No / Cancel (nullopt); Cancel when none is left
    std::deque<std::optional<QString>> openAnswers, saveAnswers;   // nullopt = Cancel; Cancel when none is left
    std::deque<std::optional<QString>> textAnswers;   // answers to askText; nullopt = Cancel, also when none is left
    QStringList textQuestions;             // "title|label|text" of every askText
    QStringList openInitials, saveInitials;   // the name each file dialog was opened with
    QList<bool> busy;                      // every setBusy call
    QSize screen{19200, 14400};            // twips: 1280 x 960 pixels
    QStringList modalTitles;               // window titles of the modal dialogs shown
    std::deque<Dialog> dialogs;            // each modal dialog goes to the next; Rejected when none is left
    QString clipboard;                     // the clipboard's text

    void message(Icon icon, const QString& title, const QString& text) override
    {
        messages.push_back({icon, title, text});
    }
    bool askYesNo(const QString& title, const QString& text) override
    {
        questions << title + "|" + text;
        if (yesNo.empty()) return false;
        const bool a = yesNo.front();
        yesNo.pop_front();
        return a;
    }
    std::optional<bool> askYesNoCancel(const QString& title, const QString& text) override
    {
        questions << title + "|" + text;
        if (yesNoCancel.empty()) return std::nullopt;
        const std::optional<bool> a = yesNoCancel.front();
        yesNoCancel.pop_front();
        return a;
    }
    std::optional<QString> askText(const QString& title, const QString& label, const QString& text) override
    {
        textQuestions << title + "|" + label + "|" + text;
        return Next(textAnswers);
    }
    std::optional<QString> openFileName(const QString& initial) override
    {
        openInitials << initial;
        return Next(openAnswers);
    }
    std::optional<QString> saveFileName(const QString& initial) override
    {
        saveInitials << initial;
        return Next(saveAnswers);
    }
    void setBusy(bool b) override { busy << b; }
    QSize screenSizeTwips() const override { return screen; }
    int runModal(QDialog& dialog) override
    {
        modalTitles << dialog.windowTitle();
        if (dialogs.empty()) return QDialog::Rejected;
        Dialog answer = std::move(dialogs.front());
        dialogs.pop_front();
        dialog.show();
        return answer(dialog);
    }

    QString clipboardText() const override { return clipboard; }
    void setClipboardText(const QString& text) override { clipboard = text; }

    // The texts of the messages, in order.
    QStringList messageTexts() const
    {
        QStringList t;
        for (const Shown& m : messages) t << m.text;
        return t;
    }
    // "title: text" of every message, in order.
    QStringList shown() const
    {
        QStringList t;
        for (const Shown& m : messages) t << m.title + ": " + m.text;
        return t;
    }

private:
    static std::optional<QString> Next(std::deque<std::optional<QString>>& q)
    {
        if (q.empty()) return std::nullopt;   // an unexpected dialog is cancelled
        std::optional<QString> a = q.front();
        q.pop_front();
        return a;
    }
};

}  // namespace pm::test
