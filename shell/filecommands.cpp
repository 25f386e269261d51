#include "filecommands.h"

#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "inifile.h"
#include "messages.h"
#include "project_file.h"
#include "validation.h"

namespace pm {

namespace {

const QString CaptionPrefix = QStringLiteral("Pontemark - ");
const QString WriteErrorText = QStringLiteral("Error writing to the selected file");
const char* const FilesSection = "Files";
const char* const FileKeys[4] = {"File1", "File2", "File3", "File4"};
const char* const OptionsSection = "Options";
const char* const UnitsKey = "Units";

// A path as the file routines take it (the platform's encoding of file names).
std::string NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Names from the dialogs are kept with the platform's separators, so the caption and the
// recent list show one spelling and the exact comparisons of the list stay meaningful.
std::optional<QString> Chosen(std::optional<QString> name)
{
    // An empty name is no choice at all; it is treated as a cancel.
    if (!name || name->isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(*name);
}

}  // namespace

FileCommands::FileCommands(Project& prj, ShellState& shell, Prompts& prompts,
                           FileCommandHost& host, QString iniPath)
    : prj_(prj), shell_(shell), prompts_(prompts), host_(host), iniPath_(std::move(iniPath))
{
    Project fresh;
    ResetProject(fresh);  // the project the program starts with
    savedText_ = ProjectFileText(fresh);
}

void FileCommands::MarkUnchanged() { savedText_ = ProjectFileText(prj_); }

bool FileCommands::ProjectChanged() const
{
    Project shown = prj_;
    if (!host_.readCulvertFormInto(shown)) return true;  // something typed that no file holds
    return ProjectFileText(shown) != savedText_;
}

bool FileCommands::MaySetProjectAside()
{
    if (!ProjectChanged()) return true;
    const QString name = shell_.CurrentFileName.isEmpty() ? QStringLiteral("the new project") : shell_.CurrentFileName;
    const std::optional<bool> save = prompts_.askYesNoCancel(
        QStringLiteral("Pontemark"), QStringLiteral("The project has changed. Save the changes to %1?").arg(name));
    if (!save) return false;
    if (!*save) return true;
    SaveProject();
    return !ProjectChanged();  // a save refused or cancelled keeps the project on screen
}

void FileCommands::NewProject()
{
    if (!MaySetProjectAside()) return;
    ResetProject(prj_);
    prj_.DisplayUnits = shell_.Units;
    MarkUnchanged();
    shell_.CurrentFileName.clear();
    lastReadFailed_ = false;
    host_.setMainState(0);
    host_.setCaption(CaptionPrefix);
    host_.reloadInputForm();
}

void FileCommands::OpenProject()
{
    if (!MaySetProjectAside()) return;
    const std::optional<QString> name = AskOpenName();
    if (!name) return;  // nothing has changed
    const FileRead read = ReadProjectFile(*name);
    if (read == FileRead::Failed) return;  // the project on screen stays, and its name
    shell_.CurrentFileName = *name;
    if (read == FileRead::Ok) AddRecentFile();
    host_.setCaption(CaptionPrefix + shell_.CurrentFileName);
    host_.setMainState(0);
    host_.reloadInputForm();
}

void FileCommands::SaveProject()
{
    if (!CulvertFormRead()) return;

    // After a failed read the named file holds something that is not this project:
    // it is not overwritten without the user choosing the name again.
    const bool needName = shell_.CurrentFileName.isEmpty() ||
                          !QFileInfo(shell_.CurrentFileName).isFile() || lastReadFailed_;
    if (!needName) {
        if (WriteProjectFile(shell_.CurrentFileName)) MarkUnchanged();
        return;
    }
    const std::optional<QString> name = AskSaveName(lastDialogName_);
    if (!name) return;
    // The caption and the recent list stay as they are on this path.
    if (WriteProjectFile(*name)) {
        shell_.CurrentFileName = *name;
        lastReadFailed_ = false;
        MarkUnchanged();
    }
}

void FileCommands::SaveProjectAs()
{
    if (!CulvertFormRead()) return;
    const std::optional<QString> name = AskSaveName(shell_.CurrentFileName);
    if (!name) return;
    if (!WriteProjectFile(*name)) return;  // name, caption and list keep the last good file
    MarkUnchanged();
    shell_.CurrentFileName = *name;
    lastReadFailed_ = false;
    AddRecentFile();
    host_.setCaption(CaptionPrefix + shell_.CurrentFileName);
}

void FileCommands::LoadRecentFiles()
{
    QString* entries[4] = {&shell_.RecentFile1, &shell_.RecentFile2, &shell_.RecentFile3,
                           &shell_.RecentFile4};
    const std::string ini = NativePath(iniPath_);
    // The list is filled from the top; blank keys of an edited file close up.
    int filled = 0;
    for (int k = 0; k < 4; ++k) {
        const QString value =
            QString::fromStdString(ReadProfileString(ini, FilesSection, FileKeys[k], ""));
        if (!value.isEmpty()) *entries[filled++] = value;
    }
    for (int k = filled; k < 4; ++k) entries[k]->clear();
    host_.showRecentFiles();
}

void FileCommands::LoadUnitsSetting()
{
    shell_.Units = ReadUnitsSetting(iniPath_);
    prj_.DisplayUnits = shell_.Units;
    MarkUnchanged();
}

void FileCommands::SetUnitsSetting(UnitSystemId units)
{
    shell_.Units = units;
    QDir().mkpath(QFileInfo(iniPath_).absolutePath());
    WriteUnitsSetting(iniPath_, units);  // a failure only loses the choice for the next run
}

void FileCommands::OpenRecentFile(int index)
{
    if (index < 0 || index > 3) return;
    const int k = index + 1;
    const QString* entries[4] = {&shell_.RecentFile1, &shell_.RecentFile2, &shell_.RecentFile3,
                                 &shell_.RecentFile4};
    const QString file = *entries[index];  // taken before any reordering
    if (file.isEmpty()) return;            // an item without a file is never shown
    if (!MaySetProjectAside()) return;

    const FileRead read = ReadProjectFile(file);
    if (read == FileRead::Failed) return;  // the project on screen stays, and its name
    host_.setCaption(CaptionPrefix + file);
    shell_.CurrentFileName = file;
    if (read == FileRead::Ok && k >= 2) PromoteRecentFile(k);
    host_.setMainState(0);
    host_.reloadInputForm();
}

void FileCommands::AddRecentFile()
{
    const QString& name = shell_.CurrentFileName;
    if (name.isEmpty()) return;

    // Exact, case-sensitive comparisons; the last match wins.
    int p = 0;
    if (name == shell_.RecentFile1) p = 1;
    if (name == shell_.RecentFile2) p = 2;
    if (name == shell_.RecentFile3) p = 3;
    if (name == shell_.RecentFile4) p = 4;

    switch (p) {
    case 0:
    case 4:
        shell_.RecentFile4 = shell_.RecentFile3;
        shell_.RecentFile3 = shell_.RecentFile2;
        shell_.RecentFile2 = shell_.RecentFile1;
        shell_.RecentFile1 = name;
        break;
    case 3:
        shell_.RecentFile3 = shell_.RecentFile2;
        shell_.RecentFile2 = shell_.RecentFile1;
        shell_.RecentFile1 = name;
        break;
    case 2:
        shell_.RecentFile2 = shell_.RecentFile1;
        shell_.RecentFile1 = name;
        break;
    default:
        break;
    }
    WriteRecentFiles();
    host_.showRecentFiles();
}

void FileCommands::PromoteRecentFile(int k)
{
    QString* entries[4] = {&shell_.RecentFile1, &shell_.RecentFile2, &shell_.RecentFile3,
                           &shell_.RecentFile4};
    if (k < 2 || k > 4) return;
    QString top = *entries[k - 1];
    for (int i = k - 1; i >= 1; --i) *entries[i] = *entries[i - 1];
    *entries[0] = std::move(top);
    WriteRecentFiles();
    host_.showRecentFiles();
}

// All four keys, empty ones included. A failure is not reported: the list in memory
// and the menu are right for this run either way.
void FileCommands::WriteRecentFiles()
{
    const QFileInfo info(iniPath_);
    QDir().mkpath(info.absolutePath());
    const QString entries[4] = {shell_.RecentFile1, shell_.RecentFile2, shell_.RecentFile3,
                                shell_.RecentFile4};
    const std::string ini = NativePath(iniPath_);
    for (int k = 0; k < 4; ++k)
        WriteProfileString(ini, FilesSection, FileKeys[k], entries[k].toStdString());
}

bool FileCommands::CulvertFormRead()
{
    host_.parseCulvertFormToSave();
    if (prj_.InputErrorCount > 0) {
        prompts_.message(Icon::Stop, InputErrorTitle,
                         QString::fromStdString(prj_.InputErrorMessage));
        return false;
    }
    return true;
}

std::optional<QString> FileCommands::AskOpenName()
{
    std::optional<QString> name = Chosen(prompts_.openFileName(QString()));
    if (name) lastDialogName_ = *name;
    return name;
}

std::optional<QString> FileCommands::AskSaveName(const QString& initial)
{
    std::optional<QString> name = Chosen(prompts_.saveFileName(initial));
    if (name) lastDialogName_ = *name;
    return name;
}

// A project saved before it is finished is kept as it stands; the input check is the
// calculation's. The status line says what is still to do.
void FileCommands::StatusAfterSave()
{
    Project check = prj_;
    check.InputErrorCount = 0;
    ValidateProject(check);
    if (check.InputErrorCount > 0)
        host_.showStatus(QStringLiteral("Saved. The project is incomplete: ") +
                         QString::fromStdString(check.InputErrorMessage));
}

bool FileCommands::WriteProjectFile(const QString& path)
{
    if (SaveProjectFile(prj_, NativePath(path))) {
        StatusAfterSave();
        return true;
    }
    prompts_.message(Icon::Stop, FileErrorTitle, WriteErrorText);
    return false;
}

FileRead FileCommands::ReadProjectFile(const QString& path)
{
    Project read;
    ResetProject(read);
    const FileRead result = LoadProjectFile(read, NativePath(path));
    if (result == FileRead::Failed) {
        prompts_.message(Icon::Stop, FileErrorTitle, FileReadErrorMessage);
        return result;
    }
    if (result == FileRead::BlockFailed) {
        // The project of the plain lines stays open; Save asks for a name, so the file
        // with the block this program could not read is not overwritten unasked.
        prompts_.message(Icon::Stop, FileErrorTitle, QString::fromStdString(read.InputErrorMessage));
        read.InputErrorCount = 0;
    }
    prj_ = read;
    lastReadFailed_ = result != FileRead::Ok;
    MarkUnchanged();
    return result;
}

UnitSystemId ReadUnitsSetting(const QString& iniPath)
{
    const std::string word = ReadProfileString(NativePath(iniPath), OptionsSection, UnitsKey, "");
    return UnitSystemOfWord(word).value_or(UnitSystemId::SI);
}

bool WriteUnitsSetting(const QString& iniPath, UnitSystemId units)
{
    return WriteProfileString(NativePath(iniPath), OptionsSection, UnitsKey, std::string(UnitsOf(units).Word));
}

QString SettingsFilePath()
{
    const QString override = qEnvironmentVariable("PONTEMARK_INI");
    if (!override.isEmpty()) return override;
#ifdef Q_OS_WIN
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
#endif
    // Without a home folder the file is looked for in the working folder.
    if (folder.isEmpty()) return QStringLiteral("pontemrk.ini");
    return QDir(folder).filePath(QStringLiteral("pontemrk.ini"));
}

}  // namespace pm
