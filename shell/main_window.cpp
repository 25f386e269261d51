#include "main_window.h"

#include <cmath>
#include <optional>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSessionManager>
#include <QVBoxLayout>

#include "about.h"
#include "clipboard.h"
#include "crossing_form.h"
#include "culvgeometry.h"
#include "curve_range_form.h"
#include "curveplot.h"
#include "help.h"
#include "methoddlg.h"
#include "pictures.h"
#include "plot_export.h"
#include "print_command.h"
#include "ratplot.h"
#include "resplot.h"
#include "restab.h"
#include "result_export.h"
#include "twips.h"
#include "messages.h"

namespace pm {

namespace {

const char* const QuitTitle = "Quit Pontemark";
const char* const QuitText = "Do You Want to Quit Pontemark ?";

struct ButtonPlace {
    int index, left, top;
};
// Left and top of each toolbar button inside the strip, twips.
constexpr ButtonPlace ButtonPlaces[] = {
    {0, 120, 40},   {1, 480, 40},   {2, 840, 40},   {5, 2160, 45},  {7, 3360, 45},
    {8, 3720, 45},  {9, 4080, 45},  {10, 4800, 45}, {11, 5160, 45}, {12, 6720, 0},
    {13, 7080, 0},
};

QString ButtonHint(int index)
{
    switch (index) {
    case 0: return "New - clear all existing variables";
    case 1: return "Open - load variables from saved file";
    case 2: return "Save - store variables in file";
    case 5: return "Run - calculate and display output";
    case 7: return "View Results Table";
    case 8: return "View Plot of Computed Profile";
    case 9: return "View Plot of HW Elev vs. Q - Rating Curve";
    case 10: return "Copy to Clipboard";
    default: return QString();
    }
}

// A menu caption shows an ampersand of a path as itself.
QString MenuText(const QString& s)
{
    QString t = s;
    return t.replace('&', "&&");
}

}  // namespace

// The prompts of the file commands: the desktop's, except that an Open may be
// answered with a name given beforehand (the command-line argument).
class Main::OpenNamePrompts : public Prompts {
public:
    explicit OpenNamePrompts(Prompts& inner) : inner_(inner) {}
    std::optional<QString> pendingOpen;

