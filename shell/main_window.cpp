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
#include "comparewin.h"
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
#include "project_file.h"
#include "variants.h"
#include "window_look.h"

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
    std::optional<QString> askText(const QString& title, const QString& label, const QString& text) override
    {
        return inner_.askText(title, label, text);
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
    // the run button's picture follows the window in front
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { UpdateCommands(); });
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
        if (mainState_ != 1) return;
        ShowResultsTable();
        shell_.ActiveResultsView = 1;
    });
    commands_[8] = makeAction("OpenProfile", ButtonHint(8), [this] {
        if (mainState_ != 1) return;
        ShowProfilePlot();
        shell_.ActiveResultsView = 2;
    });
    commands_[9] = makeAction("OpenRating", ButtonHint(9), [this] {
        if (mainState_ == 1 && calcPrj_.DischargeCount >= 2) {
            ShowRatingCurve();
            shell_.ActiveResultsView = 3;
        }
    });
    // copy and print act on the results window on screen
    commands_[10] = makeAction("CopyView", "&Copy to Clipboard", [this] {
        CopyActiveView(ShownView(), calcPrj_, res_, *clipboard_, profileImage(), ratingImage(), curveImage(),
                       compare_ ? &compare_->data() : nullptr);
    });
    commands_[11] = makeAction("PrintView", "Pr&int View", [this] {
        printing_->PrintCurrentView(ShownView(), calcPrj_, res_, plots_, shell_.Print,
                                    compare_ ? &compare_->data() : nullptr);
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
                         [this] { ExportResults(prompts_, calcPrj_, res_, true, shell_.CurrentFileName); });
    exportJson_ = addItem(fileMenu_, "ExportJson", "Export Results as &JSON...",
                          [this] { ExportResults(prompts_, calcPrj_, res_, false, shell_.CurrentFileName); });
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
        UpdateOutOfDate();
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

    // Variants: a copy of the current one, its name and its removal, the list to choose the
    // one the forms show, and their comparison.
    variantsMenu_ = topMenu("Variants", "Va&riants");
    newVariant_ = addItem(variantsMenu_, "NewVariant", "&New Variant...", [this] { NewVariant(); });
    renameVariant_ = addItem(variantsMenu_, "RenameVariant", "&Rename Variant...", [this] { RenameVariant(); });
    removeVariant_ = addItem(variantsMenu_, "RemoveVariant", "Re&move Variant", [this] { RemoveVariant(); });
    separator(variantsMenu_, "sepVariants");
    sepVariantList_ = separator(variantsMenu_, "sepVariantList");
    compareItem_ = addItem(variantsMenu_, "CompareVariants", "&Compare Variants", [this] { ShowComparison(); });
    variantGroup_ = new QActionGroup(this);

    // The View items show the windows without touching the active view.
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
        printing_->SaveCurrentViewAsPdf(ShownView(), calcPrj_, res_, plots_, shell_.Print,
                                        compare_ ? &compare_->data() : nullptr);
    });
    // the plot on screen as it is printed
    addItem(viewMenu_, "SavePlotSvg", "Save Plot as S&VG...", [this] {
        SavePlotFile(prompts_, ShownView(), calcPrj_, res_, plots_, true, QDate::currentDate(), shell_.CurrentFileName,
                     compare_ ? &compare_->data() : nullptr);
    });
    addItem(viewMenu_, "SavePlotPng", "Save Plot as P&NG...", [this] {
        SavePlotFile(prompts_, ShownView(), calcPrj_, res_, plots_, false, QDate::currentDate(), shell_.CurrentFileName,
                     compare_ ? &compare_->data() : nullptr);
    });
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
        if (a == compareSub_) return 5;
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
            UpdateCommands();  // the check goes back to the units in use
            return;
        }
        prj_.DisplayUnits = units;
        reloadInputForm();
    }
    files_->SetUnitsSetting(units);
    UpdateCommands();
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

// The one routine that enables the commands: the input and file commands always, the view
// commands while results (or a comparison) are held. A toolbar button is shown while its
// command is enabled; the run button shows the back picture while results that are not out
// of date stand in front, else the run picture.
void Main::SetMainState(int state)
{
    mainState_ = state == 0 ? 0 : 1;
    if (mainState_ == 0) {
        UnloadResultsWindows();
        shell_.ActiveResultsView = 0;
    }
    UpdateCommands();
}

