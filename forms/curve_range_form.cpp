/*
 * Edits a discharge range and its number of points, starting from the range the caller passes in
 * rather than from prj_.Curve. OK closes the dialog only when the entries were read without error,
 * Default stores a default-made range, and Cancel leaves through reject.
 */
#include "curve_range_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "form_look.h"
#include "messages.h"

namespace pm {

CurveRangeForm::CurveRangeForm(Project& prj, const CurveRange& shown, Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), prj_(prj), prompts_(prompts)
{
    setObjectName("CurveRangeForm");
    setWindowTitle("Curve Range");
    SetFormLook(this);

    auto* grid = new QGridLayout(this);
    auto row = [&](int r, const QString& caption, const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setFixedWidth(90);
        auto* l = new QLabel(caption, this);
        l->setBuddy(e);
        grid->addWidget(l, r, 0);
        grid->addWidget(e, r, 1);
        return e;
    };
    // okClicked looks the units up again, so DisplayUnits must not change while the dialog is
    // open, or the numbers would be read in other units than the captions show.
    const UnitSystem& units = UnitsOf(prj.DisplayUnits);
    textFrom_ = row(0, QString::fromStdString(WithUnit("&First Discharge", Dim::Discharge, units)), "TextFrom");
    textTo_ = row(1, QString::fromStdString(WithUnit("&Last Discharge", Dim::Discharge, units)), "TextTo");
    textPoints_ = row(2, "&Number of Points (2 to 200)", "TextPoints");

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // Push buttons in a QDialog are auto-default unless told otherwise, and a focused one
        // would take Enter from OK.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* ok = button("OK", "&OK");
    QPushButton* cancel = button("Cancel", "C&ancel");
    QPushButton* reset = button("Default", "&Default");
    ok->setDefault(true);  // Enter in a text box presses OK; Escape cancels
    grid->addLayout(buttons, 3, 0, 1, 2);

    connect(ok, &QPushButton::clicked, this, &CurveRangeForm::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The boxes are not read, so a wrong entry cannot stop the reset.
    connect(reset, &QPushButton::clicked, this, [this] {
        prj_.Curve = CurveRange{};
        accept();
    });
    EnterPressesButtons(this);
    RouteAccessKeys(this);
    setFields(FillCurveRangeForm(shown, units));
}

CurveRangeFields CurveRangeForm::fields() const
{
    // Filled by position: all three are strings, so a changed member order would swap them without
    // a compile error.
    return {textFrom_->text().toStdString(), textTo_->text().toStdString(), textPoints_->text().toStdString()};
}

void CurveRangeForm::setFields(const CurveRangeFields& f)
{
    textFrom_->setText(QString::fromStdString(f.TextFrom));
    textTo_->setText(QString::fromStdString(f.TextTo));
    textPoints_->setText(QString::fromStdString(f.TextPoints));
}

void CurveRangeForm::okClicked()
{
    const FailedEntry failed = AcceptCurveRangeForm(fields(), prj_, UnitsOf(prj_.DisplayUnits));
    if (prj_.InputErrorCount == 0) {
        accept();
        return;
    }
    FocusFailedEntry(this, failed.Field);
    prompts_.message(Icon::Stop, InputErrorTitle, QString::fromStdString(prj_.InputErrorMessage));
    // Cleared once reported, so that cancelling afterwards does not leave the project marked as
    // having input errors.
    prj_.InputErrorCount = 0;
}

}  // namespace pm