    void message(Icon icon, const QString& title, const QString& text) override { inner_.message(icon, title, text); }
    bool askYesNo(const QString& title, const QString& text) override { return inner_.askYesNo(title, text); }
    std::optional<bool> askYesNoCancel(const QString& title, const QString& text) override
    {
        return inner_.askYesNoCancel(title, text);
    }
    std::optional<QString> openFileName(const QString& initial) override
    {
        if (pendingOpen) {
            std::optional<QString> name = pendingOpen;
            pendingOpen.reset();
            return name;
        }
        return inner_.openFileName(initial);
    }
    std::optional<QString> saveFileName(const QString& initial) override { return inner_.saveFileName(initial); }
    void setBusy(bool busy) override { inner_.setBusy(busy); }
    QSize screenSizeTwips() const override { return inner_.screenSizeTwips(); }
    int runModal(QDialog& dialog) override { return inner_.runModal(dialog); }
    QString clipboardText() const override { return inner_.clipboardText(); }
    void setClipboardText(const QString& text) override { inner_.setClipboardText(text); }

private:
    Prompts& inner_;
};

QRect MainWindowRect(QSize screen, QSize least)
{
    // strictly less: a screen exactly 8900 twips high gets the 80 percent window
    if (screen.height() < 8900) return QRect(QPoint(0, 0), screen);
    const double sw = screen.width(), sh = screen.height();
    const QSize share(int(std::lround(0.8 * sw)), int(std::lround(0.8 * sh)));
    const QSize size = least.isValid() ? share.expandedTo(least).boundedTo(screen) : share;
    if (size == share) return QRect(int(std::lround(0.1 * sw)), int(std::lround(0.1 * sh)), share.width(), share.height());
    return QRect((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2, size.width(), size.height());
}

Main::Main(MainServices services, QWidget* parent)
    : QMainWindow(parent),
      prompts_(*services.prompts),
      filePrompts_(std::make_unique<OpenNamePrompts>(*services.prompts)),
      help_(services.help),
      clipboard_(services.clipboard),
      printing_(services.printing),
      iniPath_(services.iniPath.isEmpty() ? SettingsFilePath() : services.iniPath),
      calculate_(services.calculate ? services.calculate : CalcFunction(Calculate)),
      endProgram_(services.endProgram ? services.endProgram : [] { QCoreApplication::exit(0); })
{
    setObjectName("Main");
    setWindowTitle("Pontemark");
    setProperty("helpContext", int(HelpMainWindow));
    setWindowIcon(ToolbarPicture(Picture::Profile));

    if (!clipboard_) {
        ownClipboard_ = std::make_unique<QtClipboard>();
        clipboard_ = ownClipboard_.get();
    }
    if (!printing_) {
        ownPrinting_ = std::make_unique<Printing>(prompts_, this);
        printing_ = ownPrinting_.get();
    }
    printing_->SetProjectFile([this] { return shell_.CurrentFileName; });
    if (!help_) {
        ownHelp_ = CreateHelpOnDemand(this);
        help_ = ownHelp_.get();
    }
    files_ = std::make_unique<FileCommands>(prj_, shell_, *filePrompts_, *this, iniPath_);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    picture1_ = new QWidget(central);
    picture1_->setObjectName("Picture1");
    picture1_->setFixedHeight(Tw(495));
    picture1_->setAutoFillBackground(true);
    QPalette strip = picture1_->palette();
    strip.setColor(QPalette::Window, QColor(192, 192, 192));
    picture1_->setPalette(strip);
    picture1_->setMouseTracking(true);
    picture1_->installEventFilter(this);
    column->addWidget(picture1_);

    mdi_ = new QMdiArea(central);
    mdi_->setObjectName("ClientArea");
    mdi_->viewport()->installEventFilter(this);
    // A child window that no longer fits a frame made smaller stays reachable.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    column->addWidget(mdi_, 1);

    capPanel_ = new QLabel(central);
    capPanel_->setObjectName("CapPanel");
    capPanel_->setFixedHeight(Tw(420));
    capPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    capPanel_->setLineWidth(1);
    capPanel_->setIndent(Tw(90));
    capPanel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(capPanel_);

    setCentralWidget(central);
    CreateToolbar();
    CreateActions();
    AddShortcutsAndTips();
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &Main::SessionEnding);
}

Main::~Main()
{
    qApp->removeEventFilter(this);
    // the windows refer to the project and the results: close them first
    delete mdi_;
    mdi_ = nullptr;
}

void Main::CreateToolbar()
{
    const Picture pictures[14] = {Picture::New,   Picture::Open,    Picture::Save,   Picture::None,
                                  Picture::None,  Picture::None,    Picture::None,   Picture::Table,
                                  Picture::Profile, Picture::Rating, Picture::Copy,  Picture::Print,
                                  Picture::Run,   Picture::Back};
    for (const ButtonPlace& b : ButtonPlaces) {
        auto* button = new PictureButton(b.index, picture1_);
        button->setGeometry(TwRect(b.left, b.top, 375, 375));
        button->setPicture(pictures[b.index]);
        // a button triggers its command, as the menu item of the same command does
        connect(button, &PictureButton::clicked, this, &Main::ToolbarClick);
        connect(button, &PictureButton::hovered, this, &Main::ToolbarHover);
        buttons_[b.index] = button;
    }
    // 12 and 13 only hold the run and back pictures
    buttons_[12]->hide();
    buttons_[13]->hide();
}

QAction* Main::makeAction(const char* name, const QString& caption, std::function<void()> action)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    if (action) connect(a, &QAction::triggered, this, [action] { action(); });
    return a;
}

QAction* Main::addItem(QMenu* menu, const char* name, const QString& caption,
                       std::function<void()> action)
{
    QAction* a = makeAction(name, caption, std::move(action));
    menu->addAction(a);
    return a;
}

