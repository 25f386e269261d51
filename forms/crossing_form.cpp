#include "crossing_form.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "barrel_groups.h"
#include "form_look.h"
#include "messages.h"
#include "numbers.h"
#include "table_clipboard.h"

namespace pm {

namespace {

constexpr int CrossingHelpContext = 6;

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

// A table of rows of two text boxes, numbered from 1, in a frame that scrolls when the
// rows are many; the boxes are named name1 and name2 with their index from first.
QGroupBox* TwoColumnTable(QWidget* parent, const QString& title, const QString& frameName, int rows, int visible,
                          const QString& name1, const QString& name2, int first, QLineEdit** col1, QLineEdit** col2)
{
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(frameName);
    auto* inner = new QWidget;
    auto* grid = new QGridLayout(inner);
    grid->setContentsMargins(2, 2, 2, 2);
    for (int k = 0; k < rows; ++k) {
        grid->addWidget(new QLabel(QString::number(k + 1)), k, 0);
        col1[k] = Edit(inner, name1 + QString::number(k + first), 70);
        col2[k] = Edit(inner, name2 + QString::number(k + first), 70);
        grid->addWidget(col1[k], k, 1);
        grid->addWidget(col2[k], k, 2);
    }
    auto* layout = new QVBoxLayout(frame);
    if (rows <= visible) {
        layout->addWidget(inner);
        layout->addStretch();
        return frame;
    }
    auto* scroll = new QScrollArea(frame);
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(visible * 24);
    scroll->setMinimumWidth(inner->sizeHint().width() + 24);
    layout->addWidget(scroll);
    layout->addStretch();
    return frame;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

CrossingForm::CrossingForm(Project& prj, Prompts& prompts, QWidget* parent, const Project* culvert)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      prj_(prj),
      prompts_(prompts),
      units_(UnitsOf(prj.DisplayUnits)),
      culvert_(culvert ? *culvert : prj),
      crown_(culvert_.UsInvertElev + culvert_.CulvertRise)
{
    setObjectName("CrossingForm");
    setWindowTitle("Crossing");
    setProperty("helpContext", CrossingHelpContext);
    SetFormLook(this);

    auto* top = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName("Pages");
    pages_->addTab(makeRoadPage(), "Road and Criteria");
    pages_->addTab(makeGroupPage(), "Barrel Groups");
    pages_->addTab(makeTailwaterPage(), "Tailwater");
    top->addWidget(pages_);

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
    top->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CrossingForm::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // the warning follows the crest as it is typed
    for (QLineEdit* e : pages_->widget(0)->findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textChanged, this, &CrossingForm::showCrestWarning);
    // group 1's line follows its count
    connect(textbarrels_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (shownGroup_ == 1) gbarrels_->setText(text);
        fillGroupList();
    });

    QVector<QVector<QLineEdit*>> profileRows, groupRows, ratingRows, sectionRows;
    for (int k = 0; k < MaxCrestPoints; ++k) profileRows.push_back({textstation_[k], textcrestel_[k]});
    for (int k = 0; k < MaxGroupTableRows; ++k) groupRows.push_back({gdepth_[k], gtopwid_[k]});
    for (int k = 0; k < MaxRatingPairs; ++k) ratingRows.push_back({textratingq_[k], textratingel_[k]});
    for (int k = 0; k < MaxSectionPoints; ++k) sectionRows.push_back({textsecstation_[k], textsecel_[k]});
    for (auto* rows : {&profileRows, &groupRows, &ratingRows, &sectionRows}) new TableClipboard(this, *rows, prompts_);
    EnterPressesButtons(this);
    RouteAccessKeys(this);
    TabToSelectedOption(this);
    setFields(FillCrossingForm(prj_, units_));
}

QWidget* CrossingForm::makeRoadPage()
{
    auto unit = [this](const char* caption, Dim d) { return Q(WithUnit(caption, d, units_)); };
    auto* page = new QWidget;
    page->setObjectName("RoadPage");
    auto* top = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    top->addLayout(left);

    // Barrels and road.
    auto* barrels = new QHBoxLayout;
    textbarrels_ = Edit(page, "Textbarrels", 50);
    barrels->addWidget(Caption("Identical &Barrels", textbarrels_));
    barrels->addWidget(textbarrels_);
    barrels->addStretch();
    left->addLayout(barrels);

    auto* road = new QGroupBox("Road Crest", page);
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
    auto* roadGroup = new QButtonGroup(page);
    for (QRadioButton* b : road_) roadGroup->addButton(b);
    auto* surfaceGroup = new QButtonGroup(page);
    surfaceGroup->addButton(paved_);
    surfaceGroup->addButton(gravel_);
    left->addWidget(road);
    CrestWarning = new QLabel(page);
    CrestWarning->setObjectName("CrestWarning");
    CrestWarning->setWordWrap(true);
    SetTextColour(CrestWarning, QColor(128, 0, 0));
    CrestWarning->hide();
    left->addWidget(CrestWarning);

    auto* profile =
        new QGroupBox("Crest Profile: " + unit("Station", Dim::Length) + ", " + unit("Elevation", Dim::Elevation), page);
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
    auto* criteria = new QGroupBox("Design Criteria", page);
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

    auto* floods = new QGroupBox("Design Floods: Name, " + unit("Discharge", Dim::Discharge), page);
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
    right->addStretch();
    return page;
}

QWidget* CrossingForm::makeGroupPage()
{
    auto unit = [this](const char* caption, Dim d) { return Q(WithUnit(caption, d, units_)); };
    auto* page = new QWidget;
    page->setObjectName("GroupPage");
    auto* top = new QHBoxLayout(page);

    auto* left = new QVBoxLayout;
    top->addLayout(left);
    groupList_ = new QListWidget(page);
    groupList_->setObjectName("GroupList");
    groupList_->setMinimumWidth(360);
    left->addWidget(groupList_);
    auto* listButtons = new QHBoxLayout;
    add_ = new QPushButton("A&dd", page);
    add_->setObjectName("AddGroup");
    duplicate_ = new QPushButton("D&uplicate", page);
    duplicate_->setObjectName("DuplicateGroup");
    remove_ = new QPushButton("Re&move", page);
    remove_->setObjectName("RemoveGroup");
    for (QPushButton* b : {add_, duplicate_, remove_}) {
        b->setAutoDefault(false);
        listButtons->addWidget(b);
    }
    left->addLayout(listButtons);
    groupNote_ = new QLabel(page);
    groupNote_->setObjectName("GroupNote");
    groupNote_->setWordWrap(true);
    left->addWidget(groupNote_);
    connect(add_, &QPushButton::clicked, this, &CrossingForm::addClicked);
    connect(duplicate_, &QPushButton::clicked, this, &CrossingForm::duplicateClicked);
    connect(remove_, &QPushButton::clicked, this, &CrossingForm::removeClicked);
    connect(groupList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_ && row >= 0) showGroup(row + 1);
    });

