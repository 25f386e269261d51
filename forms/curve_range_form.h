#pragma once

#include <QDialog>

#include "curve_fields.h"
#include "project.h"
#include "prompts.h"

class QLineEdit;

namespace pm {

// The Curve Range dialog of the performance curve: the first and last discharge and the
// number of points, filled with the range the curve is drawn over. OK keeps the range in
// the project (or shows the entry to put right); Default goes back to the range the curve
// takes when none is chosen; Cancel and Escape change nothing.
class CurveRangeForm : public QDialog {
    Q_OBJECT
public:
    CurveRangeForm(Project& prj, const CurveRange& shown, Prompts& prompts, QWidget* parent = nullptr);

    CurveRangeFields fields() const;
    void setFields(const CurveRangeFields& f);

private:
    void okClicked();

    Project& prj_;
    Prompts& prompts_;
    QLineEdit *textFrom_, *textTo_, *textPoints_;
};

}  // namespace pm
