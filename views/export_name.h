#pragma once

#include <optional>

#include <QString>

#include "prompts.h"

namespace pm {

// The name an export offers: the project file's name with "-" and `tag` and the export's
// suffix, in the project's folder ("C:/jobs/road.csv" with "results" and "json" gives
// "C:/jobs/road-results.json"), so that the export never takes the project's own name;
// `tag` and the suffix alone ("results.json") for a project not saved yet.
QString ExportFileName(const QString& projectFile, const QString& tag, const QString& suffix);

// The file of an export: the save dialog opened with `initial`; the suffix added when the
// name has none; a file of that name that exists already is replaced only when the user
// says so, else the dialog comes again. nullopt when the dialog is cancelled.
std::optional<QString> AskExportFile(Prompts& prompts, const QString& initial, const QString& suffix);

}  // namespace pm
