#pragma once

#include <QDialog>

#include "prompts.h"
#include "results.h"
#include "units.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace pm {

// The modal window "XS Properties Table": depth, area, wetted perimeter, hydraulic
// radius and top width of a finished section table (see BuildSectionTable), in the units of
// the entry ("0.000" in SI, "0.00" in US units).
// Loading it sizes it to 0.7 of the screen and fills the grid; a failure is reported in a
// "Prop Error" box.
class XSPropTb : public QDialog {
    Q_OBJECT
public:
    XSPropTb(const SectionTable& table, Prompts& prompts, QWidget* parent = nullptr, const UnitSystem& units = SiUnits);

    void LayoutXsTable();
    void FillXsTable();

    QLabel* XSLabel = nullptr;
    QTableWidget* XSGrid = nullptr;
    QPushButton* OK = nullptr;

private:
    void FitTitle(QTableWidgetItem* item, int columnWidth) const;

    const SectionTable& table_;
    Prompts& prompts_;
    const UnitSystem& units_;
};

}  // namespace pm