void Main::UpdateCommands()
{
    const bool results = mainState_ == 1;
    const bool views = results || compare_;
    for (int i : {0, 1, 2, 5}) commands_[i]->setEnabled(true);
    for (int i : {7, 8, 9}) commands_[i]->setEnabled(results);
    for (int i : {10, 11}) commands_[i]->setEnabled(views);
    saveAs_->setEnabled(true);
    for (QAction* a : savedFiles_) a->setEnabled(true);
    for (QAction* a : {exportCsv_, exportJson_}) {
        a->setEnabled(results);
        a->setVisible(results);
    }
    sepExport_->setVisible(results);
    calcRes_->setEnabled(true);
    backInpt_->setEnabled(views);
    method_->setEnabled(true);
    crossing_->setEnabled(true);
    unitsMenu_->menuAction()->setEnabled(true);
    for (int k = 0; k < 2; ++k) unitsItems_[k]->setChecked(k == (prj_.DisplayUnits == UnitSystemId::US ? 1 : 0));
    viewMenu_->menuAction()->setEnabled(views);
    curveItem_->setEnabled(results && HasCrossingData(calcPrj_.Xing));
    for (const char* item : {"ResTab", "ProfPlot", "RatPlot"})
        if (QAction* a = findChild<QAction*>(QLatin1String(item))) a->setEnabled(results);
    FillVariantItems();
    newVariant_->setEnabled(VariantCount(prj_) < MaxVariants);
    renameVariant_->setEnabled(HasVariants(prj_));
    removeVariant_->setEnabled(HasVariants(prj_));
    compareItem_->setEnabled(HasVariants(prj_));

    for (std::size_t i = 0; i < commands_.size(); ++i)
        if (commands_[i] && buttons_[i]) buttons_[i]->setVisible(commands_[i]->isEnabled());
    const int shown = ResultsWindowInFront() ? ShownView() : 0;
    const bool current = shown == 5 ? !comparisonOutOfDate_ : shown != 0 && !resultsOutOfDate_;
    buttons_[5]->setPicture(buttons_[current ? 13 : 12]->picture());
}

// The items of the variants, "&1 Existing", "&2 Proposed", ..., the current one checked.
// They are made anew only when the names change, never under the item being chosen.
void Main::FillVariantItems()
{
    std::vector<std::string> names;
    if (HasVariants(prj_))
        for (int k = 1; k <= VariantCount(prj_); ++k) names.push_back(VariantName(prj_, k));
    if (names == variantNames_) {
        for (std::size_t k = 0; k < variantItems_.size(); ++k)
            variantItems_[k]->setChecked(int(k) + 1 == prj_.CurrentVariant);
        return;
    }
    variantNames_ = names;
    for (QAction* a : variantItems_) {
        variantsMenu_->removeAction(a);
        variantGroup_->removeAction(a);
        a->setObjectName(QString());
        a->deleteLater();
    }
    variantItems_.clear();
    for (int k = 1; k <= int(names.size()); ++k) {
        const QString key = k <= 9 ? QString::number(k) : QStringLiteral("0");
        auto* a = new QAction(QStringLiteral("&") + key + QStringLiteral(" ") + MenuText(QString::fromStdString(VariantName(prj_, k))),
                              this);
        a->setObjectName(QStringLiteral("Variant%1").arg(k));
        a->setCheckable(true);
        a->setChecked(k == prj_.CurrentVariant);
        variantGroup_->addAction(a);
        connect(a, &QAction::triggered, this, [this, k] { ChooseVariant(k); });
        variantsMenu_->insertAction(sepVariantList_, a);
        variantItems_.push_back(a);
    }
}

