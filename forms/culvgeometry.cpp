/*
 * Shows one culvert as text boxes and shape buttons and moves it to and from the project as a
 * plain CulvertFields value. Filling runs from the project through the field texts to setFields;
 * reading runs from fields() through the pm:: functions into the project, and the field name they
 * return puts the focus on a failed entry. Typing only refreshes the slope label and emits edited.
 * The dialogs opened here are given the shape or the culvert as the form shows it, because the
 * project may still hold older values.
 */
#include "culvgeometry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "form_look.h"
#include "messages.h"
#include "twips.h"
#include "userdat.h"
#include "boundcon.h"
#include "crossing_form.h"
#include "xsproptb.h"

namespace pm {

namespace {

// In twips, like the positions given to PlaceControl: the right column ends at 3600 + 2055 = 5655,
// inside the width of 5880.
constexpr double FormWidth = 5880, FormHeight = 4335;
const QColor SlopeBlue(0, 0, 192);

}  // namespace

// The unit system is looked up once, so captions, filling and reading agree for the life of the
// form. If DisplayUnits changes later, a new form is needed to show it.
CulvGeometry::CulvGeometry(Project& prj, Prompts& prompts, QWidget* parent)
    : QWidget(parent), prj_(prj), prompts_(prompts), units_(UnitsOf(prj.DisplayUnits))
{
    setObjectName("CulvGeometry");
    setWindowTitle("Culvert Geometry");
    setProperty("helpContext", 3);
    SetFormLook(this);
    setFixedSize(TwSize(FormWidth, FormHeight));

    auto* hints = new HintFilter(this);
    connect(hints, &HintFilter::hint, this, &CulvGeometry::hint);

    // A label with its text box on the same row; the label's access key moves to the box.
    auto row = [this, hints](const QString& labelName, const QString& caption, double labelLeft, double labelWidth,
                             const QString& editName, double top, double editWidth, const QString& hint,
                             QLabel** labelOut = nullptr) {
        auto* lab = new QLabel(caption, this);
        PlaceControl(lab, labelName, labelLeft, top, labelWidth, 255);
        auto* edit = new QLineEdit(this);
        PlaceControl(edit, editName, 2280, top, editWidth, 285);
        lab->setBuddy(edit);
        // The top radius row passes an empty text and so gets no hint.
        if (!hint.isEmpty()) hints->add(edit, hint);
        if (labelOut) *labelOut = lab;
        return edit;
    };
    textDesc_ = row("Label1", "&Project Description", 240, 1695, "TextDesc", 120, 3375,
                    "Enter site description in this field");
    // A caption or hint with the unit of the dimension in use.
    auto unit = [this](const char* caption, Dim d) { return QString::fromStdString(WithUnit(caption, d, units_)); };
    // From here on this local name hides the signal hint inside the constructor.
    auto hint = [&unit](const char* what, Dim d) { return unit(what, d) + " in this field"; };
    textusel_ = row("usel", unit("&U/S Invert Elev", Dim::Elevation), 240, 1815, "Textusel", 600, 975,
                    hint("Enter U/S invert elevation", Dim::Elevation));
    textdsel_ = row("dsel", unit("&D/S Invert Elev", Dim::Elevation), 270, 1785, "Textdsel", 960, 975,
                    hint("Enter D/S invert elevation", Dim::Elevation));
    textlength_ = row("length", unit("Culvert &Length", Dim::Length), 240, 1695, "Textlength", 1320, 975,
                      hint("Enter culvert length", Dim::Length));
    textroughness_ = row("roughness", "&Roughness 'n'", 240, 1695, "Textroughness", 1680, 975,
                         "Enter Manning's 'n' roughness coefficient in this field");
    textentloss_ = row("entloss", "E&ntrance Loss Coeff.", 240, 1935, "Textentloss", 2040, 975,
                       "Enter entrance loss coefficient in this field");
    textexloss_ = row("exloss", "E&xit Loss Coeff.", 240, 1935, "Textexloss", 2400, 975,
                      "Enter exit loss coefficient in this field");
    textRise_ = row("Rise", unit("Culvert &Height", Dim::Length), 240, 1575, "TextRise", 2760, 975,
                    hint("Enter culvert rise", Dim::Length), &rise_);
    textSpan_ = row("Span", unit("Culvert &Width", Dim::Length), 240, 1575, "TextSpan", 3120, 975,
                    hint("Enter culvert span", Dim::Length), &span_);
    textTop_ = row("Top", unit("&Top Radius", Dim::Length), 240, 1575, "TextTop", 3480, 975, QString(), &top_);
    // Height applies to the initial round shape; these rows stay hidden until a shape that uses
    // them is chosen.
    span_->hide();
    textSpan_->hide();
    top_->hide();
    textTop_->hide();

    auto* frame1 = new QGroupBox("Shape", this);
    PlaceControl(frame1, "Frame1", 3600, 480, 2055, 1695);
    // Every caption on the form has its own access letter, here O, E, A, B and I; a new control
    // needs one not yet taken.
    const char* captions[5] = {"R&ound", "&Ellipse", "&Arch", "&Box", "User Def&ined"};
    for (int k = 0; k < 5; ++k) {
        shape_[k] = new QRadioButton(captions[k], frame1);
        PlaceControl(shape_[k], QString("Shape%1").arg(k), 360, 360 + 240.0 * k, 1575, 255);
        // Switching shape toggles two buttons, and only the one going on sets the rows. Shape
        // codes start at 1, so Box, with k = 3, passes 4.
        connect(shape_[k], &QRadioButton::toggled, this, [this, k](bool on) {
            if (on) ShowShapeFields(k + 1);
        });
    }
    other_ = new QPushButton("User De&fined Shape", this);
    PlaceControl(other_, "Other", 3600, 2280, 2055, 375);
    other_->hide();
    hints->add(other_, "Enter user defined cross-section geometry");
    // This runs the toggled handler at once, and ShowShapeFields touches the three dimension rows
    // and other_, so all of them must exist by now.
    shape_[0]->setChecked(true);
    auto* command1 = new QPushButton("&Shape Properties", this);
    PlaceControl(command1, "Command1", 3600, 2760, 2055, 375);
    auto* command2 = new QPushButton("Boundary &Conditions", this);
    PlaceControl(command2, "Command2", 3600, 3240, 2055, 375);
    auto* command3 = new QPushButton("Roadwa&y Crossing", this);
    PlaceControl(command3, "Command3", 3600, 3720, 2055, 375);
    hints->add(command3, "Enter the barrels, the road, the design criteria and the design floods");

    labculslope_ = new QLabel(this);
    PlaceControl(labculslope_, "labculslope", 2280, 3960, 975, 255);
    SetTextColour(labculslope_, SlopeBlue);
    auto* label2 = new QLabel("Culvert Slope", this);
    PlaceControl(label2, "Label2", 240, 3960, 1575, 255);
    SetTextColour(label2, SlopeBlue);

    // setTabOrder links two widgets at a time, so the pairs must be chained from first to last. A
    // new control goes into this list at its place on the form.
    QList<QWidget*> order = {textDesc_, textusel_, textdsel_, textlength_, textroughness_, textentloss_,
                             textexloss_, textRise_, textSpan_, textTop_};
    for (QRadioButton* b : shape_) order << b;
    order << other_ << command1 << command2 << command3;
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    // textChanged also fires when code calls setText, which is why setFields blocks these three
    // boxes.
    for (QLineEdit* e : {textusel_, textdsel_, textlength_})
        connect(e, &QLineEdit::textChanged, this, &CulvGeometry::updateSlope);
    for (QLineEdit* e : {textDesc_, textusel_, textdsel_, textlength_, textroughness_, textentloss_, textexloss_,
                         textRise_, textSpan_, textTop_})
        connect(e, &QLineEdit::textChanged, this, &CulvGeometry::edited);
    // Choosing another shape emits edited twice, for the button let go and for the one chosen, so
    // a slot connected to it must bear repeated calls.
    for (QRadioButton* b : shape_) connect(b, &QRadioButton::toggled, this, &CulvGeometry::edited);
    connect(other_, &QPushButton::clicked, this, &CulvGeometry::otherClicked);
    connect(command1, &QPushButton::clicked, this, &CulvGeometry::shapePropertiesClicked);
    connect(command2, &QPushButton::clicked, this, &CulvGeometry::boundaryClicked);
    connect(command3, &QPushButton::clicked, this, &CulvGeometry::crossingClicked);

    EnterPressesButtons(this);
    hints->watchFocus();
    RouteAccessKeys(this);
    TabToSelectedOption(this);
    // Comes last, when all the controls exist. The edited signals it causes reach no outside
    // listener, since nobody can have connected yet.
    FillCulvertForm();
}

// Takes the texts as typed, without checking them; the pm:: functions do the reading.
CulvertFields CulvGeometry::fields() const
{
    CulvertFields f;
    f.TextDesc = textDesc_->text().toStdString();
    f.Textusel = textusel_->text().toStdString();
    f.Textdsel = textdsel_->text().toStdString();
    f.Textlength = textlength_->text().toStdString();
    f.Textroughness = textroughness_->text().toStdString();
    f.Textentloss = textentloss_->text().toStdString();
    f.Textexloss = textexloss_->text().toStdString();
    f.TextRise = textRise_->text().toStdString();
    f.TextSpan = textSpan_->text().toStdString();
    f.TextTop = textTop_->text().toStdString();
    // -1 means no shape is chosen. Otherwise this is the button's index, one below the shape code:
    // Box gives 3 for code 4.
    f.SelectedShape = -1;
    for (int k = 0; k < 5 && f.SelectedShape < 0; ++k)
        if (shape_[k]->isChecked()) f.SelectedShape = k;
    // Carried along so that setFields can put the same slope text back.
    f.labculslope = labculslope_->text().toStdString();
    return f;
}

void CulvGeometry::setFields(const CulvertFields& f)
{
    {
        // The slope label takes the fields' own text, not that of a half-filled form.
        const QSignalBlocker b1(textusel_), b2(textdsel_), b3(textlength_);
        textDesc_->setText(QString::fromStdString(f.TextDesc));
        textDesc_->setCursorPosition(0);  // a long description shows its beginning
        textusel_->setText(QString::fromStdString(f.Textusel));
        textdsel_->setText(QString::fromStdString(f.Textdsel));
        textlength_->setText(QString::fromStdString(f.Textlength));
        textroughness_->setText(QString::fromStdString(f.Textroughness));
        textentloss_->setText(QString::fromStdString(f.Textentloss));
        textexloss_->setText(QString::fromStdString(f.Textexloss));
        textRise_->setText(QString::fromStdString(f.TextRise));
        textSpan_->setText(QString::fromStdString(f.TextSpan));
        textTop_->setText(QString::fromStdString(f.TextTop));
    }
    labculslope_->setText(QString::fromStdString(f.labculslope));
    // An index outside 0 to 4 leaves the chosen button and the visible rows as they are.
    if (f.SelectedShape >= 0 && f.SelectedShape < 5) {
        shape_[f.SelectedShape]->setChecked(true);
        // setChecked emits nothing when the button is already on, so the rows are set here in any
        // case.
        ShowShapeFields(f.SelectedShape + 1);
    }
}

// The pm:: is needed: inside the class the plain name finds the member, not the free function.
void CulvGeometry::FillCulvertForm() { setFields(pm::FillCulvertForm(prj_, units_)); }

void CulvGeometry::ParseCulvertForm()
{
    FocusFailedEntry(this, pm::ParseCulvertForm(fields(), prj_, units_).Field);
}

void CulvGeometry::ParseCulvertFormToSave()
{
    // ShownCulvert makes the same reading on a copy and leaves the focus alone.
    FocusFailedEntry(this, pm::ParseCulvertFormToSave(fields(), prj_, units_).Field);
}

// Changes only what is visible, not which button is on. A hidden box keeps its text, and fields()
// still returns it.
void CulvGeometry::ShowShapeFields(int shapeCode)
{
    const ShapeRows rows = pm::ShowShapeFields(shapeCode);
    rise_->setVisible(rows.Rise);
    textRise_->setVisible(rows.Rise);
    span_->setVisible(rows.Span);
    textSpan_->setVisible(rows.Span);
    top_->setVisible(rows.Top);
    textTop_->setVisible(rows.Top);
    other_->setVisible(rows.Other);
}

void CulvGeometry::updateSlope()
{
    // When no slope comes back, the label keeps its last text.
    if (std::optional<std::string> slope = UpdateCulvertSlope(fields()))
        labculslope_->setText(QString::fromStdString(*slope));
}

// Shows the message held in the project, so it belongs after a reading that has just failed.
void CulvGeometry::showInputError()
{
    prompts_.message(Icon::Stop, InputErrorTitle, QString::fromStdString(prj_.InputErrorMessage));
}

void CulvGeometry::otherClicked()
{
    OpenUserTable(prj_, prompts_, CulvertTable, this);
    emit edited();
}

void CulvGeometry::shapePropertiesClicked()
{
    // Uses the entries as they stand on the form, whether or not they were stored before.
    const FailedEntry failed = BuildXsTableFromForm(fields(), prj_, xsTable_, units_);
    if (prj_.InputErrorCount != 0) {
        FocusFailedEntry(this, failed.Field);
        showInputError();
        return;  // a table of other dimensions would be misleading
    }
    // The dialog gets the table and not the project, so no edited follows.
    XSPropTb dlg(xsTable_, prompts_, this, units_);
    prompts_.runModal(dlg);
}

// The reading works on a copy, so its error count and message stay out of prj_ too. A failed entry
// is not reported here.
Project CulvGeometry::ShownCulvert() const
{
    Project shown = prj_;
    pm::ParseCulvertFormToSave(fields(), shown, units_);
    return shown;
}

int CulvGeometry::ChosenShape() const
{
    const int index = fields().SelectedShape;
    // Index 3 gives code 4; -1, with no button on, gives the project's code.
    return index >= 0 && index <= 4 ? index + 1 : prj_.ShapeCode;
}

void CulvGeometry::crossingClicked()
{
    // Lets the road crest be compared with the inlet crown as typed. The dialog still stores into
    // prj_, not into this copy.
    const Project shown = ShownCulvert();
    CrossingForm dlg(prj_, prompts_, this, &shown);
    prompts_.runModal(dlg);
    // Sent however the dialog was closed, since its result is not looked at.
    emit edited();
}

void CulvGeometry::boundaryClicked()
{
    // The shape goes in separately because the one chosen here may not be in the project yet.
    BoundCon dlg(prj_, prompts_, this, ChosenShape());
    prompts_.runModal(dlg);
    emit edited();
}

}  // namespace pm
