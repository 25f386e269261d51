#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QPointer>

#include "calculation.h"
#include "curve_drawing.h"
#include "filecommands.h"
#include "plot_view_state.h"
#include "project.h"
#include "prompts.h"
#include "results.h"
#include "shell_state.h"

class QAction;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSessionManager;

namespace pm {

class Clipboard;
class CompareWindow;
class CulvGeometry;
class Help;
class CurvePlot;
class PictureButton;
class Printing;
class RatPlot;
class ResPlot;
class ResTab;

using CalcFunction = std::function<CalcStatus(Project&, RunResults&, const CalcOptions&)>;

// What the main window uses of the desktop and of the engine; tests replace any of them.
struct MainServices {
    Prompts* prompts = nullptr;        // required
    Help* help = nullptr;              // default: the program's help viewer
    Clipboard* clipboard = nullptr;    // default: the system clipboard
    Printing* printing = nullptr;      // default: printing owned by the window
    QString iniPath;                   // default: SettingsFilePath()
    CalcFunction calculate;            // default Calculate
    std::function<void()> endProgram;  // default: leave the event loop at once
};

// Place of the main window for a screen of the given size, all in twips: 80 % of the screen,
// or more of it (up to all of it) where the results need more (least, when given).
QRect MainWindowRect(QSize screenTwips, QSize leastTwips = QSize());

// The frame: menus, the toolbar strip Picture1, the status line CapPanel and the
// multiple-document area holding the input form and the results windows.
class Main : public QMainWindow, public FileCommandHost {
    Q_OBJECT
public:
    explicit Main(MainServices services, QWidget* parent = nullptr);
    ~Main() override;

    // The start-up sequence; splash (the Title form) is unloaded once the frame shows.
    void Startup(QWidget* splash = nullptr);
    // Opens a project file as the Open command does with that name chosen.
    void OpenProjectFile(const QString& path);

    // The one routine that enables the commands. state 0: no results are held (start-up,
    // New, Open): the results windows and the comparison close; 1: the results of a
    // calculation are held. Every input and file command stays available with results.
    void SetMainState(int state);
    // Calculate: the current variant from the culvert form and the project. The results
    // windows open stay open and show the new results (the results table comes to the front
    // when the input form was there); an open comparison is calculated again (and stays in
    // front when it was). A run the input check refuses leaves the results as they were.
    void RunCalculation();
    void ShowMethodDialog();  // Go, Method: the calculation method and the inlet type
    // Go, Units: the project shown and entered in these units from now on, and the Units
    // setting for new projects. What the culvert form shows is read first (in the units it
    // shows); an entry that is not a number stops the change with its message.
    void SetDisplayUnits(UnitSystemId units);
    // Back To Input: the input form in front; the results windows stay open behind it.
    void BackToInput();
    void ConfirmQuit();
    // Variants: New Variant (a copy of the current one, named as the user says), Rename
    // Variant, Remove Variant and the variant chosen from the list (1..VariantCount). What the
    // culvert form shows is read into the current variant first; an entry that is not a number
    // stops the command with its message.
    void NewVariant();
    void RenameVariant();
    void RemoveVariant();
    void ChooseVariant(int k);
    // Compare Variants: every variant calculated, side by side in the Compare window.
    void ShowComparison();
    // Marks the results windows and the comparison out of date where the input now differs
    // from the input they were calculated from (the culvert form as it reads, the project
    // otherwise), and sets the commands.
    void UpdateOutOfDate();
    bool ResultsOutOfDate() const { return resultsOutOfDate_; }
    bool ComparisonOutOfDate() const { return comparisonOutOfDate_; }
    // Triggers command index of the toolbar (its button number).
    void ToolbarClick(int index);
    void RunOrBack();
    void ToolbarHover(int index);
    void ShowResultsTable();
    void ShowProfilePlot();
    void ShowRatingCurve();
    // View, Plot of Performance Curve: with crossing data only.
    void ShowPerformanceCurve();
    // The curve window's Range button: the Curve Range dialog, then the curve over the range.
    void ChooseCurveRange();
    void MainResize();
    void ShowAbout();
    // F1: the topic of the form holding the focus, when it has a context number.
    void ContextHelp(QWidget* focus);

    // FileCommandHost
    void setCaption(const QString& caption) override;
    void parseCulvertForm() override;
    void parseCulvertFormToSave() override;
    bool readCulvertFormInto(Project& p) override;
    void reloadInputForm() override;
    void setMainState(int state) override { SetMainState(state); }
    void showRecentFiles() override;
    void showStatus(const QString& text) override { setHint(text); }

    Project& project() { return prj_; }
    RunResults& results() { return res_; }
    // The variant as it was last calculated, whose results the results windows show.
    const Project& calculated() const { return calcPrj_; }
    ShellState& shell() { return shell_; }
    PlotViewState& plots() { return plots_; }
    FileCommands& files() { return *files_; }
    QString statusText() const;
    PictureButton* button(int index) const { return buttons_[index]; }
    // The command of toolbar button index, also the menu item where the menus have it.
    QAction* command(int index) const { return commands_[index]; }
    CulvGeometry* culvGeometry() const;   // the input form while it is open, else null
    ResTab* resTab() const;
    ResPlot* resPlot() const;
    RatPlot* ratPlot() const;
    CurvePlot* curvePlot() const;   // the performance-curve window while it is open
    CompareWindow* compareWindow() const;   // the comparison while it is open
    QMdiArea* clientArea() const { return mdi_; }

public slots:
    void setHint(const QString& hint);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    class OpenNamePrompts;