void Main::CreateActions()
{
    // The toolbar's commands by button number; New, Open, Save, Copy and Print are also
    // the items of the File and View menus. The run/back toggle and the three view buttons
    // set the results flags, which the Go and View menu items leave alone, so those are
    // commands of their own.
    commands_[0] = makeAction("New", "&New", [this] { files_->NewProject(); });
    commands_[1] = makeAction("Open", "&Open", [this] { files_->OpenProject(); });
    commands_[2] = makeAction("Save", "&Save", [this] { files_->SaveProject(); });
    commands_[5] = makeAction("RunOrBack", ButtonHint(5), [this] { RunOrBack(); });
    commands_[7] = makeAction("OpenTable", ButtonHint(7), [this] {
        shell_.ResultsTableOpen = 1;
        ShowResultsTable();
        shell_.ActiveResultsView = 1;
    });
    commands_[8] = makeAction("OpenProfile", ButtonHint(8), [this] {
        shell_.ProfilePlotOpen = 1;
        ShowProfilePlot();
        shell_.ActiveResultsView = 2;
    });
    commands_[9] = makeAction("OpenRating", ButtonHint(9), [this] {
        if (prj_.DischargeCount >= 2) {
            shell_.RatingPlotOpen = 1;
            ShowRatingCurve();
            shell_.ActiveResultsView = 3;
        }
    });
    // copy and print act on the results window on screen
    commands_[10] = makeAction("CopyView", "&Copy to Clipboard", [this] {
        CopyActiveView(ShownView(), prj_, res_, *clipboard_, profileImage(), ratingImage(), curveImage());
    });
    commands_[11] = makeAction("PrintView", "Pr&int View", [this] {
        printing_->PrintCurrentView(ShownView(), prj_, res_, plots_, shell_.Print);
    });

    auto separator = [](QMenu* m, const char* name) {
        QAction* s = m->addSeparator();
        s->setObjectName(name);
        return s;
    };
    auto topMenu = [this](const char* name, const QString& caption) {
        QMenu* m = menuBar()->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };

    fileMenu_ = topMenu("File", "&File");
    fileMenu_->addAction(commands_[0]);
    fileMenu_->addAction(commands_[1]);
    separator(fileMenu_, "sep1");
    fileMenu_->addAction(commands_[2]);
    saveAs_ = addItem(fileMenu_, "SaveAs", "Save&As", [this] { files_->SaveProjectAs(); });
    // the results of the run as pontemark-cli run --csv and --json write them
    sepExport_ = separator(fileMenu_, "sepExport");
    exportCsv_ = addItem(fileMenu_, "ExportCsv", "Export Results as &CSV...",
                         [this] { ExportResults(prompts_, prj_, res_, true, shell_.CurrentFileName); });
    exportJson_ = addItem(fileMenu_, "ExportJson", "Export Results as &JSON...",
                          [this] { ExportResults(prompts_, prj_, res_, false, shell_.CurrentFileName); });
    sep6_ = separator(fileMenu_, "sep6");
    sep6_->setVisible(false);
    for (int k = 0; k < 4; ++k) {
        const QByteArray name = "SavedFiles" + QByteArray::number(k);
        savedFiles_[k] = addItem(fileMenu_, name.constData(), QString(), [this, k] { files_->OpenRecentFile(k); });
        savedFiles_[k]->setVisible(false);
    }
    separator(fileMenu_, "sep7");
    addItem(fileMenu_, "Exit", "E&xit", [this] { ConfirmQuit(); });

    goMenu_ = topMenu("Go", "&Go");
    calcRes_ = addItem(goMenu_, "CalcRes", "&Calculate Results", [this] { RunCalculation(); });
    backInpt_ = addItem(goMenu_, "BackInpt", "&Back To Input", [this] { BackToInput(); });
    backInpt_->setEnabled(false);
    method_ = addItem(goMenu_, "Method", "&Method...", [this] { ShowMethodDialog(); });
    crossing_ = addItem(goMenu_, "Crossing", "C&rossing...", [this] {
        const std::optional<Project> shown =
            culvGeometry_ ? std::optional<Project>(culvGeometry_->ShownCulvert()) : std::nullopt;
        CrossingForm dlg(prj_, prompts_, this, shown ? &*shown : nullptr);
        prompts_.runModal(dlg);
    });
    unitsMenu_ = goMenu_->addMenu("&Units");
    unitsMenu_->setObjectName("Units");
    unitsMenu_->menuAction()->setObjectName("Units");
    auto* unitsGroup = new QActionGroup(this);
    const std::pair<const char*, UnitSystemId> unitItems[2] = {{"UnitsSI", UnitSystemId::SI},
                                                               {"UnitsUS", UnitSystemId::US}};
    const QString unitCaptions[2] = {"&SI (m, cms)", "&US Customary (ft, cfs)"};
    for (int k = 0; k < 2; ++k) {
        const UnitSystemId id = unitItems[k].second;
        unitsItems_[k] = addItem(unitsMenu_, unitItems[k].first, unitCaptions[k], [this, id] { SetDisplayUnits(id); });
        unitsItems_[k]->setCheckable(true);
        unitsGroup->addAction(unitsItems_[k]);
    }

    // The View items show the windows without touching the open flags or the active view.
    viewMenu_ = topMenu("View", "&View");
    addItem(viewMenu_, "ResTab", "Table of &Results", [this] { ShowResultsTable(); });
    addItem(viewMenu_, "ProfPlot", "Plot of &Profile", [this] { ShowProfilePlot(); });
    addItem(viewMenu_, "RatPlot", "Plot of Rating Curve", [this] { ShowRatingCurve(); });
    // a crossing's own window: shown with crossing data, disabled otherwise
    curveItem_ = addItem(viewMenu_, "CurvePlot", "Plot of Performance C&urve", [this] { ShowPerformanceCurve(); });
    separator(viewMenu_, "sepPrint");
    // the copy and print commands of the toolbar, for the keyboard
    viewMenu_->addAction(commands_[10]);
    viewMenu_->addAction(commands_[11]);
    addItem(viewMenu_, "PrintOptions", "Print &Options...",
            [this] { printing_->ShowPrintOptions(shell_.Print, iniPath_); });
    addItem(viewMenu_, "SavePdf", "Save View as P&DF...", [this] {
        printing_->SaveCurrentViewAsPdf(ShownView(), prj_, res_, plots_, shell_.Print);
    });
    // the plot on screen as it is printed
    addItem(viewMenu_, "SavePlotSvg", "Save Plot as S&VG...",
            [this] { SavePlotFile(prompts_, ShownView(), prj_, res_, plots_, true, QDate::currentDate(), shell_.CurrentFileName); });
    addItem(viewMenu_, "SavePlotPng", "Save Plot as P&NG...",
            [this] { SavePlotFile(prompts_, ShownView(), prj_, res_, plots_, false, QDate::currentDate(), shell_.CurrentFileName); });
    viewMenu_->menuAction()->setEnabled(false);

    helpMenu_ = topMenu("Help", "&Help");
    addItem(helpMenu_, "HelpCon", "&Contents", [this] { help_->ShowHelpContents(); });
    addItem(helpMenu_, "HelpSer", "&Search", [this] { help_->SearchHelp(); });
    separator(helpMenu_, "sep4");
    addItem(helpMenu_, "About", "&About", [this] { ShowAbout(); });
}

