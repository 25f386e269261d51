#pragma once

#include <array>

#include <QDialog>

#include "boundary_fields.h"
#include "project.h"
#include "prompts.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pm {

// Discharges and the downstream boundary: tailwater heads typed in, or calculated
// from a downstream channel entered on the same form. Filled from the project when made.
class BoundCon : public QDialog {
    Q_OBJECT
public:
    // shapeCode: the shape chosen on the culvert form (1..5), whose inlet types the Method
    // button lists; 0 for the project's.
    BoundCon(Project& prj, Prompts& prompts, QWidget* parent = nullptr, int shapeCode = 0);

    BoundaryFields fields() const;
    void setFields(const BoundaryFields& f);
    // Shows the controls of tailwater method 1 or 2 and the selected channel shape.
    void ShowTailwaterFields(int method);
    // Cancel and Escape: the project goes back to what it held when the form opened,
    // discharges, channel and tables stored by Calc TW or Edit included.
    void reject() override;

private:
    void calcTwClicked();
    void okClicked();
    void editUserClicked();
    void methodClicked();
    void showInputError();

    Project& prj_;
    const UnitSystem& units_;   // the project's units when the dialog was made
    Prompts& prompts_;
    const Project opened_;
    int shapeCode_;
    QRadioButton *typenorm_, *typehead_;
    QRadioButton *shaprect_, *shaptrap_, *shapuser_;
    std::array<QLineEdit*, MaxDischarges> textq_{}, texttw_{};
    QLineEdit *textbedel_, *textslop_, *textrough_, *textbed_, *textside_;
    QLabel *labelbedel_, *labelchslope_, *labelchrough_, *labelbedwidth_, *labelsslope_;
    QGroupBox* frame2_;
    QPushButton *calcTw_, *editUser_;
};

}  // namespace pm
