#include "crossing_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "form_look.h"
#include "table_clipboard.h"
#include "messages.h"

namespace pm {

namespace {

QLineEdit* Edit(QWidget* parent, const QString& name, int width = 80)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(width);
    return e;
}

QLabel* Caption(const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
}

}  // namespace

namespace {

constexpr int CrossingHelpContext = 6;

}  // namespace

CrossingForm::CrossingForm(Project& prj, Prompts& prompts, QWidget* parent, double inletCrown)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      prj_(prj),
      prompts_(prompts),
      units_(UnitsOf(prj.DisplayUnits)),
      crown_(inletCrown >= 0 ? inletCrown : prj.UsInvertElev + prj.CulvertRise)
{
    // A caption with the unit of the dimension in use.
    auto unit = [this](const char* caption, Dim d) { return QString::fromStdString(WithUnit(caption, d, units_)); };
    setObjectName("CrossingForm");
    setWindowTitle("Crossing");
    setProperty("helpContext", CrossingHelpContext);
    SetFormLook(this);

    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left);

    // Barrels and road.
    auto* barrels = new QHBoxLayout;
    textbarrels_ = Edit(this, "Textbarrels", 50);
    barrels->addWidget(Caption("Identical &Barrels", textbarrels_));
    barrels->addWidget(textbarrels_);
    barrels->addStretch();
    left->addLayout(barrels);

    auto* road = new QGroupBox("Road Crest", this);
    road->setObjectName("FrameRoad");
    auto* rg = new QGridLayout(road);
    const char* roadNames[3] = {"RoadNone", "RoadConstant", "RoadProfile"};
    const char* roadCaptions[3] = {"&No Road", "&Constant Crest", "Crest &Profile"};
    for (int k = 0; k < 3; ++k) {
        road_[k] = new QRadioButton(roadCaptions[k], road);
        road_[k]->setObjectName(roadNames[k]);
        rg->addWidget(road_[k], 0, k);
        connect(road_[k], &QRadioButton::toggled, this, [this](bool on) {
            if (on) showRoadFields();
        });
    }
    textcrest_ = Edit(road, "Textcrest");
    textcrestlen_ = Edit(road, "Textcrestlen");
    textwidth_ = Edit(road, "Textwidth");
    rg->addWidget(Caption(unit("Crest &Elevation", Dim::Elevation), textcrest_), 1, 0);
    rg->addWidget(textcrest_, 1, 1);
    rg->addWidget(Caption(unit("Crest &Length", Dim::Length), textcrestlen_), 2, 0);
    rg->addWidget(textcrestlen_, 2, 1);
    rg->addWidget(Caption(unit("Crest &Width", Dim::Length), textwidth_), 3, 0);
    rg->addWidget(textwidth_, 3, 1);
    paved_ = new QRadioButton("Pa&ved", road);
    paved_->setObjectName("Paved");
    gravel_ = new QRadioButton("&Gravel", road);
    gravel_->setObjectName("Gravel");
    rg->addWidget(paved_, 4, 0);
    rg->addWidget(gravel_, 4, 1);
    // The road options and the surface options are chosen apart, though in one frame.
    auto* roadGroup = new QButtonGroup(this);
    for (QRadioButton* b : road_) roadGroup->addButton(b);
    auto* surfaceGroup = new QButtonGroup(this);
    surfaceGroup->addButton(paved_);
    surfaceGroup->addButton(gravel_);
    left->addWidget(road);
    CrestWarning = new QLabel(this);
    CrestWarning->setObjectName("CrestWarning");
    CrestWarning->setWordWrap(true);
    SetTextColour(CrestWarning, QColor(128, 0, 0));
    CrestWarning->hide();
    left->addWidget(CrestWarning);

    auto* profile =
        new QGroupBox("Crest Profile: " + unit("Station", Dim::Length) + ", " + unit("Elevation", Dim::Elevation), this);
    profile->setObjectName("FrameProfile");
    auto* pg = new QGridLayout(profile);
    for (int k = 0; k < MaxCrestPoints; ++k) {
        const int r = k % 8, c = (k / 8) * 3;
        pg->addWidget(new QLabel(QString::number(k + 1)), r, c);
        textstation_[k] = Edit(profile, QString("Textstation%1").arg(k), 60);
        textcrestel_[k] = Edit(profile, QString("Textcrestel%1").arg(k), 60);
        pg->addWidget(textstation_[k], r, c + 1);
        pg->addWidget(textcrestel_[k], r, c + 2);
    }
    left->addWidget(profile);

    // Criteria and design floods.
    auto* right = new QVBoxLayout;
    top->addLayout(right);
    auto* criteria = new QGroupBox("Design Criteria", this);
    criteria->setObjectName("FrameCriteria");
    auto* cg = new QGridLayout(criteria);
    const char* critCaptions[CriterionCount] = {"Allowable HW Elev.", "Max. HW/Rise", "Max. Outlet Velocity",
                                                "Min. Freeboard to Road"};
    for (int k = 0; k < CriterionCount; ++k) {
        checkcrit_[k] = new QCheckBox(unit(critCaptions[k], CriterionDim(k + 1)), criteria);
        checkcrit_[k]->setObjectName(QString("Checkcrit%1").arg(k));
        textcrit_[k] = Edit(criteria, QString("Textcrit%1").arg(k));
        cg->addWidget(checkcrit_[k], k, 0);
        cg->addWidget(textcrit_[k], k, 1);
        connect(checkcrit_[k], &QCheckBox::toggled, textcrit_[k], &QLineEdit::setEnabled);
    }
    right->addWidget(criteria);

    auto* floods = new QGroupBox("Design Floods: Name, " + unit("Discharge", Dim::Discharge), this);
    floods->setObjectName("FrameFloods");
    auto* fg = new QGridLayout(floods);
    for (int i = 0; i < MaxDesignFloods; ++i) {
        fg->addWidget(new QLabel(QString::number(i + 1)), i, 0);
        textfloodname_[i] = Edit(floods, QString("Textfloodname%1").arg(i), 90);
        textfloodq_[i] = Edit(floods, QString("Textfloodq%1").arg(i));
        fg->addWidget(textfloodname_[i], i, 1);
        fg->addWidget(textfloodq_[i], i, 2);
    }
    right->addWidget(floods);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("OK");
    ok->setAutoDefault(false);
    ok->setDefault(true);  // Enter in a text box presses OK; Escape cancels
    auto* cancel = new QPushButton("C&ancel", this);
    cancel->setObjectName("Cancel");
    cancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    right->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CrossingForm::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // the warning follows the crest as it is typed
    for (QLineEdit* e : findChildren<QLineEdit*>()) connect(e, &QLineEdit::textChanged, this, &CrossingForm::showCrestWarning);
    QVector<QVector<QLineEdit*>> profileRows;
    for (int k = 0; k < MaxCrestPoints; ++k) profileRows.push_back({textstation_[k], textcrestel_[k]});
    new TableClipboard(this, profileRows, prompts_);
    EnterPressesButtons(this);
    RouteAccessKeys(this);
    TabToSelectedOption(this);
    setFields(FillCrossingForm(prj_, units_));
}

