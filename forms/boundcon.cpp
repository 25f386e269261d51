#include "boundcon.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "form_look.h"
#include "messages.h"
#include "twips.h"
#include "methoddlg.h"
#include "userdat.h"

namespace pm {

namespace {

constexpr double FormWidth = 6585, FormHeight = 4890;
const QColor Blue(0, 0, 255);
constexpr double RowTops[MaxDischarges] = {2400, 2760, 3120, 3480, 3840};

// A ruled line 2 pixels thick between two points in twips (horizontal or vertical).
void AddRule(QWidget* parent, const QString& name, double x1, double y1, double x2, double y2)
{
    auto* line = new QWidget(parent);
    line->setObjectName(name);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, Qt::black);
    line->setPalette(pal);
    line->setAutoFillBackground(true);
    if (y1 == y2)
        line->setGeometry(Tw(x1), Tw(y1) - 1, Tw(x2) - Tw(x1), 2);
    else
        line->setGeometry(Tw(x1) - 1, Tw(y1), 2, Tw(y2) - Tw(y1));
}

}  // namespace

BoundCon::BoundCon(Project& prj, Prompts& prompts, QWidget* parent, int shapeCode)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      prj_(prj),
      units_(UnitsOf(prj.DisplayUnits)),
      prompts_(prompts),
      opened_(prj),
      shapeCode_(shapeCode)
{
    setObjectName("BoundCon");
    setWindowTitle("Boundary Conditions");
    setProperty("helpContext", 2);
    SetFormLook(this);
    setFixedSize(TwSize(FormWidth, FormHeight));

    auto label = [](QWidget* parent, const QString& name, const QString& text, double l, double t, double w,
                    double h) {
        auto* lab = new QLabel(text, parent);
        PlaceControl(lab, name, l, t, w, h);
        lab->setWordWrap(true);
        return lab;
    };
    auto edit = [this](const QString& name, double l, double t) {
        auto* e = new QLineEdit(this);
        PlaceControl(e, name, l, t, 975, 285);
        return e;
    };
    auto option = [](QWidget* frame, const QString& name, const QString& text, double l, double t, double w) {
        auto* b = new QRadioButton(text, frame);
        PlaceControl(b, name, l, t, w, 255);
        SetTextColour(b, Qt::black);
        return b;
    };
    auto button = [this](const QString& name, const QString& text, double l, double t, double w) {
        auto* b = new QPushButton(text, this);
        PlaceControl(b, name, l, t, w, 375);
        b->setAutoDefault(false);
        return b;
    };

    auto* frame1 = new QGroupBox("Tailwater Calculation Method", this);
    PlaceControl(frame1, "Frame1", 360, 120, 3375, 1095);
    SetTextColour(frame1, Blue);
    typenorm_ = option(frame1, "Typenorm", "&Calculated - Normal Flow", 360, 360, 2775);
    typehead_ = option(frame1, "Typehead", "&Specified Head Elevation", 360, 720, 2775);
    typenorm_->setChecked(true);

    AddRule(this, "Line1", 240, 1320, 6360, 1320);
    SetTextColour(label(this, "Label8", "D/S Boundary Conditions", 600, 1440, 2295, 255), Blue);
    auto unit = [this](const char* caption, Dim d) { return QString::fromStdString(WithUnit(caption, d, units_)); };
    label(this, "Label1", unit("Discharge", Dim::Discharge), 600, 1800, 975, 375)
        ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label(this, "Label2", unit("TW Head Elevation", Dim::Elevation), 1800, 1800, 1335, 495)
        ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (int i = 0; i < MaxDischarges; ++i) {
        QLabel* row = label(this, QString("Label%1").arg(i + 3), QString("&%1").arg(i + 1), 240, RowTops[i], 135, 255);
        textq_[i] = edit(QString("Textq%1").arg(i), 600, RowTops[i]);
        texttw_[i] = edit(QString("Texttw%1").arg(i), 1920, RowTops[i]);
        row->setBuddy(textq_[i]);
    }
    auto* method = button("Method", "&Method...", 600, 4320, 975);
    calcTw_ = button("CalcTW", "Calc &TW", 1920, 4320, 975);
    AddRule(this, "Line2", 3240, 1440, 3240, 4800);

    SetTextColour(label(this, "Label9", "D/S Channel Geometry", 3840, 1440, 2055, 255), Blue);
    labelbedel_ = label(this, "Labelbedel", unit("Bed &Elevation", Dim::Elevation), 3600, 1800, 1575, 255);
    textbedel_ = edit("Textbedel", 5280, 1800);
    labelchslope_ = label(this, "Labelchslope", "C&hannel Slope", 3600, 2160, 1455, 255);
    textslop_ = edit("Textslop", 5280, 2160);
    labelchrough_ = label(this, "Labelchrough", "&Roughness 'n'", 3600, 2520, 1455, 255);
    textrough_ = edit("Textrough", 5280, 2520);
    frame2_ = new QGroupBox("Channel Shape", this);
    PlaceControl(frame2_, "Frame2", 3600, 2880, 1815, 1095);
    shaprect_ = option(frame2_, "Shaprect", "Rectan&gular", 240, 240, 1335);
    shaptrap_ = option(frame2_, "Shaptrap", "Tra&pezoidal", 240, 480, 1335);
    shapuser_ = option(frame2_, "Shapuser", "User De&fined", 240, 720, 1455);
    editUser_ = button("EditUser", "E&dit", 5520, 3600, 735);
    labelbedwidth_ = label(this, "Labelbedwidth", unit("Bed &Width", Dim::Length), 3600, 4080, 1455, 255);
    textbed_ = edit("Textbed", 5280, 4080);
    labelsslope_ = label(this, "Labelsslope", "S&ide Slope (H:V)", 3600, 4440, 1575, 255);
    textside_ = edit("Textside", 5280, 4440);
    labelbedel_->setBuddy(textbedel_);
    labelchslope_->setBuddy(textslop_);
    labelchrough_->setBuddy(textrough_);
    labelbedwidth_->setBuddy(textbed_);
    labelsslope_->setBuddy(textside_);

    QPushButton* ok = button("OK", "&OK", 4920, 240, 975);
    QPushButton* cancel = button("Cancel", "C&ancel", 4920, 840, 975);
    ok->setDefault(true);  // Enter in a text box presses OK; Escape cancels

    QList<QWidget*> order = {typenorm_, typehead_};
    for (int i = 0; i < MaxDischarges; ++i) order << textq_[i] << texttw_[i];
    order << method << calcTw_ << textbedel_ << textslop_ << textrough_ << shaprect_ << shaptrap_ << shapuser_ << editUser_
          << textbed_ << textside_ << ok << cancel;
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    connect(typenorm_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ShowTailwaterFields(1);
    });
    connect(typehead_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ShowTailwaterFields(2);
    });
    for (QRadioButton* shape : {shaprect_, shaptrap_, shapuser_}) {
        connect(shape, &QRadioButton::toggled, this, [this](bool on) {
            if (on) ShowTailwaterFields(1);
        });
    }
    connect(calcTw_, &QPushButton::clicked, this, &BoundCon::calcTwClicked);
    connect(editUser_, &QPushButton::clicked, this, &BoundCon::editUserClicked);
    connect(method, &QPushButton::clicked, this, &BoundCon::methodClicked);
    connect(ok, &QPushButton::clicked, this, &BoundCon::okClicked);
    connect(cancel, &QPushButton::clicked, this, &BoundCon::reject);

    EnterPressesButtons(this);
    RouteAccessKeys(this);
    TabToSelectedOption(this);
    setFields(FillBoundaryForm(prj_, units_));
    CentreOnScreen(this, prompts_, FormWidth, FormHeight);
}

