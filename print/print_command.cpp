#include "print_command.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "export_name.h"
#include "inifile.h"
#include "print_options.h"
#include "print_target.h"
#include "curveplot.h"
#include "profile_drawing.h"
#include "rating_drawing.h"
#include "report_pages.h"

namespace pm {

namespace {

// Sends the jobs of one print; stops at the first job that fails.
class JobRunner {
public:
    explicit JobRunner(PrintTarget& t) : target_(t) {}

    // One page of logicalHeight drawn by draw; false once anything has failed.
    template <typename Draw>
    bool Job(double logicalHeight, Draw draw)
    {
        if (!Begin(logicalHeight)) return false;
        draw(target_.Page());
        return End();
    }
    bool Begin(double logicalHeight)
    {
        if (failed_) return false;
        if (!target_.BeginJob(logicalHeight)) return Fail(sent_ == 0 ? PrintStatus::NotStarted : PrintStatus::Failed);
        return true;
    }
    bool End()
    {
        if (!target_.EndJob()) return Fail(PrintStatus::Failed);
        ++sent_;
        return true;
    }
    Surface& Page() { return target_.Page(); }
    // Every page of a report: draw(surface, page) draws one and returns the report's page count.
    template <typename Draw>
    bool Pages(Draw draw)
    {
        for (int page = 1, pages = 1; page <= pages; ++page) {
            if (!Begin(1000)) return false;
            pages = draw(target_.Page(), page);
            if (!End()) return false;
        }
        return true;
    }
    PrintOutcome Outcome() const
    {
        PrintOutcome o;
        o.status = failed_ ? status_ : PrintStatus::Done;
        o.jobs = sent_;
        if (failed_) o.error = target_.ErrorText();
        return o;
    }

private:
    bool Fail(PrintStatus s)
    {
        failed_ = true;
        status_ = s;
        return false;
    }