    groupFrame_ = new QGroupBox("Barrel Group", page);
    groupFrame_->setObjectName("FrameGroup");
    auto* gg = new QGridLayout(groupFrame_);
    int r = 0;
    auto row = [&](const QString& caption, const QString& name, QLabel** label = nullptr) {
        QLineEdit* e = Edit(groupFrame_, name);
        QLabel* l = Caption(caption, e);
        gg->addWidget(l, r, 0);
        gg->addWidget(e, r, 1);
        ++r;
        if (label) *label = l;
        return e;
    };
    gbarrels_ = row("Barrels &in Group", "GroupTextbarrels");
    auto* shapes = new QGroupBox("Shape", groupFrame_);
    shapes->setObjectName("FrameGroupShape");
    auto* sg = new QVBoxLayout(shapes);
    const char* shapeCaptions[5] = {"Round", "Ellipse", "Arch", "Box", "User Defined"};
    for (int k = 0; k < 5; ++k) {
        gshape_[k] = new QRadioButton(shapeCaptions[k], shapes);
        gshape_[k]->setObjectName(QString("GroupShape%1").arg(k));
        sg->addWidget(gshape_[k]);
        connect(gshape_[k], &QRadioButton::toggled, this, [this](bool on) {
            if (on) showGroupShape();
        });
    }
    grise_ = row(unit("Culvert Height", Dim::Length), "GroupTextRise", &griseLabel_);
    gspan_ = row(unit("Culvert Width", Dim::Length), "GroupTextSpan", &gspanLabel_);
    gtop_ = row(unit("Top Radius", Dim::Length), "GroupTextTop", &gtopLabel_);
    gusel_ = row(unit("U/S Invert Elev", Dim::Elevation), "GroupTextusel");
    gdsel_ = row(unit("D/S Invert Elev", Dim::Elevation), "GroupTextdsel");
    glength_ = row(unit("Culvert Length", Dim::Length), "GroupTextlength");
    grough_ = row("Roughness 'n'", "GroupTextroughness");
    gentloss_ = row("Entrance Loss Coeff.", "GroupTextentloss");
    gexloss_ = row("Exit Loss Coeff.", "GroupTextexloss");
    ginlet_ = new QComboBox(groupFrame_);
    ginlet_->setObjectName("GroupInlet");
    gg->addWidget(shapes, 0, 2, r, 1, Qt::AlignTop);
    gg->addWidget(Caption("Inlet &Type", ginlet_), r, 0);
    gg->addWidget(ginlet_, r, 1, 1, 2);
    gg->setRowStretch(r + 1, 1);
    top->addWidget(groupFrame_);

