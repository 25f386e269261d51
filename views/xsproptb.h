#pragma once

#include <string>

#include <QDialog>

#include "project.h"
#include "prompts.h"
#include "results.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace pm {

// Title of the property table for the shape of the project.
std::string XsTableTitle(const Project& prj);

// The modal window "XS Properties Table": depth, area, wetted perimeter, hydraulic
// radius and top width of the section table, in "0.000". Loading it sizes it to 0.7 of
// the screen, zeroes row 1 of the table and fills the grid; a failure is reported in a
// "Prop Error" box.
class XSPropTb : public QDialog {
    Q_OBJECT
public:
    XSPropTb(const Project& prj, SectionTable& table, Prompts& prompts, QWidget* parent = nullptr);

    void LayoutXsTable();
    void FillXsTable();

    QLabel* XSLabel = nullptr;
    QTableWidget* XSGrid = nullptr;
    QPushButton* OK = nullptr;

private:
    void FitTitle(QTableWidgetItem* item, int columnWidth) const;

    const Project& prj_;
    SectionTable& table_;
    Prompts& prompts_;
};

}  // namespace pm