CrossingFields CrossingForm::fields() const
{
    CrossingFields f;
    f.Textbarrels = textbarrels_->text().toStdString();
    for (int k = 0; k < 3; ++k)
        if (road_[k]->isChecked()) f.RoadOption = k;
    f.Textcrest = textcrest_->text().toStdString();
    f.Textcrestlen = textcrestlen_->text().toStdString();
    f.Textwidth = textwidth_->text().toStdString();
    f.Gravel = gravel_->isChecked();
    for (int k = 0; k < MaxCrestPoints; ++k) {
        f.Textstation[k] = textstation_[k]->text().toStdString();
        f.Textcrestel[k] = textcrestel_[k]->text().toStdString();
    }
    for (int k = 0; k < CriterionCount; ++k) {
        f.Checkcrit[k] = checkcrit_[k]->isChecked();
        f.Textcrit[k] = textcrit_[k]->text().toStdString();
    }
    for (int i = 0; i < MaxDesignFloods; ++i) {
        f.Textfloodname[i] = textfloodname_[i]->text().toStdString();
        f.Textfloodq[i] = textfloodq_[i]->text().toStdString();
    }
    // what no field of this form shows passes through as it was filled
    f.MoreGroups = kept_.MoreGroups;
    f.TailwaterSource = kept_.TailwaterSource;
    f.TwRating = kept_.TwRating;
    f.TwSection = kept_.TwSection;
    return f;
}

void CrossingForm::setFields(const CrossingFields& f)
{
    kept_ = f;
    textbarrels_->setText(QString::fromStdString(f.Textbarrels));
    road_[f.RoadOption >= 0 && f.RoadOption <= 2 ? f.RoadOption : 0]->setChecked(true);
    textcrest_->setText(QString::fromStdString(f.Textcrest));
    textcrestlen_->setText(QString::fromStdString(f.Textcrestlen));
    textwidth_->setText(QString::fromStdString(f.Textwidth));
    (f.Gravel ? gravel_ : paved_)->setChecked(true);
    for (int k = 0; k < MaxCrestPoints; ++k) {
        textstation_[k]->setText(QString::fromStdString(f.Textstation[k]));
        textcrestel_[k]->setText(QString::fromStdString(f.Textcrestel[k]));
    }
    for (int k = 0; k < CriterionCount; ++k) {
        checkcrit_[k]->setChecked(f.Checkcrit[k]);
        textcrit_[k]->setText(QString::fromStdString(f.Textcrit[k]));
        textcrit_[k]->setEnabled(f.Checkcrit[k]);
    }
    for (int i = 0; i < MaxDesignFloods; ++i) {
        textfloodname_[i]->setText(QString::fromStdString(f.Textfloodname[i]));
        textfloodq_[i]->setText(QString::fromStdString(f.Textfloodq[i]));
    }
    showRoadFields();
}

void CrossingForm::showRoadFields()
{
    const bool constant = road_[1]->isChecked(), profile = road_[2]->isChecked();
    textcrest_->setEnabled(constant);
    textcrestlen_->setEnabled(constant);
    for (int k = 0; k < MaxCrestPoints; ++k) {
        textstation_[k]->setEnabled(profile);
        textcrestel_[k]->setEnabled(profile);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{textwidth_, paved_, gravel_}) w->setEnabled(constant || profile);
    showCrestWarning();
}

void CrossingForm::showCrestWarning()
{
    if (!CrestWarning) return;
    const QString text = QString::fromStdString(CrestBelowCrownText(fields(), crown_, units_));
    CrestWarning->setText(text);
    CrestWarning->setVisible(!text.isEmpty());
}

void CrossingForm::okClicked()
{
    const CrossingFields f = fields();
    const FailedEntry failed = AcceptCrossingForm(f, prj_, units_);
    if (prj_.InputErrorCount == 0) {
        const std::string below = CrestBelowCrownText(f, crown_, units_);
        if (!below.empty()) prompts_.message(Icon::Information, QStringLiteral("Crossing"), QString::fromStdString(below));
        accept();
        return;
    }
    FocusFailedEntry(this, failed.Field);
    prompts_.message(Icon::Stop, InputErrorTitle, QString::fromStdString(prj_.InputErrorMessage));
}

}  // namespace pm
