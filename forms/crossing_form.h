#pragma once

#include <array>

#include <QDialog>

#include "crossing_fields.h"
#include "project.h"
#include "prompts.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace pm {

// The road crossing: identical barrels, the road crest, the design criteria and the
// design floods. Filled from the project when made; OK (also Enter) reads every entry
// into the project or shows the first one that is not a number, with the focus on it, as
// the other forms do. A road crest below the inlet crown (of the culvert as its form shows
// it, inletCrown in m; the project's when not given) is shown under the road while typed,
// and OK tells of it once more as it stores the crossing. The crest profile's table takes
// a block pasted from a spreadsheet and copies out the same way (TableClipboard).
class CrossingForm : public QDialog {
    Q_OBJECT
public:
    CrossingForm(Project& prj, Prompts& prompts, QWidget* parent = nullptr, double inletCrown = -1);

    CrossingFields fields() const;
    void setFields(const CrossingFields& f);

    QLabel* CrestWarning = nullptr;  // the crest below the crown; hidden otherwise

private:
    void okClicked();
    void showRoadFields();
    void showCrestWarning();

    Project& prj_;
    Prompts& prompts_;
    const UnitSystem& units_;   // the project's units when the dialog was made
    double crown_;              // m, the inlet crown the crest is compared with
    QLineEdit* textbarrels_;
    std::array<QRadioButton*, 3> road_{};
    QLineEdit *textcrest_, *textcrestlen_, *textwidth_;
    QRadioButton *paved_, *gravel_;
    std::array<QLineEdit*, MaxCrestPoints> textstation_{}, textcrestel_{};
    std::array<QCheckBox*, CriterionCount> checkcrit_{};
    std::array<QLineEdit*, CriterionCount> textcrit_{};
    std::array<QLineEdit*, MaxDesignFloods> textfloodname_{}, textfloodq_{};
    CrossingFields kept_;  // the last fields set: the groups and tailwater source come back from it
};

}  // namespace pm