    groupTable_ = TwoColumnTable(page, "User Defined Shape: " + unit("Depth", Dim::Length) + ", " +
                                           unit("Top Width", Dim::Length),
                                 "FrameGroupTable", MaxGroupTableRows, 12, "GroupDepth", "Grouptopwid", 1,
                                 gdepth_.data(), gtopwid_.data());
    top->addWidget(groupTable_);
    return page;
}

QWidget* CrossingForm::makeTailwaterPage()
{
    auto unit = [this](const char* caption, Dim d) { return Q(WithUnit(caption, d, units_)); };
    auto* page = new QWidget;
    page->setObjectName("TailwaterPage");
    auto* top = new QVBoxLayout(page);
    auto* sources = new QWidget(page);
    auto* sl = new QHBoxLayout(sources);
    const char* sourceNames[3] = {"TwFromBoundary", "TwFromRating", "TwFromSection"};
    const char* sourceCaptions[3] = {"&From Boundary Conditions (typed in or channel)", "&Rating Table",
                                     "Irregular C&hannel"};
    for (int k = 0; k < 3; ++k) {
        source_[k] = new QRadioButton(sourceCaptions[k], sources);
        source_[k]->setObjectName(sourceNames[k]);
        sl->addWidget(source_[k]);
        connect(source_[k], &QRadioButton::toggled, this, [this](bool on) {
            if (on) showTailwaterSource();
        });
    }
    sl->addStretch();
    top->addWidget(sources);
    auto* frames = new QHBoxLayout;
    top->addLayout(frames);

    ratingFrame_ = new QGroupBox("Rating Table", page);
    ratingFrame_->setObjectName("FrameRating");
    auto* rl = new QVBoxLayout(ratingFrame_);
    rl->addWidget(TwoColumnTable(ratingFrame_, unit("Discharge", Dim::Discharge) + ", " + unit("Elevation", Dim::Elevation),
                                 "FrameRatingTable", MaxRatingPairs, 14, "Textratingq", "Textratingel", 0,
                                 textratingq_.data(), textratingel_.data()));
    auto* above = new QGroupBox("Above the Last Discharge", ratingFrame_);
    auto* al = new QVBoxLayout(above);
    ratingStop_ = new QRadioButton("&Stop with an error", above);
    ratingStop_->setObjectName("RatingStop");
    ratingExtrapolate_ = new QRadioButton("E&xtrapolate from the last two pairs", above);
    ratingExtrapolate_->setObjectName("RatingExtrapolate");
    al->addWidget(ratingStop_);
    al->addWidget(ratingExtrapolate_);
    rl->addWidget(above);
    frames->addWidget(ratingFrame_);

    sectionFrame_ = new QGroupBox("Irregular Channel", page);
    sectionFrame_->setObjectName("FrameSection");
    auto* cl = new QHBoxLayout(sectionFrame_);
    cl->addWidget(TwoColumnTable(sectionFrame_, unit("Station", Dim::Length) + ", " + unit("Elevation", Dim::Elevation),
                                 "FrameSectionTable", MaxSectionPoints, 14, "Textsecstation", "Textsecel", 0,
                                 textsecstation_.data(), textsecel_.data()));
    auto* values = new QGridLayout;
    int r = 0;
    auto row = [&](const QString& caption, const QString& name) {
        QLineEdit* e = Edit(sectionFrame_, name);
        values->addWidget(Caption(caption, e), r, 0);
        values->addWidget(e, r, 1);
        ++r;
        return e;
    };
    textleftbank_ = row(unit("Left Ban&k Station", Dim::Length), "Textleftbank");
    textrightbank_ = row(unit("Right Bank Station", Dim::Length), "Textrightbank");
    textleftn_ = row("Left Overbank 'n'", "Textleftn");
    textmainn_ = row("Main Channel 'n'", "Textmainn");
    textrightn_ = row("Right Overbank 'n'", "Textrightn");
    textsecslope_ = row(unit("Bed Slope", Dim::Slope), "Textsecslope");
    values->setRowStretch(r, 1);
    cl->addLayout(values);
    frames->addWidget(sectionFrame_);
    frames->addStretch();
    top->addStretch();
    return page;
}