BoundaryFields BoundCon::fields() const
{
    BoundaryFields f;
    f.Typenorm = typenorm_->isChecked();
    f.Typehead = typehead_->isChecked();
    f.Shaprect = shaprect_->isChecked();
    f.Shaptrap = shaptrap_->isChecked();
    f.Shapuser = shapuser_->isChecked();
    for (int i = 0; i < MaxDischarges; ++i) {
        f.Textq[i] = textq_[i]->text().toStdString();
        f.Texttw[i] = texttw_[i]->text().toStdString();
    }
    f.Textbedel = textbedel_->text().toStdString();
    f.Textslop = textslop_->text().toStdString();
    f.Textrough = textrough_->text().toStdString();
    f.Textbed = textbed_->text().toStdString();
    f.Textside = textside_->text().toStdString();
    return f;
}

void BoundCon::setFields(const BoundaryFields& f)
{
    shaprect_->setChecked(f.Shaprect);
    shaptrap_->setChecked(f.Shaptrap);
    shapuser_->setChecked(f.Shapuser);
    typenorm_->setChecked(f.Typenorm);
    typehead_->setChecked(f.Typehead);
    for (int i = 0; i < MaxDischarges; ++i) {
        textq_[i]->setText(QString::fromStdString(f.Textq[i]));
        texttw_[i]->setText(QString::fromStdString(f.Texttw[i]));
    }
    textbedel_->setText(QString::fromStdString(f.Textbedel));
    textslop_->setText(QString::fromStdString(f.Textslop));
    textrough_->setText(QString::fromStdString(f.Textrough));
    textbed_->setText(QString::fromStdString(f.Textbed));
    textside_->setText(QString::fromStdString(f.Textside));
    ShowTailwaterFields(f.Typehead ? 2 : 1);
}