bool Main::ResultsWindowInFront() const
{
    const QMdiSubWindow* a = mdi_ ? mdi_->activeSubWindow() : nullptr;
    return a && a->isVisible() && a != culvSub_ &&
           (a == resTabSub_ || a == resPlotSub_ || a == ratPlotSub_ || a == curvePlotSub_ || a == compareSub_);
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
    connect(culvGeometry_, &CulvGeometry::edited, this, &Main::UpdateOutOfDate);
    culvSub_ = new QMdiSubWindow(nullptr, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    culvSub_->setObjectName("CulvGeometryWindow");
    culvSub_->setWidget(culvGeometry_);
    // the variant the form shows, when the project has more than one
    culvSub_->setWindowTitle(HasVariants(prj_) ? "Culvert Geometry - " + QString::fromStdString(VariantName(prj_, prj_.CurrentVariant))
                                               : QString("Culvert Geometry"));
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
    resTab_ = new ResTab(calcPrj_, res_, nullptr);
    resTabSub_ = addResultsWindow(resTab_);
    resTabSub_->setProperty("helpContext", int(HelpResultsTable));
    resTab_->LayoutResultsTable(clientSize());
    resTabSub_->show();
}

void Main::ShowResultsTable()
{
    if (mainState_ != 1) return;   // the comparison alone holds no results of its own
    if (!resTab_) LoadResTab();
    resTabSub_->show();
    mdi_->setActiveSubWindow(resTabSub_);
}

void Main::ShowProfilePlot()
{
    if (mainState_ != 1) return;   // the comparison alone holds no results of its own
    if (!resPlot_) {
        resPlot_ = new ResPlot(calcPrj_, res_, plots_, nullptr);
        resPlotSub_ = addResultsWindow(resPlot_);
        resPlot_->LayoutProfileWindow(clientSize());
    }
    resPlotSub_->show();
    mdi_->setActiveSubWindow(resPlotSub_);
    resPlot_->PlotProfile(plots_.ProfileDischarge);
}

void Main::ShowRatingCurve()
{
    if (mainState_ != 1) return;   // the comparison alone holds no results of its own
    if (!ratPlot_) {
        ratPlot_ = new RatPlot(calcPrj_, res_, plots_, nullptr);
        ratPlotSub_ = addResultsWindow(ratPlot_);
        ratPlot_->LayoutRatingWindow(clientSize());
    }
    ratPlotSub_->show();
    mdi_->setActiveSubWindow(ratPlotSub_);
    ratPlot_->PlotRatingCurve(plots_.RatingQuantity);
}

void Main::ShowPerformanceCurve()
{
    if (mainState_ != 1 || !HasCrossingData(calcPrj_.Xing)) return;
    if (!curvePlot_) {
        BusyGuard busy(prompts_);
        curvePlot_ = new CurvePlot(calcPrj_, res_, nullptr);
        connect(curvePlot_, &CurvePlot::rangeRequested, this, &Main::ChooseCurveRange);
        connect(curvePlot_, &CurvePlot::copyPointsRequested, this, [this] {
            clipboard_->clear();
            clipboard_->setText(GridClipboardText(
                CurvePointsGridTexts(CurveTable(calcPrj_, curvePlot_->data().Curve, UnitsOf(calcPrj_.DisplayUnits)))));
        });
        connect(curvePlot_, &CurvePlot::exportPointsRequested, this,
                [this] { ExportCurvePoints(prompts_, calcPrj_, curvePlot_->data().Curve, shell_.CurrentFileName); });
        curvePlotSub_ = addResultsWindow(curvePlot_);
        curvePlot_->LayoutCurveWindow(clientSize());
        SetOutOfDate(curvePlot_, resultsOutOfDate_);
    }
    curvePlotSub_->show();
    mdi_->setActiveSubWindow(curvePlotSub_);
}

void Main::ChooseCurveRange()
{
    if (!curvePlot_) return;
    // the range is the project's, shared by its variants: the results take it too
    prj_.Curve = calcPrj_.Curve;
    CurveRangeForm dlg(prj_, CurveRangeOf(calcPrj_, res_), prompts_, this);
    if (prompts_.runModal(dlg) != QDialog::Accepted) return;
    BusyGuard busy(prompts_);
    calcPrj_.Curve = prj_.Curve;
    curvePlot_->SetRange(CurveRangeOf(calcPrj_, res_));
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

namespace {

// What a calculation takes from a project, as the file holds it: the current variant alone,
// or every variant; the display data (units, curve range) left out, which change no result.
std::string InputText(Project p, bool everyVariant)
{
    p.DisplayUnits = UnitSystemId::SI;
    p.Curve = CurveRange{};
    return ProjectFileText(everyVariant ? p : VariantProject(p, p.CurrentVariant));
}

}  // namespace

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
        ShowCulvGeometry();
        UpdateOutOfDate();
        return;
    }
    if (!st.ok) {
        RunFailed(st);
        return;
    }
    const bool inFront = ResultsWindowInFront() && ShownView() != 5;
    const bool compareInFront = ResultsWindowInFront() && ShownView() == 5;
    const int view = inFront ? ShownView() : 1;
    const bool table = resTab_ || !inFront, profile = resPlot_, rating = ratPlot_, curve = curvePlot_;
    UnloadWindow(resTabSub_);
    UnloadWindow(resPlotSub_);
    UnloadWindow(ratPlotSub_);
    UnloadWindow(curvePlotSub_);
    calcPrj_ = VariantProject(prj_, prj_.CurrentVariant);
    // the pages and plots of the results say which variant they are of
    if (HasVariants(prj_)) calcPrj_.ProjectDescription += " - " + VariantName(prj_, prj_.CurrentVariant);
    calcInput_ = InputText(prj_, false);
    resultsOutOfDate_ = false;
    // the discharge and quantity the plots showed, while the run still has them
    if (plots_.ProfileDischarge > calcPrj_.DischargeCount) plots_.ProfileDischarge = 1;
    if (plots_.RatingQuantity < 1 || plots_.RatingQuantity > QuantityCount) plots_.RatingQuantity = 1;
    SetMainState(1);
    // the windows open before show this run, the one in front (the table after the input) again in front
    if (profile) ShowProfilePlot();
    if (rating && calcPrj_.DischargeCount >= 2) ShowRatingCurve();
    if (curve && HasCrossingData(calcPrj_.Xing)) ShowPerformanceCurve();
    if (table) ShowResultsTable();
    if (compare_) {
        BusyGuard busy(prompts_);
        ShowCompareWindow(PrepareComparison(prj_, CalcOptions{prj_.DisplayUnits}));
    }
    switch (view) {
    case 2: if (resPlotSub_) mdi_->setActiveSubWindow(resPlotSub_); break;
    case 3: if (ratPlotSub_) mdi_->setActiveSubWindow(ratPlotSub_); break;
    case 4: if (curvePlotSub_) mdi_->setActiveSubWindow(curvePlotSub_); break;
    default: if (resTabSub_) mdi_->setActiveSubWindow(resTabSub_); break;
    }
    if (compareInFront) mdi_->setActiveSubWindow(compareSub_);
    else if (!inFront) shell_.ActiveResultsView = 1;
    UpdateOutOfDate();
    // the input form's hint goes with it to the back
    ShowHintUnderPointer();
}