CrossingFields CrossingForm::fields() const
{
    CrossingFields f = kept_;  // the groups' forms and their groups
    f.Textbarrels = S(textbarrels_);
    for (int k = 0; k < 3; ++k)
        if (road_[k]->isChecked()) f.RoadOption = k;
    f.Textcrest = S(textcrest_);
    f.Textcrestlen = S(textcrestlen_);
    f.Textwidth = S(textwidth_);
    f.Gravel = gravel_->isChecked();
    for (int k = 0; k < MaxCrestPoints; ++k) {
        f.Textstation[k] = S(textstation_[k]);
        f.Textcrestel[k] = S(textcrestel_[k]);
    }
    for (int k = 0; k < CriterionCount; ++k) {
        f.Checkcrit[k] = checkcrit_[k]->isChecked();
        f.Textcrit[k] = S(textcrit_[k]);
    }
    for (int i = 0; i < MaxDesignFloods; ++i) {
        f.Textfloodname[i] = S(textfloodname_[i]);
        f.Textfloodq[i] = S(textfloodq_[i]);
    }
    const auto shown = static_cast<std::size_t>(shownGroup_ - 2);
    if (shownGroup_ >= 2 && shown < f.GroupForms.size()) f.GroupForms[shown] = groupFields();

    TailwaterFields& t = f.Tailwater;
    t.Source = source_[1]->isChecked() ? TailwaterFromRating : source_[2]->isChecked() ? TailwaterFromSection : 0;
    for (int k = 0; k < MaxRatingPairs; ++k) {
        t.Textratingq[k] = S(textratingq_[k]);
        t.Textratingel[k] = S(textratingel_[k]);
    }
    t.Extrapolate = ratingExtrapolate_->isChecked();
    for (int k = 0; k < MaxSectionPoints; ++k) {
        t.Textsecstation[k] = S(textsecstation_[k]);
        t.Textsecel[k] = S(textsecel_[k]);
    }
    t.Textleftbank = S(textleftbank_);
    t.Textrightbank = S(textrightbank_);
    t.Textleftn = S(textleftn_);
    t.Textmainn = S(textmainn_);
    t.Textrightn = S(textrightn_);
    t.Textsecslope = S(textsecslope_);
    return f;
}

void CrossingForm::setFields(const CrossingFields& f)
{
    kept_ = f;
    textbarrels_->setText(Q(f.Textbarrels));
    road_[f.RoadOption >= 0 && f.RoadOption <= 2 ? f.RoadOption : 0]->setChecked(true);
    textcrest_->setText(Q(f.Textcrest));
    textcrestlen_->setText(Q(f.Textcrestlen));
    textwidth_->setText(Q(f.Textwidth));
    (f.Gravel ? gravel_ : paved_)->setChecked(true);
    for (int k = 0; k < MaxCrestPoints; ++k) {
        textstation_[k]->setText(Q(f.Textstation[k]));
        textcrestel_[k]->setText(Q(f.Textcrestel[k]));
    }
    for (int k = 0; k < CriterionCount; ++k) {
        checkcrit_[k]->setChecked(f.Checkcrit[k]);
        textcrit_[k]->setText(Q(f.Textcrit[k]));
        textcrit_[k]->setEnabled(f.Checkcrit[k]);
    }
    for (int i = 0; i < MaxDesignFloods; ++i) {
        textfloodname_[i]->setText(Q(f.Textfloodname[i]));
        textfloodq_[i]->setText(Q(f.Textfloodq[i]));
    }
    showRoadFields();

    const TailwaterFields& t = f.Tailwater;
    source_[t.Source == TailwaterFromRating ? 1 : t.Source == TailwaterFromSection ? 2 : 0]->setChecked(true);
    for (int k = 0; k < MaxRatingPairs; ++k) {
        textratingq_[k]->setText(Q(t.Textratingq[k]));
        textratingel_[k]->setText(Q(t.Textratingel[k]));
    }
    (t.Extrapolate ? ratingExtrapolate_ : ratingStop_)->setChecked(true);
    for (int k = 0; k < MaxSectionPoints; ++k) {
        textsecstation_[k]->setText(Q(t.Textsecstation[k]));
        textsecel_[k]->setText(Q(t.Textsecel[k]));
    }
    textleftbank_->setText(Q(t.Textleftbank));
    textrightbank_->setText(Q(t.Textrightbank));
    textleftn_->setText(Q(t.Textleftn));
    textmainn_->setText(Q(t.Textmainn));
    textrightn_->setText(Q(t.Textrightn));
    textsecslope_->setText(Q(t.Textsecslope));
    showTailwaterSource();

    shownGroup_ = 0;  // nothing of the form to keep
    showGroup(1);
}

