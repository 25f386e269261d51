#include "result_export.h"

#include <QFile>
#include <QFileInfo>

#include "atomic_write.h"
#include "export_name.h"
#include "messages.h"
#include "results_csv.h"
#include "results_json.h"

namespace pm {

namespace {

// Writes text to a file asked for with the name the project suggests.
void ExportText(Prompts& prompts, const QString& projectFile, const QString& tag, const QString& suffix,
                const std::string& text)
{
    const std::optional<QString> path = AskExportFile(prompts, ExportFileName(projectFile, tag, suffix), suffix);
    if (!path) return;
    bool written = false;
    {
        BusyGuard busy(prompts);
        written = WriteFileAtomically(QFile::encodeName(*path).toStdString(), text);
    }
    if (!written)
        prompts.message(Icon::Stop, QString::fromUtf8(FileErrorTitle),
                        QStringLiteral("The results file was not written:\n") + *path);
}

}  // namespace

void ExportResults(Prompts& prompts, const Project& prj, const RunResults& res, bool csv, const QString& projectFile)
{
    ExportText(prompts, projectFile, QStringLiteral("results"), csv ? QStringLiteral("csv") : QStringLiteral("json"),
               csv ? RunCsvText(DisplayTable(prj, res)) : RunJsonText(DisplayTable(prj, res)) + "\n");
}

void ExportCurvePoints(Prompts& prompts, const Project& prj, const PerformanceCurve& curve, const QString& projectFile)
{
    ExportText(prompts, projectFile, QStringLiteral("curve"), QStringLiteral("csv"), CurveCsvText(CurveTable(prj, curve, UnitsOf(prj.DisplayUnits))));
}

}  // namespace pm
