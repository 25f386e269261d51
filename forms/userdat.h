#pragma once

#include <QDialog>

#include "array1.h"
#include "project.h"
#include "prompts.h"
#include "usertable_fields.h"

class QLineEdit;
class QPushButton;

namespace pm {

// Table entry form for the depth/top-width pairs of the target table (CulvertTable or
// ChannelTable). The table takes a block pasted from a spreadsheet and copies out the same
// way (TableClipboard).
class Userdat : public QDialog {
    Q_OBJECT
public:
    Userdat(Project& prj, int target, Prompts& prompts, QWidget* parent = nullptr);

    UserTableFields fields() const;
    void setFields(const UserTableFields& f);

private:
    void accepted();

    Project& prj_;
    int target_;
    Prompts& prompts_;
    const UnitSystem& units_;   // the project's units when the dialog was made
    Array1<QLineEdit*, MaxTableRows> depth_{};
    Array1<QLineEdit*, MaxTableRows> topwid_{};
};

// Fills the table form for the target table and shows the form modally; returns the
// dialog's result.
int OpenUserTable(Project& prj, Prompts& prompts, int target, QWidget* parent);

// Moves a dialog of the given size in twips to the middle of the screen.
void CentreOnScreen(QWidget* w, const Prompts& prompts, double widthTwips, double heightTwips);

}  // namespace pm
