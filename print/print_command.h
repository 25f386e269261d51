#pragma once

#include <functional>
#include <memory>

#include <QDate>
#include <QString>

#include "curve_drawing.h"
#include "plot_view_state.h"
#include "project.h"
#include "prompts.h"
#include "results.h"

class QWidget;

namespace pm {

class PrintTarget;

// The two preferences of the print options dialog.
struct PrintOptions {
    int PrintInputFlag = 0;
    int PrintProfileFlag = 0;
};

// What became of a print of the active view.
enum class PrintStatus {
    Done,        // every job was sent
    Nothing,     // no result view to print
    NotStarted,  // the first job could not be started; nothing was printed
    Failed,      // a later job could not be started or a job could not be finished
};

struct PrintOutcome {
    PrintStatus status = PrintStatus::Nothing;
    int jobs = 0;     // jobs sent
    QString error;    // the target's explanation of a failure
};

// Sends the pages of the view named by activeView to target, one job per page:
// 1 the input page and the results page, the crossing pages of a crossing (each report
// as many pages as it takes), then the profile pages when
// PrintProfileFlag is 1), 2 the profile plots two to a page, 3 the rating curve of
// view.RatingQuantity on the top half of a page, 4 the performance curve of a crossing
// (nothing without crossing data) on the top half of a page; with PrintInputFlag 1 the input page
// goes ahead of a profile or rating print; 5 the comparison of the variants in compare
// (nothing without it): its pages, then the variants' curves on the top half of a page.
// Any other view prints nothing. day is the date of the page headers.
PrintOutcome PrintView(PrintTarget& target, int activeView, const Project& prj, const RunResults& res,
                       const PlotViewState& view, const PrintOptions& opt, const QDate& day,
                       const ComparisonData* compare = nullptr);

// The print command, the PDF export and the options dialog, owned by the main window.
class Printing {
public:
    Printing(Prompts& prompts, QWidget* parent);
    virtual ~Printing();

    // Prints the view named by activeView (1 results table, 2 profile plots,
    // 3 rating curve, 4 performance curve, 5 the comparison of variants, anything else
    // nothing) on the default printer; without a printer it offers to save the same pages as
    // a PDF file.
    void PrintCurrentView(int activeView, const Project& prj, const RunResults& res,
                          const PlotViewState& view, const PrintOptions& opt,
                          const ComparisonData* compare = nullptr);
    // The same pages saved as a PDF file chosen in a save dialog, one page per job; the
    // name offered is the project file's with "-results.pdf" (or "-profiles", "-rating",
    // "-curve", "-variants" by view), and an existing file is replaced only when the user
    // says so.
    void SaveCurrentViewAsPdf(int activeView, const Project& prj, const RunResults& res,
                              const PlotViewState& view, const PrintOptions& opt,
                              const ComparisonData* compare = nullptr);
    // The options dialog; on OK updates opt and writes section "Print" of iniPath.
    void ShowPrintOptions(PrintOptions& opt, const QString& iniPath);

    // The printer of PrintCurrentView: by default the system's default printer; the
    // factory returns nullptr when there is none. Tests pass a recording target.
    using PrinterFactory = std::function<std::unique_ptr<PrintTarget>()>;
    void SetPrinterFactory(PrinterFactory factory);
    // The date printed in the page headers; today by default.
    void SetClock(std::function<QDate()> today);
    // The project file, whose name the PDF file's name is made from; none by default.
    void SetProjectFile(std::function<QString()> file);

private:
    QDate Today() const;

    Prompts& prompts_;
    QWidget* parent_;
    PrinterFactory printerFactory_;
    std::function<QDate()> today_;
    std::function<QString()> projectFile_;
};

}  // namespace pm
