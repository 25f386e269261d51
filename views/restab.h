#pragma once

#include <vector>

#include <QSize>
#include <QWidget>

#include "project.h"
#include "restab_cells.h"
#include "results.h"

class QLabel;
class QScrollArea;
class QTableWidget;

namespace pm {

// The results window "Results Table": the summary grid ResGrid, the design floods' grid
// FloodGrid under it (a crossing with design floods only) and the station grid ProfGrid with
// their labels, every value in the project's display units. Rows and columns are those of the tables, from 0; row 0
// and column 0 are ordinary cells shaded as headings. The main window calls
// LayoutResultsTable with its client area after placing it and when that changes.
class ResTab : public QWidget {
    Q_OBJECT
public:
    ResTab(const Project& prj, const RunResults& res, QWidget* parent = nullptr);

    // Fills the client area (this widget and its MDI subwindow) and places the grids: at
    // their fixed places where every summary row, the notes and every station fit there,
    // else sharing the height by what each grid needs (the summary first), so that all rows
    // show whenever the window is tall enough. The grids' columns fill their width. A client
    // area smaller than LeastSize gets a window of LeastSize, which the area scrolls.
    void LayoutResultsTable(const QSize& clientArea);
    // The smallest window that shows every row and column of the summary, the headings and two
    // floods of the design floods' grid (which scrolls across), three lines of the notes (they
    // scroll beyond) and the station grid's headings and three stations.
    QSize LeastSize() const;
    // LeastSize of the longest summary a run can give: five discharges of a crossing with a
    // road and every criterion, with notes.
    static QSize LargestLeastSize();
    void FillResultsGrid();
    void FillFloodGrid();
    void FillProfileGrid();

    QLabel* ResLabel = nullptr;
    QTableWidget* ResGrid = nullptr;
    QLabel* ResNote = nullptr;  // method, inlet type and warnings
    QScrollArea* NoteArea = nullptr;  // holds ResNote, scrolls it when short; hidden without notes
    QLabel* FloodLabel = nullptr;     // "Design Floods"; hidden without design floods
    QTableWidget* FloodGrid = nullptr;  // a row per design flood; hidden without them
    QLabel* ProfLabel = nullptr;
    QTableWidget* ProfGrid = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void PlaceControls();
    int NoteLeast() const;  // the notes' height at the least: three lines

    const Project& prj_;
    std::vector<int> resWidths_, profWidths_, floodWidths_;  // column widths before widening to the window
    int profRows_ = 0;                          // station grid rows down to the last station
    const RunResults& res_;
};

}  // namespace pm
