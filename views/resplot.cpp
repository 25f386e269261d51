#include "resplot.h"

#include <algorithm>

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include "numbers.h"
#include "pageheader.h"
#include "plotarea.h"
#include "twips.h"
#include "window_look.h"

namespace pm {

namespace {

QString Fixed(double v, int decimals) { return QtText(FixedText(v, decimals)); }

bool ValidDischarge(const Project& prj, int i)
{
    return i >= 1 && i <= std::min(prj.DischargeCount, MaxDischarges);
}

// Legend corner: in the right margin, at the opposite height from the tailwater.
int LegendTop(const ProfileAxes& a, double tw)
{
    if (tw > a.ProfZBot + (a.ProfZTop - a.ProfZBot) / 2) return a.ProfileY(a.ProfZBot) - 130;
    return a.ProfileY(a.ProfZTop);
}

struct Section {
    int X0, XL;
    double Ds, Us, D, HW, TW, yn, yc;
};

Section SectionOf(const Project& prj, const RunResults& res, const ProfileAxes& a, int i)
{
    return {a.ProfileX(0),
            a.ProfileX(prj.CulvertLength),
            prj.DsInvertElev,
            prj.UsInvertElev,
            prj.CulvertRise,
            res.ResHeadwaterElev[i],
            prj.TailwaterElev[i],
            res.ResNormalDepth[i],
            res.ResCriticalDepth[i]};
}

// Barrel outline, then the normal and critical depth lines with their legend samples.
void DrawBarrelAndDepthLines(Surface& s, const ProfileAxes& a, const Section& c, int left, int top, int yoff)
{
    auto Y = [&](double z) { return a.ProfileY(z) + yoff; };
    s.SetDrawWidth(4);
    s.Line(c.X0, Y(c.Ds), c.XL, Y(c.Us));
    s.Line(c.XL, Y(c.Us), c.XL, Y(c.Us + c.D));
    s.Line(c.XL, Y(c.Us + c.D), c.X0, Y(c.Ds + c.D));
    s.Line(c.X0, Y(c.Ds + c.D), c.X0, Y(c.Ds));

    s.SetDrawWidth(1);
    s.SetDrawStyle(DashStyle::Dash);
    s.Line(c.X0, Y(c.Ds + c.yn), c.XL, Y(c.Us + c.yn), DarkGreen);
    s.Line(left + 5, top + 40, left + 35, top + 40, DarkGreen);
    s.SetDrawStyle(DashStyle::Dot);
    s.Line(c.X0, Y(c.Ds + c.yc), c.XL, Y(c.Us + c.yc), DarkRed);
    s.Line(left + 5, top + 90, left + 35, top + 90, DarkRed);
    s.SetDrawStyle(DashStyle::Solid);
}

// Water surface through the stored stations, outlet first.
void DrawWaterSurface(Surface& s, const RunResults& res, const ProfileAxes& a, const Section& c, int i, int yoff,
                      const QColor& colour)
{
    const int n = std::min(SharedStationCount(res), StoredStationCount(res, i));
    auto point = [&](int j) {
        const double x = res.StationX[j];
        return QPointF(a.ProfileX(x), a.ProfileY(c.Ds + x * res.CulvertSlope + res.ResStationDepth(i, j)) + yoff);
    };
    for (int j = 2; j <= n; ++j) {
        const QPointF p = point(j - 1), q = point(j);
        s.Line(p.x(), p.y(), q.x(), q.y(), colour);
    }
}

}  // namespace

void DrawProfileGrid(Surface& s, const ProfileAxes& a)
{
    s.SetDrawWidth(1);
    s.SetDrawStyle(DashStyle::Solid);
    for (int k = 0; k <= 6; ++k) {
        const double z = a.ProfZBot + k * a.ProfZTick;
        const int y = a.ProfileY(z);
        s.Line(a.ProfileX(a.ProfXMax), y, a.ProfileX(0), y);
        s.TextAt(k == 0 ? 50 : 30, y - 10, Fixed(z, 2));
    }
    for (int k = 0; k <= 5; ++k) {
        const double x = k * a.ProfXTick;
        const int px = a.ProfileX(x);
        s.Line(px, a.ProfileY(a.ProfZBot), px, a.ProfileY(a.ProfZTop));
        s.TextAt(px - 10, 900, Fixed(x, 2));
    }
}

void PrintProfileGrid(Surface& s, const ProfileAxes& a, int yoff)
{
    s.SetFontName(QStringLiteral("Arial"));
    s.SetFontSize(8);
    s.SetFontBold(false);
    s.SetDrawWidth(1);
    s.SetDrawStyle(DashStyle::Solid);
    for (int k = 0; k <= 6; ++k) {
        const double z = a.ProfZBot + k * a.ProfZTick;
        const int y = a.ProfileY(z) + yoff;
        s.Line(a.ProfileX(a.ProfXMax), y, a.ProfileX(0), y);
        s.TextAt(100, y - 10, Fixed(z, 2));
    }
    for (int k = 0; k <= 5; ++k) {
        const double x = k * a.ProfXTick;
        const int px = a.ProfileX(x);
        s.Line(px, a.ProfileY(a.ProfZBot) + yoff, px, a.ProfileY(a.ProfZTop) + yoff);
        s.TextAt(px - 10, 860 + yoff, Fixed(x, 2));
    }
}

void PlotProfile(Surface& s, const Project& prj, const RunResults& res, int i)
{
    if (!ValidDischarge(prj, i)) return;
    const ProfileAxes a = ScaleProfileAxes(prj, res, i);
    const Section c = SectionOf(prj, res, a, i);
    const int left = 820;
    const int top = LegendTop(a, c.TW);
    auto Y = [&](double z) { return a.ProfileY(z); };

    DrawProfileGrid(s, a);
    DrawBarrelAndDepthLines(s, a, c, left, top, 0);

    s.Rect(left, top, left + 150, top + 130, Black);
    s.TextAt(left + 50, top + 20, QStringLiteral("Normal"));
    s.TextAt(left + 50, top + 70, QStringLiteral("Critical"));

    s.SetDrawWidth(3);
    s.Line(c.XL - 70, Y(c.HW), c.XL - 10, Y(c.HW), DarkBlue);
    s.TextAt(c.XL - 90, Y(c.HW) - 45, Fixed(c.HW, 3));
    s.Line(810, Y(c.TW), 870, Y(c.TW), DarkBlue);
    s.TextAt(810, Y(c.TW) - 45, Fixed(c.TW, 3));

    DrawWaterSurface(s, res, a, c, i, 0, DarkBlue);

    s.TextAt(50, 30, QStringLiteral("Flow Description : ") + QtText(res.ResFlowDescription[i]));
}

void PrintProfile(Surface& s, const Project& prj, const RunResults& res, int i, int yoff, const QDate& today)
{
    if (!ValidDischarge(prj, i)) return;
    const ProfileAxes a = ScaleProfileAxes(prj, res, i);
    const Section c = SectionOf(prj, res, a, i);
    const int left = 820;
    const int top = LegendTop(a, c.TW) + yoff;
    auto Y = [&](double z) { return a.ProfileY(z) + yoff; };

    s.SetForeColor(Black);
    PrintProfileGrid(s, a, yoff);
    DrawBarrelAndDepthLines(s, a, c, left, top, yoff);

    s.SetDrawWidth(2);
    s.SetDrawStyle(DashStyle::Solid);
    s.SetFontName(QStringLiteral("Arial"));
    s.SetFontSize(8);
    s.SetFontBold(true);
    s.Rect(left, top, left + 130, top + 130);
    const QString normal = QStringLiteral("Normal"), critical = QStringLiteral("Critical");
    s.TextAt(left + 50, top + 40 - s.TextHeight(normal) / 2, normal);
    s.TextAt(left + 50, top + 90 - s.TextHeight(critical) / 2, critical);

    s.SetDrawWidth(3);
    const QString hw = Fixed(c.HW, 3);
    const double hwW = s.TextWidth(hw), hwH = s.TextHeight(hw);
    s.Line(c.XL - 10 - hwW, Y(c.HW), c.XL - 10, Y(c.HW), Black);
    s.TextAt(c.XL - 10 - hwW, Y(c.HW) - 10 - hwH, hw);
    const QString tw = Fixed(c.TW, 3);
    const double twW = s.TextWidth(tw), twH = s.TextHeight(tw);
    s.Line(810, Y(c.TW), 810 + twW, Y(c.TW), Black);
    s.TextAt(810, Y(c.TW) - 10 - twH, tw);

    DrawWaterSurface(s, res, a, c, i, yoff, Black);

    s.TextAt(100, 125 + yoff,
             QStringLiteral("Flow Description for Q = ") + Fixed(prj.Discharge[i], 1) + QStringLiteral(" (cms) : ") +
                 QtText(res.ResFlowDescription[i]));

    if (yoff == 0) {
        PrintPageHeader(s, prj, 75, today);
    } else if (yoff == 1000) {
        s.SetDrawWidth(4);
        s.Line(50, 1000, 950, 1000, Black);
    }
}

// ---- the window

ResPlot::ResPlot(Project& prj, const RunResults& res, QWidget* parent) : QWidget(parent), prj_(prj), res_(res)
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
        for (int i : drawn_) pm::PlotProfile(s, prj_, res_, i);
    });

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
    PlotProfile(prj_.ProfileDischarge);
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

void ResPlot::ShowProfilePlot() { PlotProfile(prj_.ProfileDischarge); }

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

void ResPlot::PushClick(int k)
{
    if (!ValidDischarge(prj_, k + 1)) return;
    QLabelCtl->setText(QStringLiteral("Q = ") + QtText(GeneralText(prj_.Discharge[k + 1])) + QStringLiteral(" cms"));
    ClearPlot();
    PlotProfile(k + 1);
    prj_.ProfileDischarge = k + 1;
}

}  // namespace pm