GroupFields CrossingForm::groupFields() const
{
    GroupFields g;
    g.Textbarrels = S(gbarrels_);
    CulvertFields& c = g.Culvert;
    c.Textusel = S(gusel_);
    c.Textdsel = S(gdsel_);
    c.Textlength = S(glength_);
    c.Textroughness = S(grough_);
    c.Textentloss = S(gentloss_);
    c.Textexloss = S(gexloss_);
    c.TextRise = S(grise_);
    c.TextSpan = S(gspan_);
    c.TextTop = S(gtop_);
    c.SelectedShape = -1;
    for (int k = 0; k < 5 && c.SelectedShape < 0; ++k)
        if (gshape_[k]->isChecked()) c.SelectedShape = k;
    for (int k = 1; k <= MaxGroupTableRows; ++k) {
        g.Table.Depth[k] = S(gdepth_[k - 1]);
        g.Table.topwid[k] = S(gtopwid_[k - 1]);
    }
    const int item = ginlet_->currentIndex();
    g.InletCode = item >= 0 && item < static_cast<int>(ginletCodes_.size()) ? ginletCodes_[std::size_t(item)] : "";
    return g;
}

void CrossingForm::setGroupFields(const GroupFields& g)
{
    filling_ = true;
    gbarrels_->setText(Q(g.Textbarrels));
    const CulvertFields& c = g.Culvert;
    gusel_->setText(Q(c.Textusel));
    gdsel_->setText(Q(c.Textdsel));
    glength_->setText(Q(c.Textlength));
    grough_->setText(Q(c.Textroughness));
    gentloss_->setText(Q(c.Textentloss));
    gexloss_->setText(Q(c.Textexloss));
    grise_->setText(Q(c.TextRise));
    gspan_->setText(Q(c.TextSpan));
    gtop_->setText(Q(c.TextTop));
    gshape_[c.SelectedShape >= 0 && c.SelectedShape < 5 ? c.SelectedShape : 0]->setChecked(true);
    for (int k = 1; k <= MaxGroupTableRows; ++k) {
        gdepth_[k - 1]->setText(Q(g.Table.Depth[k]));
        gtopwid_[k - 1]->setText(Q(g.Table.topwid[k]));
    }
    // the inlet types of the shape, the group's selected
    const MethodFields inlet = GroupInletList(g);
    ginlet_->clear();
    for (const std::string& item : inlet.InletItems) ginlet_->addItem(Q(item));
    ginletCodes_ = inlet.InletCodes;
    ginlet_->setCurrentIndex(inlet.SelectedInlet);
    filling_ = false;
    showGroupShape();
}

void CrossingForm::showGroupShape()
{
    GroupFields g = groupFields();
    const ShapeRows rows = ShowShapeFields(g.Culvert.SelectedShape + 1);
    griseLabel_->setVisible(rows.Rise);
    grise_->setVisible(rows.Rise);
    gspanLabel_->setVisible(rows.Span);
    gspan_->setVisible(rows.Span);
    gtopLabel_->setVisible(rows.Top);
    gtop_->setVisible(rows.Top);
    groupTable_->setEnabled(rows.Other && shownGroup_ >= 2);
    if (filling_) return;
    // a new shape lists its own inlet types, the one chosen kept where the shape has it
    const MethodFields inlet = GroupInletList(g);
    ginlet_->clear();
    for (const std::string& item : inlet.InletItems) ginlet_->addItem(Q(item));
    ginletCodes_ = inlet.InletCodes;
    ginlet_->setCurrentIndex(inlet.SelectedInlet);
}

