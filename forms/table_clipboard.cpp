#include "table_clipboard.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

#include "table_block.h"

namespace pm {

TableClipboard::TableClipboard(QWidget* form, QVector<QVector<QLineEdit*>> rows, Prompts& prompts)
    : QObject(form), form_(form), rows_(std::move(rows)), prompts_(prompts)
{
    for (const auto& row : rows_)
        for (QLineEdit* box : row) box->installEventFilter(this);
}

bool TableClipboard::Find(const QObject* box, int& row, int& column) const
{
    for (row = 0; row < rows_.size(); ++row)
        for (column = 0; column < rows_[row].size(); ++column)
            if (rows_[row][column] == box) return true;
    return false;
}

bool TableClipboard::Paste(QLineEdit* at)
{
    const std::string text = prompts_.clipboardText().toStdString();
    int r0 = 0, c0 = 0;
    if (!IsTableBlock(text) || !Find(at, r0, c0)) return false;
    const TableBlock block = ParseTableBlock(text);
    bool left = false;
    for (std::size_t i = 0; i < block.size(); ++i) {
        for (std::size_t j = 0; j < block[i].size(); ++j) {
            const int r = r0 + int(i), c = c0 + int(j);
            if (r >= rows_.size() || c >= rows_[r].size()) {
                left = left || !block[i][j].empty();
                continue;
            }
            rows_[r][c]->setText(QString::fromStdString(block[i][j]));
        }
    }
    if (left)
        prompts_.message(Icon::Information, QStringLiteral("Paste Table"),
                         QStringLiteral("The table has room for %1 rows of %2 columns from the box pasted into; "
                                        "the cells beyond them were left out.")
                             .arg(rows_.size() - r0)
                             .arg(rows_.value(r0).size() - c0));
    return true;
}

void TableClipboard::Copy()
{
    TableBlock block;
    for (const auto& row : rows_) {
        block.emplace_back();
        for (const QLineEdit* box : row) block.back().push_back(box->text().trimmed().toStdString());
    }
    prompts_.setClipboardText(QString::fromStdString(TableBlockText(block)));
}

bool TableClipboard::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste) && Paste(box)) return true;
        if (key->matches(QKeySequence::Copy) && !box->hasSelectedText()) {
            Copy();
            return true;
        }
    } else if (event->type() == QEvent::ContextMenu) {
        auto* e = static_cast<QContextMenuEvent*>(event);
        QMenu* menu = box->createStandardContextMenu();
        menu->addSeparator();
        menu->addAction(QStringLiteral("Copy Table"), this, [this] { Copy(); });
        menu->addAction(QStringLiteral("Paste Table"), this, [this, box] {
            if (!Paste(box)) box->paste();
        });
        menu->exec(e->globalPos());
        delete menu;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace pm
