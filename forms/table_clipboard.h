#pragma once

#include <QObject>
#include <QVector>

#include "prompts.h"

class QLineEdit;

namespace pm {

// The clipboard of a table of text boxes (rows of cells): a block of cells copied from a
// spreadsheet (tab-separated rows) is pasted from the box with the focus down and to the
// right, and the rows in use are copied out the same way. Ctrl+V pastes a block (a single
// cell pastes into the box as usual); Ctrl+C with no text selected copies the table; the
// boxes' context menus have both as "Paste Table" and "Copy Table". The object belongs to
// the form.
class TableClipboard : public QObject {
    Q_OBJECT
public:
    TableClipboard(QWidget* form, QVector<QVector<QLineEdit*>> rows, Prompts& prompts);

    // Pastes the clipboard's block with its first cell in `at`; false (nothing done) when
    // the clipboard holds no more than one cell. Cells beyond the table are left out, and
    // the user is told so.
    bool Paste(QLineEdit* at);
    // Puts the rows down to the last one with text on the clipboard.
    void Copy();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Find(const QObject* box, int& row, int& column) const;

    QWidget* form_;
    QVector<QVector<QLineEdit*>> rows_;
    Prompts& prompts_;
};

}  // namespace pm