// A run the engine could not finish: one message, the normal pointer, and the input form in
// front; the results of an earlier run stay, marked out of date where the input changed.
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
    UpdateOutOfDate();
}

void Main::BackToInput()
{
    ShowCulvGeometry();
    UpdateCommands();
}

void Main::UnloadResultsWindows()
{
    UnloadWindow(resTabSub_);
    UnloadWindow(resPlotSub_);
    UnloadWindow(ratPlotSub_);
    UnloadWindow(curvePlotSub_);
    UnloadWindow(compareSub_);
    resTab_ = nullptr;
    resPlot_ = nullptr;
    ratPlot_ = nullptr;
    curvePlot_ = nullptr;
    compare_ = nullptr;
    resultsOutOfDate_ = false;
    comparisonOutOfDate_ = false;
}

void Main::ToolbarClick(int index)
{
    if (index >= 0 && index < int(commands_.size()) && commands_[std::size_t(index)])
        commands_[std::size_t(index)]->trigger();
}

// The toolbar's run/back button does what its picture shows: back to the input from results
// in front that are up to date, else Calculate.
void Main::RunOrBack()
{
    if (buttons_[5]->picture() == buttons_[13]->picture())
        BackToInput();
    else
        RunCalculation();
}

void Main::UpdateOutOfDate()
{
    Project shown = prj_;
    const bool readable = readCulvertFormInto(shown);
    resultsOutOfDate_ = mainState_ == 1 && (!readable || InputText(shown, false) != calcInput_);
    comparisonOutOfDate_ = compare_ && (!readable || InputText(shown, true) != compareInput_);
    for (QWidget* w : {static_cast<QWidget*>(resTab_.data()), static_cast<QWidget*>(resPlot_.data()),
                       static_cast<QWidget*>(ratPlot_.data()), static_cast<QWidget*>(curvePlot_.data())})
        if (w) SetOutOfDate(w, resultsOutOfDate_);
    if (compare_) SetOutOfDate(compare_, comparisonOutOfDate_);
    UpdateCommands();
}

