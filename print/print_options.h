#pragma once

#include <QDialog>
#include <QSize>

#include "print_command.h"

class QCheckBox;
class QPushButton;

namespace pm {

// The form PrintOpt: two check boxes for the print preferences, OK and Cancel.
class PrintOptDialog : public QDialog {
public:
    // Centres itself on a screen of screenTwips and shows the flags of opt.
    PrintOptDialog(const PrintOptions& opt, const QSize& screenTwips, QWidget* parent = nullptr);

    // The flags as the boxes show them.
    PrintOptions Chosen() const;

    QCheckBox* Check1;
    QCheckBox* Check2;
    QPushButton* Command1;
    QPushButton* Command2;
};

}  // namespace pm
