#include "plot_export.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "curveplot.h"
#include "export_name.h"
#include "messages.h"
#include "profile_drawing.h"
#include "rating_drawing.h"

namespace pm {

namespace {

// The printed page: A4 less 5 mm margins at 300 dots per inch, as the PDF pages.
constexpr int PlotResolution = 300;
constexpr double PageWidthMm = 200, PageHeightMm = 287;

// Draws the plot on dev, whose size is PlotImageSize().
bool Paint(QPaintDevice& dev, int activeView, const Project& prj, const RunResults& res,
           const PlotViewState& view, const QDate& day, const ComparisonData* compare)
{
    QPainter painter;
    if (!painter.begin(&dev)) return false;
    const QSize size = PlotImageSize();
    PainterSurface s(painter, QRect(0, 0, size.width(), 2 * size.height()));
    s.SetLogicalSize(1000, 2000);
    s.Clear();
    const bool drawn = DrawPrintedPlot(s, activeView, prj, res, view, day, compare);
    return painter.end() && drawn;
}

}  // namespace

bool DrawPrintedPlot(Surface& s, int activeView, const Project& prj, const RunResults& res,
                     const PlotViewState& view, const QDate& day, const ComparisonData* compare)
{
    if (activeView == 2) {
        if (view.ProfileDischarge < 1 || view.ProfileDischarge > prj.DischargeCount) return false;
        PrintProfile(s, prj, res, view.ProfileDischarge, 0, day);
        return true;
    }
    if (activeView == 3) {
        PrintRatingCurve(s, prj, res, view.RatingQuantity, day);
        return true;
    }
    if (activeView == 4 && HasCrossingData(prj.Xing)) {
        PrintPerformanceCurve(s, prj, CurvePlotOf(prj, res, CurveRangeOf(prj, res)), day);
        return true;
    }
    if (activeView == 5 && compare) {
        PrintCompareCurves(s, compare->Runs.empty() ? prj : compare->Runs.front().Prj, compare->Curves, day);
        return true;
    }
    return false;
}

QSize PlotImageSize()
{
    const auto px = [](double mm) { return static_cast<int>(mm / 25.4 * PlotResolution + 0.5); };
    return {px(PageWidthMm), px(PageHeightMm) / 2};
}

void SavePlotFile(Prompts& prompts, int activeView, const Project& prj, const RunResults& res,
                  const PlotViewState& view, bool svg, const QDate& day, const QString& projectFile,
                  const ComparisonData* compare)
{
    if (activeView < 2 || activeView > 5 || (activeView == 5 && !compare)) {
        prompts.message(Icon::Information, QStringLiteral("Save Plot"),
                        QStringLiteral("Show the profile plot, the rating curve, the performance curve or the "
                                       "comparison of variants first."));
        return;
    }
    const QString suffix = svg ? QStringLiteral("svg") : QStringLiteral("png");
    const QString tag = activeView == 2   ? QStringLiteral("profile")
                        : activeView == 3 ? QStringLiteral("rating")
                        : activeView == 4 ? QStringLiteral("curve")
                                          : QStringLiteral("variants");
    const std::optional<QString> chosen = AskExportFile(prompts, ExportFileName(projectFile, tag, suffix), suffix);
    if (!chosen) return;
    const QString path = *chosen;

    bool written = false;
    {
        BusyGuard busy(prompts);
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            const QSize size = PlotImageSize();
            bool drawn = false;
            if (svg) {
                QSvgGenerator gen;
                gen.setOutputDevice(&file);
                gen.setSize(size);
                gen.setViewBox(QRect(QPoint(0, 0), size));
                gen.setResolution(PlotResolution);
                gen.setTitle(QStringLiteral("Pontemark output"));
                drawn = Paint(gen, activeView, prj, res, view, day, compare);
            } else {
                QImage image(size, QImage::Format_RGB32);
                const int dotsPerMetre = static_cast<int>(PlotResolution / 0.0254 + 0.5);
                image.setDotsPerMeterX(dotsPerMetre);
                image.setDotsPerMeterY(dotsPerMetre);
                drawn = Paint(image, activeView, prj, res, view, day, compare) && image.save(&file, "PNG");
            }
            written = drawn && file.commit();
        }
    }
    if (!written)
        prompts.message(Icon::Stop, QString::fromUtf8(FileErrorTitle), QStringLiteral("The plot file was not written:\n") + path);
}

}  // namespace pm
