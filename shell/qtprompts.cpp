#include "qtprompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>

#include "twips.h"

namespace pm {

// "*.*" alone would hide every file without a dot in its name on most systems; the
// shown text stays "All Files (*.*)" while the pattern takes every file.
void SetAllFilesFilter(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilter(QStringLiteral("All Files (*.*) (*)"));
}

QWidget* QtPrompts::owner() const
{
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (parent_) return parent_;
    return QApplication::activeWindow();
}

void QtPrompts::message(Icon icon, const QString& title, const QString& text)
{
    QMessageBox::Icon qicon = QMessageBox::Information;
    if (icon == Icon::Stop) qicon = QMessageBox::Critical;
    if (icon == Icon::Question) qicon = QMessageBox::Question;
    QMessageBox box(qicon, title, text, QMessageBox::Ok, owner());
    // A message box shows the normal pointer even while a run holds the hourglass.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    QApplication::restoreOverrideCursor();
}

bool QtPrompts::askYesNo(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                    owner());
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

std::optional<bool> QtPrompts::askYesNoCancel(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner());
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    if (answer == QMessageBox::Cancel) return std::nullopt;
    return answer == QMessageBox::Yes;
}

std::optional<QString> QtPrompts::askText(const QString& title, const QString& label, const QString& text)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(owner(), title, label, QLineEdit::Normal, text, &ok);
    if (!ok) return std::nullopt;
    return answer;
}

std::optional<QString> QtPrompts::openFileName(const QString& initial)
{
    // A typed name of a file that does not exist is accepted; the read then reports it.
    QFileDialog dlg(owner());
    SetAllFilesFilter(dlg);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::AnyFile);
    if (!initial.isEmpty()) dlg.selectFile(initial);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    const QString name = dlg.selectedFiles().first();
    if (name.isEmpty()) return std::nullopt;
    return name;
}

std::optional<QString> QtPrompts::saveFileName(const QString& initial)
{
    // Saving onto an existing file replaces it without a question.
    QFileDialog dlg(owner());
    SetAllFilesFilter(dlg);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!initial.isEmpty()) dlg.selectFile(initial);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    const QString name = dlg.selectedFiles().first();
    if (name.isEmpty()) return std::nullopt;
    return name;
}

void QtPrompts::setBusy(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
}

QSize QtPrompts::screenSizeTwips() const
{
    QScreen* screen = nullptr;
    if (parent_) screen = parent_->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return QSize(int(ToTwips(1024)), int(ToTwips(768)));
    const QSize px = screen->geometry().size();
    return QSize(int(ToTwips(px.width())), int(ToTwips(px.height())));
}

}  // namespace pm

namespace pm {

// Modal to the main window only, so that the help window stays usable over a dialog.
int QtPrompts::runModal(QDialog& dialog)
{
    if (dialog.parentWidget()) dialog.setWindowModality(Qt::WindowModal);
    return dialog.exec();
}

}  // namespace pm
