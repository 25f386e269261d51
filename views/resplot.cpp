#include "resplot.h"

#include <algorithm>

#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include "barrel_groups.h"
#include "numbers.h"
#include "pageheader.h"
#include "plotarea.h"
#include "twips.h"
#include "window_look.h"

namespace pm {

namespace {

bool ValidDischarge(const Project& prj, int i)
{
    return i >= 1 && i <= std::min(prj.DischargeCount, MaxDischarges);
}

}  // namespace

ResPlot::ResPlot(const Project& prj, const RunResults& res, PlotViewState& view, QWidget* parent)
    : QWidget(parent), prj_(prj), res_(res), view_(view)
{
    setObjectName(QStringLiteral("ResPlot"));
    setWindowTitle(QStringLiteral("Profile Plot"));

    Label1 = MakeHeading(this, "Label1", QStringLiteral("Profile"));
    Label1->setGeometry(TwRect(240, 120, 855, 375));

    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    for (int k = 0; k < 5; ++k) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Push%1").arg(k));
        b->setText(QString::number(k + 1));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);  // only the pressed button looks pressed
        b->setGeometry(TwRect(1440 + 360 * k, 120, 375, 375));
        QPalette p = b->palette();
        p.setColor(QPalette::Button, QColor(192, 192, 192));
        p.setColor(QPalette::ButtonText, Black);
        b->setPalette(p);
        b->setVisible(false);
        group_->addButton(b, k);
        Push[k] = b;
    }
    connect(group_, &QButtonGroup::idClicked, this, [this](int k) { PushClick(k); });
    // The buttons take no focus; the window does, so that the keys 1 to 5 and the arrow
    // keys choose a discharge without the mouse.
    setFocusPolicy(Qt::StrongFocus);

    QLabelCtl = MakeHeading(this, "QLabel", QString());
    QLabelCtl->setGeometry(TwRect(3480, 120, 3015, 375));

    Picture1 = new PlotArea(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->SetDraw([this](Surface& s) {
        const bool own = view_.ProfileGroup <= 1;
        for (int i : drawn_) pm::PlotProfile(s, own ? prj_ : groupPrj_, own ? res_ : groupRes_, i);
    });

    const int groups = res_.Xing.Present ? GroupCount(prj_) : 1;
    GroupChoice = new QComboBox(this);
    GroupChoice->setObjectName(QStringLiteral("GroupChoice"));
    for (int g = 1; g <= groups; ++g) GroupChoice->addItem(QStringLiteral("Group %1").arg(g));
    GroupChoice->setGeometry(TwRect(6600, 120, 1300, 375));
    GroupChoice->setVisible(groups > 1);
    connect(GroupChoice, &QComboBox::currentIndexChanged, this, [this](int k) { ChooseGroup(k + 1); });
    if (view_.ProfileGroup > groups) view_.ProfileGroup = 1;
    ChooseGroup(view_.ProfileGroup);

    // Loading: as many buttons as discharges, then discharge 1.
    const int n = std::clamp(prj_.DischargeCount, 0, MaxDischarges);
    for (int k = 0; k < n; ++k) Push[k]->setVisible(true);
    const QSize start = parent ? parent->size() : QSize(800, 600);
    LayoutProfileWindow(start);
    if (n >= 1) {
        Push[0]->setChecked(true);
        PushClick(0);
    }
    PlotProfile(1);
}

void ResPlot::LayoutProfileWindow(const QSize& clientArea)
{
    FitToClientArea(this, clientArea);
    PlacePicture();
    Picture1->SetLogicalSize(1000, 1000);
    ClearPlot();
    PlotProfile(view_.ProfileDischarge);
}

void ResPlot::PlacePicture()
{
    const int w = width(), h = height();
    Picture1->setGeometry(0, static_cast<int>(0.12 * h), w, static_cast<int>(0.88 * h));
}

void ResPlot::resizeEvent(QResizeEvent*) { PlacePicture(); }

void ResPlot::keyPressEvent(QKeyEvent* e)
{
    const int n = std::clamp(prj_.DischargeCount, 0, MaxDischarges);
    int k = -1;
    if (e->key() >= Qt::Key_1 && e->key() <= Qt::Key_5) k = e->key() - Qt::Key_1;
    else if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Up) k = group_->checkedId() - 1;
    else if (e->key() == Qt::Key_Right || e->key() == Qt::Key_Down) k = group_->checkedId() + 1;
    else {
        QWidget::keyPressEvent(e);
        return;
    }
    if (k >= 0 && k < n) Push[k]->click();
    e->accept();
}

void ResPlot::ShowProfilePlot() { PlotProfile(view_.ProfileDischarge); }

void ResPlot::PlotProfile(int i)
{
    if (!ValidDischarge(prj_, i)) return;
    // Drawing the same discharge again over itself changes nothing.
    if (!drawn_.contains(i)) drawn_.push_back(i);
    Picture1->update();
}

void ResPlot::ClearPlot()
{
    drawn_.clear();
    Picture1->update();
}

QImage ResPlot::plotImage() const { return Picture1->Render(); }

void ResPlot::ChooseGroup(int g)
{
    const int groups = res_.Xing.Present ? GroupCount(prj_) : 1;
    if (g < 1 || g > groups) return;
    view_.ProfileGroup = g;
    if (g > 1 && g - 2 < static_cast<int>(res_.GroupRows.size())) {
        groupPrj_ = GroupProject(prj_, g);
        groupRes_ = res_.GroupRows[static_cast<std::size_t>(g - 2)];
        groupRes_.Xing = res_.Xing;  // the road crest over the barrel
    }
    if (GroupChoice && GroupChoice->currentIndex() != g - 1) GroupChoice->setCurrentIndex(g - 1);
    Picture1->update();
}

void ResPlot::PushClick(int k)
{
    if (!ValidDischarge(prj_, k + 1)) return;
    QLabelCtl->setText(QStringLiteral("Q = ") + QtText(GeneralText(prj_.Discharge[k + 1])) + QStringLiteral(" cms"));
    ClearPlot();
    PlotProfile(k + 1);
    view_.ProfileDischarge = k + 1;
}

}  // namespace pm