    void CreateActions();
    void CreateToolbar();
    void AddShortcutsAndTips();
    int ShownView() const;
    QAction* makeAction(const char* name, const QString& caption, std::function<void()> action);
    QAction* addItem(QMenu* menu, const char* name, const QString& caption,
                     std::function<void()> action);
    void ShowCulvGeometry();
    void UnloadCulvGeometry();
    void UnloadResultsWindows();
    // Reads the culvert form into the current variant as a save does; false (with the
    // message shown) when an entry is not a number.
    bool ReadFormIntoVariant();
    void FillVariantItems();
    // The enabling of SetMainState for the state as it is.
    void UpdateCommands();
    void ShowCompareWindow(ComparisonData d);
    bool ResultsWindowInFront() const;
    void ShowHintUnderPointer();
    void LoadResTab();
    void UnloadWindow(QPointer<QMdiSubWindow>& sub);
    QMdiSubWindow* addResultsWindow(QWidget* w);
    void CentreWindow(QMdiSubWindow* sub, QWidget* w);   // in the client area
    QSize clientSize() const;
    void RunFailed(const CalcStatus& st);
    bool MayQuit(bool& refused);   // refused: No to the quit question
    void QuitYes();
    void QuitRefused();
    void SessionEnding(QSessionManager& manager);
    QImage profileImage() const;
    QImage ratingImage() const;
    QImage curveImage() const;

    Project prj_;
    RunResults res_;
    Project calcPrj_;                 // the variant of the results, as calculated
    std::string calcInput_;           // its input (InputText): the results are out of date when it differs
    std::string compareInput_;        // the input of the comparison shown, every variant
    bool resultsOutOfDate_ = false;
    bool comparisonOutOfDate_ = false;
    ShellState shell_;
    PlotViewState plots_;

    Prompts& prompts_;
    std::unique_ptr<OpenNamePrompts> filePrompts_;
    Help* help_;
    Clipboard* clipboard_;
    Printing* printing_;
    std::unique_ptr<Clipboard> ownClipboard_;
    std::unique_ptr<Printing> ownPrinting_;
    std::unique_ptr<Help> ownHelp_;
    QString iniPath_;
    CalcFunction calculate_;
    std::function<void()> endProgram_;
    std::unique_ptr<FileCommands> files_;

    QMdiArea* mdi_ = nullptr;
    QWidget* picture1_ = nullptr;
    QLabel* capPanel_ = nullptr;
    std::array<PictureButton*, 14> buttons_{};
    std::array<QAction*, 14> commands_{};   // by toolbar button number; null where no button acts

    QMenu* fileMenu_ = nullptr;
    QMenu* goMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* method_ = nullptr;
    QAction* calcRes_ = nullptr;
    QAction* crossing_ = nullptr;
    QAction* backInpt_ = nullptr;
    QAction* sep6_ = nullptr;
    std::array<QAction*, 4> savedFiles_{};
    QAction* saveAs_ = nullptr;
    QAction* sepExport_ = nullptr;   // above the export items, shown with results
    QAction* exportCsv_ = nullptr;
    QAction* exportJson_ = nullptr;
    QAction* curveItem_ = nullptr;   // View, Plot of Performance Curve
    QMenu* unitsMenu_ = nullptr;     // Go, Units
    std::array<QAction*, 2> unitsItems_{};   // SI, US customary; the project's is checked
    QMenu* variantsMenu_ = nullptr;
    QAction* newVariant_ = nullptr;
    QAction* renameVariant_ = nullptr;
    QAction* removeVariant_ = nullptr;
    QAction* sepVariantList_ = nullptr;   // below the list of variants
    QAction* compareItem_ = nullptr;
    QActionGroup* variantGroup_ = nullptr;
    std::vector<QAction*> variantItems_;   // one per variant, the current one checked
    std::vector<std::string> variantNames_;   // the names the items were made for

    int mainState_ = 0;   // the command state last set: 0 no results, 1 results held

    QPointer<CulvGeometry> culvGeometry_;
    QPointer<QMdiSubWindow> culvSub_;
    QPointer<ResTab> resTab_;
    QPointer<QMdiSubWindow> resTabSub_;
    QPointer<ResPlot> resPlot_;
    QPointer<QMdiSubWindow> resPlotSub_;
    QPointer<RatPlot> ratPlot_;
    QPointer<QMdiSubWindow> ratPlotSub_;
    QPointer<CurvePlot> curvePlot_;
    QPointer<QMdiSubWindow> curvePlotSub_;
    QPointer<CompareWindow> compare_;
    QPointer<QMdiSubWindow> compareSub_;
};

}  // namespace pm