bool Main::ReadFormIntoVariant()
{
    parseCulvertFormToSave();
    if (prj_.InputErrorCount == 0) return true;
    prompts_.message(Icon::Stop, InputErrorTitle, QString::fromStdString(prj_.InputErrorMessage));
    return false;
}

void Main::NewVariant()
{
    if (VariantCount(prj_) >= MaxVariants || !ReadFormIntoVariant()) return;
    const QString current = QString::fromStdString(VariantName(prj_, prj_.CurrentVariant));
    const std::optional<QString> name =
        prompts_.askText("New Variant", "Name of the new variant, a copy of '" + current + "':",
                         QString::fromStdString(NextVariantName(prj_)));
    if (!name) return;
    const std::string chosen = name->trimmed().toStdString();
    if (const std::string problem = VariantNameProblem(prj_, chosen, 0); !problem.empty()) {
        prompts_.message(Icon::Stop, InputErrorTitle, QString::fromStdString(problem));
        return;
    }
    AddVariant(prj_, chosen);
    reloadInputForm();
    UpdateOutOfDate();
}

void Main::RenameVariant()
{
    if (!HasVariants(prj_)) return;
    const int k = prj_.CurrentVariant;
    const std::optional<QString> name =
        prompts_.askText("Rename Variant", "Name of the variant:", QString::fromStdString(VariantName(prj_, k)));
    if (!name) return;
    const std::string chosen = name->trimmed().toStdString();
    if (const std::string problem = VariantNameProblem(prj_, chosen, k); !problem.empty()) {
        prompts_.message(Icon::Stop, InputErrorTitle, QString::fromStdString(problem));
        return;
    }
    pm::RenameVariant(prj_, k, chosen);
    if (culvSub_)
        culvSub_->setWindowTitle("Culvert Geometry - " + QString::fromStdString(chosen));
    UpdateOutOfDate();
}

void Main::RemoveVariant()
{
    if (!HasVariants(prj_)) return;
    const QString name = QString::fromStdString(VariantName(prj_, prj_.CurrentVariant));
    if (!prompts_.askYesNo("Remove Variant", "Remove the variant '" + name + "' from the project?")) return;
    pm::RemoveVariant(prj_, prj_.CurrentVariant);
    reloadInputForm();
    UpdateOutOfDate();
}

void Main::ChooseVariant(int k)
{
    if (k < 1 || k > VariantCount(prj_) || k == prj_.CurrentVariant) return;
    if (!ReadFormIntoVariant()) {
        UpdateCommands();   // the list checks the variant shown again
        return;
    }
    SelectVariant(prj_, k);
    reloadInputForm();
    UpdateOutOfDate();
}

void Main::ShowComparison()
{
    if (!HasVariants(prj_) || !ReadFormIntoVariant()) return;
    {
        BusyGuard busy(prompts_);
        ShowCompareWindow(PrepareComparison(prj_, CalcOptions{prj_.DisplayUnits}));
    }
    mdi_->setActiveSubWindow(compareSub_);
    shell_.ActiveResultsView = 5;
    UpdateOutOfDate();
}

void Main::ShowCompareWindow(ComparisonData d)
{
    if (!compare_) {
        compare_ = new CompareWindow(nullptr);
        compareSub_ = addResultsWindow(compare_);
        compareSub_->setProperty("helpContext", int(HelpVariants));
        compare_->LayoutCompareWindow(clientSize());
    }
    compare_->SetData(std::move(d));
    compareInput_ = InputText(prj_, true);
    comparisonOutOfDate_ = false;
    SetOutOfDate(compare_, false);
    compareSub_->show();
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
        case 5: hint = "Print Comparison of Variants"; break;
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
    if (compare_) compare_->LayoutCompareWindow(clientSize());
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
void Main::QuitRefused() { BackToInput(); }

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
CompareWindow* Main::compareWindow() const { return compare_; }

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