void BoundCon::ShowTailwaterFields(int method)
{
    const TailwaterView v = pm::ShowTailwaterFields(method, fields());
    for (QWidget* w : std::initializer_list<QWidget*>{frame2_, labelbedel_, textbedel_, labelchslope_, textslop_,
                                                      labelchrough_, textrough_, calcTw_})
        w->setVisible(v.Channel);
    labelbedwidth_->setVisible(v.BedWidth);
    textbed_->setVisible(v.BedWidth);
    labelsslope_->setVisible(v.SideSlope);
    textside_->setVisible(v.SideSlope);
    editUser_->setVisible(v.EditUser);
    for (QLineEdit* tw : texttw_) tw->setEnabled(v.TexttwEnabled);
}

void BoundCon::showInputError()
{
    prompts_.message(Icon::Stop, InputErrorTitle, QString::fromStdString(prj_.InputErrorMessage));
}

void BoundCon::calcTwClicked()
{
    BoundaryFields f = fields();
    const FailedEntry failed = ParseBoundaryCalculated(f, prj_, units_);
    for (int i = 0; i < MaxDischarges; ++i) texttw_[i]->setText(QString::fromStdString(f.Texttw[i]));
    if (prj_.InputErrorCount != 0) {
        FocusFailedEntry(this, failed.Field);
        showInputError();
    }
}

void BoundCon::okClicked()
{
    BoundaryFields f = fields();
    const FailedEntry failed = AcceptBoundaryForm(f, prj_, units_);
    for (int i = 0; i < MaxDischarges; ++i) texttw_[i]->setText(QString::fromStdString(f.Texttw[i]));
    if (prj_.InputErrorCount == 0) {
        accept();
        return;
    }
    FocusFailedEntry(this, failed.Field);
    showInputError();
}

void BoundCon::reject()
{
    prj_ = opened_;
    QDialog::reject();
}

// The inlet types listed are those of the shape chosen on the culvert form, which reaches
// the project only when that form is read.
void BoundCon::methodClicked()
{
    MethodDlg dlg(prj_, shapeCode_ >= 1 && shapeCode_ <= 5 ? shapeCode_ : prj_.ShapeCode, this);
    prompts_.runModal(dlg);
}

void BoundCon::editUserClicked()
{
    OpenUserTable(prj_, prompts_, ChannelTable, this);
}

}  // namespace pm
