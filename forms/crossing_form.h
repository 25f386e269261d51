#pragma once

#include <array>

#include <QDialog>

#include "crossing_fields.h"
#include "project.h"
#include "prompts.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace pm {

// The road crossing: identical barrels, the road crest, the design criteria and the
// design floods. Filled from the project when made; OK reads every entry into the
// project or shows the first one that is not a number, as the other forms do.
class CrossingForm : public QDialog {
    Q_OBJECT
public:
    CrossingForm(Project& prj, Prompts& prompts, QWidget* parent = nullptr);

    CrossingFields fields() const;
    void setFields(const CrossingFields& f);

private:
    void okClicked();
    void showRoadFields();

    Project& prj_;
    Prompts& prompts_;
    const UnitSystem& units_;   // the project's units when the dialog was made
    QLineEdit* textbarrels_;
    std::array<QRadioButton*, 3> road_{};
    QLineEdit *textcrest_, *textcrestlen_, *textwidth_;
    QRadioButton *paved_, *gravel_;
    std::array<QLineEdit*, MaxCrestPoints> textstation_{}, textcrestel_{};
    std::array<QCheckBox*, CriterionCount> checkcrit_{};
    std::array<QLineEdit*, CriterionCount> textcrit_{};
    std::array<QLineEdit*, MaxDesignFloods> textfloodname_{}, textfloodq_{};
};

}  // namespace pm
