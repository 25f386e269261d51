#include "print_options.h"

#include <QCheckBox>
#include <QPushButton>

#include "twips.h"
#include "window_look.h"

namespace pm {

PrintOptDialog::PrintOptDialog(const PrintOptions& opt, const QSize& screenTwips, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintOpt"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    constexpr double W = 3675, H = 2535;
    setFixedSize(TwSize(W, H));
    setFont(DialogFont(8));
    move(Tw((screenTwips.width() - W) / 2), Tw((screenTwips.height() - H) / 2));

    // Created in tab order: Cancel first, then the two boxes and OK.
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(TwRect(2040, 1680, 975, 375));
    Check1 = new QCheckBox(QStringLiteral("Print Input with Results"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(TwRect(480, 480, 2775, 255));
    Check2 = new QCheckBox(QStringLiteral("Print Profile with Results"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setGeometry(TwRect(480, 960, 2415, 255));
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(TwRect(480, 1680, 975, 375));

    Command2->setFocus();

    Check1->setChecked(opt.PrintInputFlag == 1);
    Check2->setChecked(opt.PrintProfileFlag == 1);

    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

PrintOptions PrintOptDialog::Chosen() const
{
    PrintOptions o;
    o.PrintInputFlag = Check1->isChecked() ? 1 : 0;
    o.PrintProfileFlag = Check2->isChecked() ? 1 : 0;
    return o;
}

}  // namespace pm
