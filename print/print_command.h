#pragma once

#include <QString>

#include "project.h"
#include "prompts.h"
#include "results.h"

class QWidget;

namespace pm {

// The two preferences of the print options dialog.
struct PrintOptions {
    int PrintInputFlag = 0;
    int PrintProfileFlag = 0;
};

// The print command, the PDF export and the options dialog, owned by the main window.
class Printing {
public:
    Printing(Prompts& prompts, QWidget* parent);
    virtual ~Printing();

    // Prints the view named by activeView (1 results table, 2 profile plots,
    // 3 rating curve, anything else nothing) on the default printer; without a
    // printer it offers to save the same pages as a PDF file.
    void PrintCurrentView(int activeView, const Project& prj, const RunResults& res,
                          const PrintOptions& opt);
    // The same pages saved as a PDF file chosen in a save dialog.
    void SaveCurrentViewAsPdf(int activeView, const Project& prj, const RunResults& res,
                              const PrintOptions& opt);
    // The options dialog; on OK updates opt and writes section "Print" of iniPath.
    void ShowPrintOptions(PrintOptions& opt, const QString& iniPath);

private:
    Prompts& prompts_;
    QWidget* parent_;
};

}  // namespace pm
