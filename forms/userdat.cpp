#include "userdat.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "form_look.h"
#include "table_clipboard.h"
#include "messages.h"
#include "twips.h"

namespace pm {

namespace {

constexpr double FormWidth = 5880, FormHeight = 4920;

// Top of row r (1..10) of a block.
double RowTop(int r) { return 600 + 360.0 * (r - 1); }

}  // namespace

void CentreOnScreen(QWidget* w, const Prompts& prompts, double widthTwips, double heightTwips)
{
    const QSize screen = prompts.screenSizeTwips();
    w->move(Tw((screen.width() - widthTwips) / 2), Tw((screen.height() - heightTwips) / 2));
}

Userdat::Userdat(Project& prj, int target, Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      prj_(prj),
      target_(target),
      prompts_(prompts),
      units_(UnitsOf(prj.DisplayUnits))
{
    setObjectName("Userdat");
    SetFormLook(this);
    setFixedSize(TwSize(FormWidth, FormHeight));

    auto label = [this](const QString& name, const QString& text, double l, double t, double w, double h) {
        auto* lab = new QLabel(text, this);
        PlaceControl(lab, name, l, t, w, h);
        return lab;
    };
    label("label1", "Depth", 600, 240, 615, 255);
    label("Label2", "Top Width", 1680, 240, 975, 255);
    label("Label13", "Depth", 3480, 240, 855, 255);
    label("Label14", "Top Width", 4560, 240, 975, 255);

    for (int row = 1; row <= MaxTableRows; ++row) {
        const bool first = row <= 10;
        const int r = first ? row : row - 10;
        const double depthLeft = first ? 600 : 3480;
        const double widthLeft = first ? 1680 : 4560;
        depth_[row] = new QLineEdit(this);
        PlaceControl(depth_[row], QString("Depth%1").arg(row), depthLeft, RowTop(r), 975, 285);
        topwid_[row] = new QLineEdit(this);
        PlaceControl(topwid_[row], QString("topwid%1").arg(row), widthLeft, RowTop(r), 975,
                     285);
        const double labelLeft = first ? (row == 10 ? 120 : 240) : 3000;
        label(QString("Label%1").arg(first ? row + 2 : row + 4), QString::number(row),
              labelLeft, RowTop(r), 255, 255);
    }

    auto* ok = new QPushButton("&OK", this);
    PlaceControl(ok, "Command1", 1680, 4320, 975, 375);
    auto* cancel = new QPushButton("&Cancel", this);
    PlaceControl(cancel, "Command2", 3480, 4320, 975, 375);
    for (QPushButton* b : {ok, cancel}) b->setAutoDefault(false);
    ok->setDefault(true);  // Enter in a text box presses OK; Escape cancels

    QWidget* previous = depth_[1];
    for (int row = 1; row <= MaxTableRows; ++row) {
        for (QWidget* w : {static_cast<QWidget*>(depth_[row]), static_cast<QWidget*>(topwid_[row])}) {
            if (w != previous) setTabOrder(previous, w);
            previous = w;
        }
    }
    setTabOrder(previous, ok);
    setTabOrder(ok, cancel);

    connect(ok, &QPushButton::clicked, this, &Userdat::accepted);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    setWindowTitle(QString::fromStdString(UserTableCaption(target_, units_)));
    QVector<QVector<QLineEdit*>> rows;
    for (int row = 1; row <= MaxTableRows; ++row) rows.push_back({depth_[row], topwid_[row]});
    new TableClipboard(this, rows, prompts_);
    EnterPressesButtons(this);
    RouteAccessKeys(this);
    setFields(FillUserTable(prj_, target_, units_));
    CentreOnScreen(this, prompts_, FormWidth, FormHeight);
}

UserTableFields Userdat::fields() const
{
    UserTableFields f;
    for (int row = 1; row <= MaxTableRows; ++row) {
        f.Depth[row] = depth_[row]->text().toStdString();
        f.topwid[row] = topwid_[row]->text().toStdString();
    }
    return f;
}

void Userdat::setFields(const UserTableFields& f)
{
    for (int row = 1; row <= MaxTableRows; ++row) {
        depth_[row]->setText(QString::fromStdString(f.Depth[row]));
        topwid_[row]->setText(QString::fromStdString(f.topwid[row]));
    }
}

void Userdat::accepted()
{
    const FailedEntry failed = ParseUserTable(fields(), prj_, target_, units_);
    if (prj_.InputErrorCount == 0) {
        accept();
        return;
    }
    FocusFailedEntry(this, failed.Field);
    prompts_.message(Icon::Stop, InputErrorTitle, QString::fromStdString(prj_.InputErrorMessage));
}

int OpenUserTable(Project& prj, Prompts& prompts, int target, QWidget* parent)
{
    Userdat dlg(prj, target, prompts, parent);
    return prompts.runModal(dlg);
}

}  // namespace pm
