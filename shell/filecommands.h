#pragma once

#include <optional>

#include <QString>

#include "project.h"
#include "project_file.h"
#include "prompts.h"
#include "shell_state.h"

namespace pm {

// What the file commands need from the main window.
class FileCommandHost {
public:
    virtual ~FileCommandHost() = default;
    // The main window's caption ("Pontemark - " and the file name).
    virtual void setCaption(const QString& caption) = 0;
    // ParseCulvertForm on the input form (opening it first when it is not open);
    // the result is in InputErrorCount and InputErrorMessage. Shows no message.
    virtual void parseCulvertForm() = 0;
    // The reading before a save: as parseCulvertForm, but an empty entry stores 0, so that
    // only an entry the file could not hold stops the save.
    virtual void parseCulvertFormToSave() { parseCulvertForm(); }
    // Puts into p what the culvert geometry form shows, when it is open, as
    // ParseCulvertForm would read it, touching nothing else. False when an entry is not
    // a number and the form no longer shows p as it was filled.
    virtual bool readCulvertFormInto(Project& p) { (void)p; return true; }
    // Unloads the culvert geometry form and shows it again, filled from the project.
    virtual void reloadInputForm() = 0;
    virtual void setMainState(int state) = 0;
    // ShowRecentFiles: refresh the SavedFiles items and sep6 from the shell state.
    virtual void showRecentFiles() = 0;
    // A line for the status bar.
    virtual void showStatus(const QString& text) { (void)text; }
};

// New, Open, Save, Save As and the recent-file list, on the settings file at iniPath.
class FileCommands {
public:
    FileCommands(Project& prj, ShellState& shell, Prompts& prompts, FileCommandHost& host,
                 QString iniPath);

    void NewProject();
    void OpenProject();
    void SaveProject();
    void SaveProjectAs();

    void LoadRecentFiles();         // start-up: read File1..File4, then showRecentFiles
    // Start-up: reads the Units setting; the new project on screen takes those units and
    // counts as unchanged.
    void LoadUnitsSetting();
    // The units of new projects from now on, kept in the settings file.
    void SetUnitsSetting(UnitSystemId units);
    void OpenRecentFile(int index); // index 0..3 of the clicked SavedFiles item
    void AddRecentFile();           // CurrentFileName to the top of the list
    void PromoteRecentFile(int k);  // k = 2..4

    // True when the project, with what the culvert form shows, differs from the project
    // as it was last opened, saved or made new.
    bool ProjectChanged() const;
    // Before New, Open, a recent file or quitting: with unsaved changes, asks whether to
    // save them (Yes saves, No drops them, Cancel stops); true when the command may go on.
    bool MaySetProjectAside();

private:
    void WriteRecentFiles();
    bool CulvertFormRead();                      // the reading to save; shows "Input Error" on failure
    void StatusAfterSave();                      // says so on the status line when the project is incomplete
    std::optional<QString> AskOpenName();        // the open dialog, empty initial name
    std::optional<QString> AskSaveName(const QString& initial);
    bool WriteProjectFile(const QString& path);  // shows "Error writing ..." on failure
    // Reads the file; on success (or with only its project-data block unreadable) it
    // becomes the project. A file that cannot be read is reported and changes nothing.
    FileRead ReadProjectFile(const QString& path);
    void MarkUnchanged();                        // the project as it is now counts as saved

    Project& prj_;
    ShellState& shell_;
    Prompts& prompts_;
    FileCommandHost& host_;
    QString iniPath_;
    QString lastDialogName_;        // the name the file dialog returned last in this run
    bool lastReadFailed_ = false;   // an Open without its data block leaves nothing safe to overwrite
    std::string savedText_;         // project file text of the project last opened, saved or new
};

// The Units setting in the settings file at iniPath: "us" or "si" under key Units of
// section Options. A missing file, key or other word reads as SI.
UnitSystemId ReadUnitsSetting(const QString& iniPath);
bool WriteUnitsSetting(const QString& iniPath, UnitSystemId units);

// Where "pontemrk.ini" lives: $PONTEMARK_INI when set, else the user's configuration
// folder (the application-data folder on Windows). The folder may not exist yet.
QString SettingsFilePath();

}  // namespace pm