    PrintTarget& target_;
    int sent_ = 0;
    bool failed_ = false;
    PrintStatus status_ = PrintStatus::Done;
};

// The profile plots two to a page: odd discharges on the top half with the page
// header, even ones on the bottom half below the separating rule.
bool ProfilePages(JobRunner& run, const Project& prj, const RunResults& res, const QDate& day)
{
    const int n = std::clamp(prj.DischargeCount, 0, MaxDischarges);
    for (int i = 1; i <= n; ++i) {
        const bool top = i % 2 == 1;
        if (top && !run.Begin(2000)) return false;
        PrintProfile(run.Page(), prj, res, i, top ? 0 : 1000, day);
        if ((!top || i == n) && !run.End()) return false;
    }
    return true;
}

}  // namespace

PrintOutcome PrintView(PrintTarget& target, int activeView, const Project& prj, const RunResults& res,
                       const PlotViewState& view, const PrintOptions& opt, const QDate& day,
                       const ComparisonData* compare)
{
    if (activeView < 1 || activeView > 5 || (activeView == 4 && !HasCrossingData(prj.Xing)) ||
        (activeView == 5 && !compare))
        return {};
    JobRunner run(target);
    auto inputPage = [&] { return run.Pages([&](Surface& s, int page) { return PrintInputReport(s, prj, day, page); }); };
    switch (activeView) {
    case 1:
        if (inputPage() &&
            run.Pages([&](Surface& s, int page) { return PrintResultsReport(s, prj, res, day, page); }) &&
            (!res.Xing.Present ||
             run.Pages([&](Surface& s, int page) { return PrintCrossingReport(s, prj, res, day, page); })) &&
            opt.PrintProfileFlag == 1)
            ProfilePages(run, prj, res, day);
        break;
    case 2:
        if (opt.PrintInputFlag != 1 || inputPage()) ProfilePages(run, prj, res, day);
        break;
    case 3:
        if (opt.PrintInputFlag != 1 || inputPage())
            run.Job(2000, [&](Surface& s) { PrintRatingCurve(s, prj, res, view.RatingQuantity, day); });
        break;
    case 4:
        if (opt.PrintInputFlag != 1 || inputPage()) {
            const CurvePlotData curve = CurvePlotOf(prj, res, CurveRangeOf(prj, res));
            run.Job(2000, [&](Surface& s) { PrintPerformanceCurve(s, prj, curve, day); });
        }
        break;
    case 5: {
        // the header of the project the variants share, whatever was calculated last
        const Project& site = compare->Runs.empty() ? prj : compare->Runs.front().Prj;
        if (run.Pages([&](Surface& s, int page) { return PrintComparisonReport(s, site, compare->Table, day, page); }) &&
            compare->Curves.Ok)
            run.Job(2000, [&](Surface& s) { PrintCompareCurves(s, site, compare->Curves, day); });
        break;
    }
    }
    return run.Outcome();
}

Printing::Printing(Prompts& prompts, QWidget* parent) : prompts_(prompts), parent_(parent) {}

Printing::~Printing() = default;

void Printing::SetPrinterFactory(PrinterFactory factory) { printerFactory_ = std::move(factory); }

void Printing::SetClock(std::function<QDate()> today) { today_ = std::move(today); }

void Printing::SetProjectFile(std::function<QString()> file) { projectFile_ = std::move(file); }

QDate Printing::Today() const { return today_ ? today_() : QDate::currentDate(); }

void Printing::PrintCurrentView(int activeView, const Project& prj, const RunResults& res,
                                const PlotViewState& view, const PrintOptions& opt, const ComparisonData* compare)
{
    if (activeView < 1 || activeView > 5 || (activeView == 5 && !compare)) {
        BusyGuard busy(prompts_);
        return;
    }
    std::unique_ptr<PrintTarget> printer;
    {
        BusyGuard busy(prompts_);
        printer = printerFactory_ ? printerFactory_() : PrinterTarget::DefaultPrinter();
    }
    if (!printer) {
        if (prompts_.askYesNo(QStringLiteral("Print"),
                              QStringLiteral("No printer is available.\n\n"
                                             "Do you want to save the pages as a PDF file instead?")))
            SaveCurrentViewAsPdf(activeView, prj, res, view, opt, compare);
        return;
    }
    PrintOutcome out;
    {
        BusyGuard busy(prompts_);
        out = PrintView(*printer, activeView, prj, res, view, opt, Today(), compare);
    }
    printer.reset();
    if (out.status == PrintStatus::NotStarted) {
        if (prompts_.askYesNo(QStringLiteral("Print Error"),
                              out.error + QStringLiteral("\n\nDo you want to save the pages as a PDF file instead?")))
            SaveCurrentViewAsPdf(activeView, prj, res, view, opt, compare);
    } else if (out.status == PrintStatus::Failed) {
        const QString sent = out.jobs == 0 ? QStringLiteral("No page was printed.")
                             : out.jobs == 1 ? QStringLiteral("Only the first page was printed.")
                                             : QStringLiteral("Only the first %1 pages were printed.").arg(out.jobs);
        prompts_.message(Icon::Stop, QStringLiteral("Print Error"), out.error + QStringLiteral("\n\n") + sent);
    }
}

void Printing::SaveCurrentViewAsPdf(int activeView, const Project& prj, const RunResults& res,
                                    const PlotViewState& view, const PrintOptions& opt, const ComparisonData* compare)
{
    if (activeView < 1 || activeView > 5 || (activeView == 5 && !compare)) return;
    static const char* const tags[] = {"results", "profiles", "rating", "curve", "variants"};
    const QString pdf = QStringLiteral("pdf");
    const std::optional<QString> chosen = AskExportFile(
        prompts_, ExportFileName(projectFile_ ? projectFile_() : QString(), QLatin1String(tags[activeView - 1]), pdf), pdf);
    if (!chosen) return;
    const QString path = *chosen;

    PdfTarget target(path);
    PrintOutcome out;
    bool written = false;
    {
        BusyGuard busy(prompts_);
        out = PrintView(target, activeView, prj, res, view, opt, Today(), compare);
        written = out.status == PrintStatus::Done && target.Finish();
    }
    if (!written) {
        const QString why = target.ErrorText().isEmpty() ? out.error : target.ErrorText();
        prompts_.message(Icon::Stop, QStringLiteral("Print Error"),
                         QStringLiteral("The PDF file was not written.\n\n") + why);
    }
}

void Printing::ShowPrintOptions(PrintOptions& opt, const QString& iniPath)
{
    PrintOptDialog dlg(opt, prompts_.screenSizeTwips(), parent_);
    if (prompts_.runModal(dlg) != QDialog::Accepted) return;
    opt.PrintInputFlag = 0;
    opt.PrintProfileFlag = 0;
    const PrintOptions chosen = dlg.Chosen();
    opt.PrintInputFlag = chosen.PrintInputFlag;
    opt.PrintProfileFlag = chosen.PrintProfileFlag;
    // A settings file that cannot be written is not reported; the flags hold for this run.
    // On a fresh install the settings folder may not exist yet.
    QDir().mkpath(QFileInfo(iniPath).absolutePath());
    const std::string ini = QFile::encodeName(iniPath).toStdString();
    WriteProfileString(ini, "Print", "Print Input", std::to_string(opt.PrintInputFlag));
    WriteProfileString(ini, "Print", "Print Profile", std::to_string(opt.PrintProfileFlag));
}

}  // namespace pm