void CrossingForm::showGroup(int g)
{
    const auto more = static_cast<int>(kept_.GroupForms.size());
    g = std::clamp(g, 1, more + 1);
    if (shownGroup_ >= 2 && shownGroup_ - 2 < more) kept_.GroupForms[std::size_t(shownGroup_ - 2)] = groupFields();
    shownGroup_ = g;
    if (g == 1) {
        // the culvert as its form shows it, with the count typed on the first page
        GroupFields culvert = FillGroupForm(culvert_, {}, 2, units_);
        culvert.Textbarrels = S(textbarrels_);
        culvert.InletCode = culvert_.InletCode;
        setGroupFields(culvert);
        groupNote_->setText("Group 1 is the culvert of the culvert form; its count is Identical Barrels.");
    } else {
        setGroupFields(kept_.GroupForms[std::size_t(g - 2)]);
        groupNote_->setText(QString());
    }
    const bool own = g >= 2;
    for (QWidget* w : groupFrame_->findChildren<QWidget*>()) w->setEnabled(own);
    groupTable_->setEnabled(own && gshape_[4]->isChecked());
    duplicate_->setEnabled(own && more + 1 < MaxBarrelGroups);
    remove_->setEnabled(own);
    add_->setEnabled(more + 1 < MaxBarrelGroups);
    fillGroupList();
}

void CrossingForm::fillGroupList()
{
    if (filling_) return;
    filling_ = true;
    groupList_->clear();
    BarrelGroup culvert = GroupOf(culvert_, 1);
    const std::optional<double> count = ConvertNumber(S(textbarrels_));
    culvert.BarrelCount = count && *count == std::floor(*count) && std::abs(*count) < 1e6 ? int(*count) : 0;
    groupList_->addItem(Q(GroupListText(1, culvert, units_)));
    const CrossingFields f = fields();
    for (std::size_t i = 0; i < f.GroupForms.size(); ++i) {
        // the line of what the form would store, else of the group it was filled from
        BarrelGroup b = f.MoreGroups[i];
        Project status;
        AcceptGroupForm(f.GroupForms[i], prj_, b, status, units_);
        groupList_->addItem(Q(GroupListText(int(i) + 2, b, units_)));
    }
    groupList_->setCurrentRow(shownGroup_ - 1);
    filling_ = false;
}

void CrossingForm::addClicked()
{
    showGroup(shownGroup_);  // keeps the form shown
    if (AddGroupForm(kept_, culvert_, units_)) showGroup(int(kept_.GroupForms.size()) + 1);
}

void CrossingForm::duplicateClicked()
{
    const int g = shownGroup_;
    showGroup(g);
    if (DuplicateGroupForm(kept_, g)) showGroup(g + 1);
}

void CrossingForm::removeClicked()
{
    const int g = shownGroup_;
    if (g < 2) return;
    shownGroup_ = 0;  // the form shown goes with the group
    if (RemoveGroupForm(kept_, g)) showGroup(g);
    else showGroup(1);
}

void CrossingForm::showTailwaterSource()
{
    ratingFrame_->setVisible(source_[1]->isChecked());
    sectionFrame_->setVisible(source_[2]->isChecked());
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
    const QString text = Q(CrestBelowCrownText(fields(), crown_, units_));
    CrestWarning->setText(text);
    CrestWarning->setVisible(!text.isEmpty());
}

void CrossingForm::showPageOf(QWidget* w)
{
    for (int i = 0; i < pages_->count(); ++i)
        if (pages_->widget(i)->isAncestorOf(w)) pages_->setCurrentIndex(i);
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(p)) scroll->ensureWidgetVisible(w);
}

void CrossingForm::okClicked()
{
    const CrossingFields f = fields();
    int group = 0;
    const FailedEntry failed = AcceptCrossingForm(f, prj_, units_, &group);
    if (prj_.InputErrorCount == 0) {
        const std::string below = CrestBelowCrownText(f, crown_, units_);
        if (!below.empty()) prompts_.message(Icon::Information, QStringLiteral("Crossing"), Q(below));
        accept();
        return;
    }
    std::string field = failed.Field;
    if (group >= 2) {
        showGroup(group);
        field = "Group" + field;
    }
    if (auto* box = findChild<QLineEdit*>(Q(field))) showPageOf(box);
    FocusFailedEntry(this, field);
    prompts_.message(Icon::Stop, InputErrorTitle, Q(prj_.InputErrorMessage));
}

}  // namespace pm