// The usual keys of the commands, shown in the menus, and the hints of the toolbar
// buttons as their tooltips and accessible names.
void Main::AddShortcutsAndTips()
{
    const std::pair<const char*, QKeySequence> keys[] = {
        {"New", QKeySequence::New},
        {"Open", QKeySequence::Open},
        {"Save", QKeySequence::Save},
        {"SaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"CalcRes", QKeySequence(Qt::Key_F5)},
        {"CopyView", QKeySequence::Copy},
        {"PrintView", QKeySequence::Print},
    };
    for (const auto& [name, key] : keys)
        if (auto* a = findChild<QAction*>(QLatin1String(name))) a->setShortcut(key);
    for (const ButtonPlace& place : ButtonPlaces) {
        PictureButton* b = buttons_[place.index];
        const QString hint = place.index == 11 ? QStringLiteral("Print View") : ButtonHint(place.index);
        if (hint.isEmpty()) continue;
        b->setToolTip(hint);
        b->setAccessibleName(hint);
    }
}

// The results view of the active results window on screen; the view the toolbar chose
// last when no results window is active.
int Main::ShownView() const
{
    const QMdiSubWindow* a = mdi_ ? mdi_->activeSubWindow() : nullptr;
    if (a && a->isVisible()) {
        if (a == resTabSub_) return 1;
        if (a == resPlotSub_) return 2;
        if (a == ratPlotSub_) return 3;
        if (a == curvePlotSub_) return 4;
    }
    return shell_.ActiveResultsView;
}

void Main::Startup(QWidget* splash)
{
    // large enough for the longest summary of results, where the screen allows: the results
    // window, the toolbar strip, the status line, the menu bar and a frame's borders
    const QSize results = ResTab::LargestLeastSize();
    const QSize wanted(results.width() + 16, results.height() + picture1_->height() + capPanel_->height() +
                                                 menuBar()->sizeHint().height() + 40);
    const QRect r =
        MainWindowRect(prompts_.screenSizeTwips(), QSize(int(ToTwips(wanted.width())), int(ToTwips(wanted.height()))));
    const QRect px = TwRect(r.x(), r.y(), r.width(), r.height());
    move(px.topLeft());
    resize(px.size());
    // A frame as large as the screen is a maximised one: the title bar and borders then
    // stay on the screen and the status line is not pushed off its bottom edge.
    if (r.topLeft() == QPoint(0, 0) && r.size() == prompts_.screenSizeTwips())
        setWindowState(windowState() | Qt::WindowMaximized);
    show();
    // the stated size includes the frame once the window manager has put one on
    const QSize frame = frameGeometry().size() - size();
    if (!isMaximized() && frame.width() > 0 && frame.height() > 0 && frame.width() < px.width() / 2 &&
        frame.height() < px.height() / 2)
        resize(px.size() - frame);
    SetMainState(0);
    if (splash) {
        splash->close();
    }
    ResetProject(prj_);
    files_->LoadUnitsSetting();
    files_->LoadRecentFiles();
    SetMainState(0);  // the units of the new project checked
    ShowCulvGeometry();
}

void Main::SetDisplayUnits(UnitSystemId units)
{
    if (units != prj_.DisplayUnits) {
        parseCulvertForm();
        if (prj_.InputErrorCount > 0) {
            prompts_.message(Icon::Stop, InputErrorTitle, QString::fromStdString(prj_.InputErrorMessage));
            SetMainState(mainState_);  // the check goes back to the units in use
            return;
        }
        prj_.DisplayUnits = units;
        reloadInputForm();
    }
    files_->SetUnitsSetting(units);
    SetMainState(mainState_);
}

// The inlet types listed are those of the shape on the culvert form while it is open.
void Main::ShowMethodDialog()
{
    const int shape = culvGeometry_ ? culvGeometry_->ChosenShape() : prj_.ShapeCode;
    MethodDlg dlg(prj_, shape, this);
    prompts_.runModal(dlg);
}

void Main::OpenProjectFile(const QString& path)
{
    // the recent-file list keeps full paths, as the file dialogs return them
    filePrompts_->pendingOpen = QFileInfo(path).absoluteFilePath();
    files_->OpenProject();
    filePrompts_->pendingOpen.reset();
}

// The one routine that enables the commands: the file commands at the input, the view
// commands with results. A toolbar button is shown while its command is enabled.
void Main::SetMainState(int state)
{
    mainState_ = state == 0 ? 0 : 1;
    const bool input = mainState_ == 0;
    for (int i : {0, 1, 2}) commands_[i]->setEnabled(input);
    commands_[5]->setEnabled(true);
    for (int i : {7, 8, 9, 10, 11}) commands_[i]->setEnabled(!input);
    // The File menu stays open with results for their export only: no New, Open, Save or
    // recent file while results are shown.
    saveAs_->setEnabled(input);
    for (QAction* a : savedFiles_) a->setEnabled(input);
    for (QAction* a : {exportCsv_, exportJson_}) {
        a->setEnabled(!input);
        a->setVisible(!input);
    }
    sepExport_->setVisible(!input);
    calcRes_->setEnabled(input);
    backInpt_->setEnabled(!input);
    method_->setEnabled(input);
    crossing_->setEnabled(input);
    unitsMenu_->menuAction()->setEnabled(input);
    for (int k = 0; k < 2; ++k) unitsItems_[k]->setChecked(k == (prj_.DisplayUnits == UnitSystemId::US ? 1 : 0));
    viewMenu_->menuAction()->setEnabled(!input);
    curveItem_->setEnabled(!input && HasCrossingData(prj_.Xing));

    for (std::size_t i = 0; i < commands_.size(); ++i)
        if (commands_[i] && buttons_[i]) buttons_[i]->setVisible(commands_[i]->isEnabled());
    buttons_[5]->setPicture(buttons_[input ? 12 : 13]->picture());
}

QSize Main::clientSize() const
{
    return mdi_->viewport()->size();
}

void Main::CentreWindow(QMdiSubWindow* sub, QWidget* w)
{
    const QSize outer = w->size().grownBy(sub->contentsMargins());
    sub->resize(outer);
    const QSize area = clientSize();
    sub->move(qMax(0, (area.width() - outer.width()) / 2), qMax(0, (area.height() - outer.height()) / 2));
}

void Main::ShowCulvGeometry()
{
    if (culvGeometry_) {
        mdi_->setActiveSubWindow(culvSub_);
        return;
    }
    culvGeometry_ = new CulvGeometry(prj_, prompts_);
    connect(culvGeometry_, &CulvGeometry::hint, this, &Main::setHint);
    connect(culvGeometry_, &CulvGeometry::inputStateRequested, this, [this] { SetMainState(0); });
    culvSub_ = new QMdiSubWindow(nullptr, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    culvSub_->setObjectName("CulvGeometryWindow");
    culvSub_->setWidget(culvGeometry_);
    culvSub_->setWindowTitle("Culvert Geometry");
    culvSub_->setProperty("helpContext", int(HelpCulvertGeometry));
    culvSub_->setSystemMenu(nullptr);
    culvSub_->setOption(QMdiSubWindow::RubberBandResize, false);
    culvSub_->installEventFilter(this);
    mdi_->addSubWindow(culvSub_);
    culvGeometry_->FillCulvertForm();
    culvSub_->show();
    CentreWindow(culvSub_, culvGeometry_);
    culvSub_->setFixedSize(culvSub_->size());
    mdi_->setActiveSubWindow(culvSub_);
}

void Main::UnloadWindow(QPointer<QMdiSubWindow>& sub)
{
    if (!sub) return;
    QMdiSubWindow* s = sub;
    sub = nullptr;
    s->hide();
    mdi_->removeSubWindow(s);
    delete s;
}

void Main::UnloadCulvGeometry()
{
    culvGeometry_ = nullptr;
    UnloadWindow(culvSub_);
    // The form's hint goes with it: the line shows what the pointer rests on, if it has a hint.
    ShowHintUnderPointer();
}

void Main::ShowHintUnderPointer()
{
    setHint(QString());
    const QWidget* under = QApplication::widgetAt(QCursor::pos());
    for (PictureButton* b : buttons_)
        if (b && b == under && b->isVisible()) ToolbarHover(b->index());
}

QMdiSubWindow* Main::addResultsWindow(QWidget* w)
{
    auto* sub = new QMdiSubWindow(nullptr, Qt::SubWindow | Qt::FramelessWindowHint);
    sub->setWidget(w);
    sub->setWindowTitle(w->windowTitle());
    sub->setSystemMenu(nullptr);
    sub->setContentsMargins(0, 0, 0, 0);
    sub->installEventFilter(this);
    mdi_->addSubWindow(sub);
    return sub;
}

void Main::LoadResTab()
{
    resTab_ = new ResTab(prj_, res_, nullptr);
    resTabSub_ = addResultsWindow(resTab_);
    resTabSub_->setProperty("helpContext", int(HelpResultsTable));
    resTab_->LayoutResultsTable(clientSize());
    resTabSub_->show();
}

void Main::ShowResultsTable()
{
    if (!resTab_) LoadResTab();
    resTabSub_->show();
    mdi_->setActiveSubWindow(resTabSub_);
}

void Main::ShowProfilePlot()
{
    if (!resPlot_) {
        resPlot_ = new ResPlot(prj_, res_, plots_, nullptr);
        resPlotSub_ = addResultsWindow(resPlot_);
        resPlot_->LayoutProfileWindow(clientSize());
    }
    resPlotSub_->show();
    mdi_->setActiveSubWindow(resPlotSub_);
    resPlot_->PlotProfile(plots_.ProfileDischarge);
}

void Main::ShowRatingCurve()
{
    if (!ratPlot_) {
        ratPlot_ = new RatPlot(prj_, res_, plots_, nullptr);
        ratPlotSub_ = addResultsWindow(ratPlot_);
        ratPlot_->LayoutRatingWindow(clientSize());
    }
    ratPlotSub_->show();
    mdi_->setActiveSubWindow(ratPlotSub_);
    ratPlot_->PlotRatingCurve(plots_.RatingQuantity);
}

void Main::ShowPerformanceCurve()
{
    if (!HasCrossingData(prj_.Xing)) return;
    if (!curvePlot_) {
        BusyGuard busy(prompts_);
        curvePlot_ = new CurvePlot(prj_, res_, nullptr);
        connect(curvePlot_, &CurvePlot::rangeRequested, this, &Main::ChooseCurveRange);
        connect(curvePlot_, &CurvePlot::copyPointsRequested, this, [this] {
            clipboard_->clear();
            clipboard_->setText(GridClipboardText(
                CurvePointsGridTexts(CurveTable(prj_, curvePlot_->data().Curve, UnitsOf(prj_.DisplayUnits)))));
        });
        connect(curvePlot_, &CurvePlot::exportPointsRequested, this,
                [this] { ExportCurvePoints(prompts_, prj_, curvePlot_->data().Curve, shell_.CurrentFileName); });
        curvePlotSub_ = addResultsWindow(curvePlot_);
        curvePlot_->LayoutCurveWindow(clientSize());
    }
    curvePlotSub_->show();
    mdi_->setActiveSubWindow(curvePlotSub_);
}

void Main::ChooseCurveRange()
{
    if (!curvePlot_) return;
    CurveRangeForm dlg(prj_, CurveRangeOf(prj_, res_), prompts_, this);
    if (prompts_.runModal(dlg) != QDialog::Accepted) return;
    BusyGuard busy(prompts_);
    curvePlot_->SetRange(CurveRangeOf(prj_, res_));
}

void Main::parseCulvertForm()
{
    // a run from the results state reads a form opened anew from the project
    if (!culvGeometry_) ShowCulvGeometry();
    culvGeometry_->ParseCulvertForm();
}

void Main::parseCulvertFormToSave()
{
    if (!culvGeometry_) ShowCulvGeometry();
    culvGeometry_->ParseCulvertFormToSave();
}

bool Main::readCulvertFormInto(Project& p)
{
    if (!culvGeometry_) return true;
    const CulvertFields shown = culvGeometry_->fields();
    Project read = p;
    const UnitSystem& units = culvGeometry_->units();
    if (!pm::ParseCulvertFormToSave(shown, read, units).failed()) {
        p = read;
        return true;
    }
    return shown == pm::FillCulvertForm(p, units);
}

void Main::reloadInputForm()
{
    UnloadCulvGeometry();
    ShowCulvGeometry();
}

void Main::RunCalculation()
{
    parseCulvertForm();
    CalcStatus st;
    {
        BusyGuard busy(prompts_);
        CalcOptions opt;
        opt.Units = prj_.DisplayUnits;
        st = calculate_(prj_, res_, opt);
    }
    if (!st.ok && st.count > 0) {
        prompts_.message(Icon::Stop, QString::fromStdString(st.title), QString::fromStdString(st.message));
        return;
    }
    UnloadCulvGeometry();
    if (!st.ok) {
        RunFailed(st);
        return;
    }
    plots_ = PlotViewState{};
    SetMainState(1);
    shell_.ResultsTableOpen = 1;
    shell_.ActiveResultsView = 1;
    // windows left open by an earlier run show this one
    if (resTab_) UnloadWindow(resTabSub_);
    ShowResultsTable();
    if (resPlot_) resPlot_->LayoutProfileWindow(clientSize());
    if (ratPlot_) ratPlot_->LayoutRatingWindow(clientSize());
    // the curve is computed when its window is made: a new run makes it anew
    UnloadWindow(curvePlotSub_);
    curvePlot_ = nullptr;
    mdi_->setActiveSubWindow(resTabSub_);
}

// A run the engine could not finish: one message, the normal pointer, and the frame back
// at the input with every results flag cleared, as the toolbar's back click leaves it.
void Main::RunFailed(const CalcStatus& st)
{
    const QString title = QString::fromStdString(st.title.empty() ? CalculationErrorTitle : st.title);
    QString text = QString::fromStdString(st.message);
    if (st.discharge > 0 && !text.contains("discharge", Qt::CaseInsensitive))
        text += QString(" for discharge %1").arg(st.discharge);
    // what in the input to look at, where an entry is known to make the run fail
    if (!st.cause.empty()) text += "\n" + QString::fromStdString(st.cause);
    prompts_.message(Icon::Stop, title, text);
    BackToInput();
    shell_.ResultsShown = 0;
    shell_.ActiveResultsView = 0;
    shell_.ResultsTableOpen = 0;
    shell_.ProfilePlotOpen = 0;
    shell_.RatingPlotOpen = 0;
}

void Main::BackToInput()
{
    // Every results window goes, flagged or not: one opened from the View menu leaves
    // its flag at 0, yet results windows belong to the results state only.
    UnloadWindow(resTabSub_);
    UnloadWindow(resPlotSub_);
    UnloadWindow(ratPlotSub_);
    UnloadWindow(curvePlotSub_);
    resTab_ = nullptr;
    resPlot_ = nullptr;
    ratPlot_ = nullptr;
    curvePlot_ = nullptr;
    SetMainState(0);
    ShowCulvGeometry();
}

void Main::ToolbarClick(int index)
{
    if (index >= 0 && index < int(commands_.size()) && commands_[std::size_t(index)])
        commands_[std::size_t(index)]->trigger();
}

// The toolbar's run/back toggle does what its picture shows: runs from the input, goes
// back from the results and clears every results flag.
void Main::RunOrBack()
{
    if (mainState_ == 0) {
        RunCalculation();
        shell_.ResultsShown = mainState_;  // a refused run leaves nothing to go back from
    } else {
        BackToInput();
        shell_.ResultsShown = 0;
        shell_.ActiveResultsView = 0;
        shell_.ResultsTableOpen = 0;
        shell_.ProfilePlotOpen = 0;
        shell_.RatingPlotOpen = 0;
    }
}

void Main::ToolbarHover(int index)
{
    if (index == 11) {
        QString hint;
        switch (ShownView()) {
        case 1: hint = "Print Table of Results"; break;
        case 2: hint = "Print All Profile Plots"; break;
        case 3: hint = "Print Rating Curve Plot"; break;
        case 4: hint = "Print Performance Curve Plot"; break;
        default: break;   // no view yet: the line keeps its text
        }
        if (!hint.isEmpty()) {
            setHint(hint);
            buttons_[11]->setToolTip(hint);
        }
        return;
    }
    setHint(ButtonHint(index));
}

QImage Main::profileImage() const
{
    return resPlot_ ? resPlot_->plotImage() : QImage();
}

QImage Main::ratingImage() const
{
    return ratPlot_ ? ratPlot_->plotImage() : QImage();
}

QImage Main::curveImage() const
{
    return curvePlot_ ? curvePlot_->plotImage() : QImage();
}

void Main::MainResize()
{
    // The results windows on screen follow the frame; a window closed earlier stays closed.
    if (mainState_ != 1) return;
    if (resTab_) resTab_->LayoutResultsTable(clientSize());
    if (resPlot_) resPlot_->LayoutProfileWindow(clientSize());
    if (ratPlot_) ratPlot_->LayoutRatingWindow(clientSize());
    if (curvePlot_) curvePlot_->LayoutCurveWindow(clientSize());
}

void Main::ShowAbout()
{
    About about(this);
    prompts_.runModal(about);
}

// One question before the program ends: for a project changed since it was opened or
// saved, whether to save it (Yes saves, then quits; No quits without; Cancel stays); for
// any other, the quit question. True when the program may end.
bool Main::MayQuit(bool& refused)
{
    refused = false;
    if (files_->ProjectChanged()) return files_->MaySetProjectAside();
    refused = !prompts_.askYesNo(QuitTitle, QuitText);
    return !refused;
}

void Main::ConfirmQuit()
{
    bool refused = false;
    if (MayQuit(refused)) QuitYes();
}

void Main::QuitYes()
{
    help_->QuitHelp();
    endProgram_();
}

void Main::closeEvent(QCloseEvent* e)
{
    bool refused = false;
    if (MayQuit(refused)) {
        e->accept();
        QuitYes();
        return;
    }
    e->ignore();
    // Cancel to the save question leaves the program as it is; No to the quit question
    // takes the frame back to its input
    if (refused) QuitRefused();
}

// No to the quit question of a close request: the frame goes back to its input.
void Main::QuitRefused()
{
    if (shell_.ResultsTableOpen == 1) BackToInput();
    ShowCulvGeometry();
}

// The desktop session ending is a close request like the others.
void Main::SessionEnding(QSessionManager& manager)
{
    if (!manager.allowsInteraction()) return;
    bool refused = false;
    if (MayQuit(refused)) {
        manager.release();
        QuitYes();
        return;
    }
    manager.cancel();
    manager.release();
    if (refused) QuitRefused();
}

void Main::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void Main::showRecentFiles()
{
    const QString entries[4] = {shell_.RecentFile1, shell_.RecentFile2, shell_.RecentFile3, shell_.RecentFile4};
    for (int k = 0; k < 4; ++k) {
        if (entries[k].isEmpty()) continue;
        savedFiles_[k]->setText(MenuText(entries[k]));
        savedFiles_[k]->setVisible(true);
        if (k == 0) sep6_->setVisible(true);
    }
}

void Main::setHint(const QString& hint)
{
    capPanel_->setText(hint);
}

CulvGeometry* Main::culvGeometry() const { return culvGeometry_; }
ResTab* Main::resTab() const { return resTab_; }
ResPlot* Main::resPlot() const { return resPlot_; }
RatPlot* Main::ratPlot() const { return ratPlot_; }
CurvePlot* Main::curvePlot() const { return curvePlot_; }

QString Main::statusText() const
{
    return capPanel_->text();
}

void Main::ContextHelp(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property("helpContext");
        if (v.isValid() && v.toInt() > 0) {
            help_->ShowTopic(v.toInt());
            return;
        }
        // a window without a number opens no topic, not its owner's
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w)) return;
    }
}

bool Main::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1 &&
        watched->isWidgetType()) {
        ContextHelp(static_cast<QWidget*>(watched));
        return true;
    }
    if (watched == picture1_ && e->type() == QEvent::MouseMove) setHint(QString());
    // the pointer leaving a toolbar button takes its hint along, wherever it goes
    if (e->type() == QEvent::Leave && watched->parent() == picture1_ && qobject_cast<PictureButton*>(watched))
        setHint(QString());
    // the child windows come and go with the commands only, never by a close key
    if (e->type() == QEvent::Close && qobject_cast<QMdiSubWindow*>(watched)) {
        e->ignore();
        return true;
    }
    if (mdi_ && watched == mdi_->viewport() && e->type() == QEvent::Resize) MainResize();
    return QMainWindow::eventFilter(watched, e);
}

}  // namespace pm
