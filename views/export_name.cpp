#include "export_name.h"

#include <QDir>
#include <QFileInfo>

namespace pm {

QString ExportFileName(const QString& projectFile, const QString& tag, const QString& suffix)
{
    if (projectFile.isEmpty()) return tag + QLatin1Char('.') + suffix;
    const QFileInfo project(projectFile);
    const QString name = project.completeBaseName() + QLatin1Char('-') + tag + QLatin1Char('.') + suffix;
    return QDir::toNativeSeparators(project.dir().filePath(name));
}

std::optional<QString> AskExportFile(Prompts& prompts, const QString& initial, const QString& suffix)
{
    QString offer = initial;
    for (;;) {
        const std::optional<QString> chosen = prompts.saveFileName(offer);
        if (!chosen || chosen->isEmpty()) return std::nullopt;
        QString path = *chosen;
        if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + suffix;
        if (!QFileInfo::exists(path)) return path;
        if (prompts.askYesNo(QStringLiteral("Replace File"),
                             QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path))))
            return path;
        offer = path;
    }
}

}  // namespace pm
