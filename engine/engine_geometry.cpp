// Culvert cross-section: area, wetted perimeter, top width and centroid depth.
#include <bit>
#include <cmath>

#include "engine.h"
#include "engine_math.h"

namespace pm {

Engine::Engine(const Project& project) : prj(project)
{
    // Slots start with the bits of -1 because SectionProperties raises depths at or below 0 before
    // its lookup, so an empty slot cannot match.
    sectionMemo_.fill({std::bit_cast<std::uint64_t>(-1.0), 0, 0, 0});
}

void Engine::SectionProperties(double& depth)
{
    const double rise = prj.CulvertRise;
    // Clamping comes before the lookup, so all depths above the rise share one memo entry. It also
    // changes the caller's variable, which is why callers that need the original depth pass a
    // copy.
    if (depth > rise) depth = rise;
    if (depth <= 0) depth = LeastDepth;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(depth);
    // The top 8 bits of the wrapped product choose one of 256 slots. Two depths that fall on the
    // same slot replace each other, which costs a new evaluation but never gives a wrong result,
    // as the full bits are compared. Entries do not record the culvert, so its dimensions must
    // stay fixed for the engine's life.
    SectionMemo& memo = sectionMemo_[(bits * 0x9E3779B97F4A7C15ull) >> (64 - SectionMemoBits)];
    if (memo.depth == bits) {
        XsArea = memo.area;
        XsPerimeter = memo.perimeter;
        XsTopWidth = memo.topWidth;
        return;
    }
#ifdef PM_COUNT_SECTIONS
    ++SectionEvaluationCount();
#endif
    switch (prj.ShapeCode) {
    case 1: RoundSection(depth); break;
    case 2: EllipseSection(depth); break;
    case 3: ArchSection(depth); break;
    case 4: BoxSection(depth); break;
    case 5: UserSection(depth); break;
    default: throw CalcFailure("the culvert shape is not known");
    }
    // These checks stand before the memo is written, so outputs that make Fin throw are not
    // remembered.
    Fin(XsArea);
    Fin(XsPerimeter);
    Fin(XsTopWidth);
    memo = {bits, XsArea, XsPerimeter, XsTopWidth};
}

void Engine::RoundSection(double depth)
{
    const double rise = prj.CulvertRise;
    const double r = rise / 2;
    const double r2 = r * r;
    const double y = depth;
    // theta is half the angle that the wetted arc spans at the centre. With a rise of 2 and a
    // depth of 1 it is a quarter turn, giving a top width of 2, an area of about 1.571 and a
    // perimeter of about 3.14.
    double theta;
    // A depth at the crown counts as full: the top width there is a rounding artefact.
    if (std::abs(y - rise) < 0.001) {
        theta = Pi;
    } else {
        const double x = Div(r - y, r);
        theta = InverseCosine(x);
    }
    XsTopWidth = 2 * r * std::sin(theta);
    XsArea = theta * r2 - r2 * std::sin(theta) * std::cos(theta);
    XsPerimeter = 2 * theta * r;
}

// Four-centred section: bottom and top arcs of the top radius joined by two side arcs.
void Engine::EllipseSection(double depth)
{
    const double H = prj.CulvertRise;
    const double B = prj.CulvertSpan;
    const double R = prj.TopRadius;
    const double y = depth;
    const double R2 = R * R;

    if (!ellipseReady_) {
        EllipseConstants& c = ellipse_;
        // The side radius follows from the side arcs being tangent to the top and bottom arcs,
        // which needs a span other than 2R. For H = 2, B = 3 and R = 2 it is -3 / -4 = 0.75.
        c.r = Div((H * H + B * B) - 4 * H * R, 4 * B - 8 * R);
        c.r2 = c.r * c.r;
        // y1 and y2 are the heights where the arcs meet. The same example gives y1 = 1 - 0.75 * 1
        // / 1.25 = 0.4 and y2 = 1.6.
        c.y1 = H / 2 - Div(c.r * (R - H / 2), R - c.r);
        c.y2 = H - c.y1;
        c.alpha = InverseCosine(Div(R - c.y1, R));
        c.beta = Pi / 2 - c.alpha;
        c.Af = 2 * (c.alpha * R2 - (R - c.r) * (B / 2 - c.r) * std::cos(c.alpha) + c.beta * c.r2);
        c.Pf = 2 * (2 * c.alpha * R + 2 * c.beta * c.r);
        // Set last, so constants left half computed by an exception are not taken as ready.
        ellipseReady_ = true;
    }
    const double r = ellipse_.r;
    const double r2 = ellipse_.r2;
    const double y1 = ellipse_.y1;
    const double y2 = ellipse_.y2;
    const double Af = ellipse_.Af;
    const double Pf = ellipse_.Pf;

    if (y < y1) {
        // Within the bottom arc the flow area is a plain circular segment of radius R.
        const double phi = InverseCosine(Div(R - y, R));
        XsTopWidth = 2 * R * std::sin(phi);
        XsArea = phi * R2 - R2 * std::sin(phi) * std::cos(phi);
        XsPerimeter = 2 * phi * R;
    } else if (y < y2) {
        // Negative above mid-height.
        const double psi = InverseSine(Div(H / 2 - y, r));
        // Works outward from mid-height, where psi is 0 and the results are the full span, half
        // the area and half the perimeter.
        XsTopWidth = (B - 2 * r) + 2 * r * std::cos(psi);
        XsArea = Af / 2 - psi * r2 - r2 * std::sin(psi) * std::cos(psi) - (B - 2 * r) * (H / 2 - y);
        XsPerimeter = Pf / 2 - 2 * psi * r;
    } else if (std::abs(y - H) < 0.001) {
        XsTopWidth = 0;
        XsArea = Af;
        XsPerimeter = Pf;
    } else {
        // Here phi belongs to the dry cap above the water, so its segment and arc are taken off
        // the full section.
        const double phi = InverseCosine(Div((R - H) + y, R));
        XsTopWidth = 2 * R * std::sin(phi);
        XsArea = Af - phi * R2 + R2 * std::sin(phi) * std::cos(phi);
        XsPerimeter = Pf - 2 * phi * R;
    }
}

// Vertical walls below a semicircular roof of half the span.
void Engine::ArchSection(double depth)
{
    const double span = prj.CulvertSpan;
    const double r = span / 2;
    const double r2 = r * r;
    // Height of the vertical walls, which the roof radius leaves from the rise. A span of 2 and a
    // rise of 3 give walls of 2.
    const double hw = prj.CulvertRise - r;
    const double y = depth;
    if (y <= hw) {
        XsArea = y * span;
        XsPerimeter = span + 2 * y;
        XsTopWidth = span;
        return;
    }
    const double h = y - hw;
    const double s = Div(h, r);
    // theta is measured up from the springing line. In that arch a depth of 2.5 gives s = 0.5,
    // theta of about 0.524 and a top width of about 1.73. At the crown s reaches 1, and the fixed
    // angle keeps a ratio rounded above 1 out of the inverse sine.
    double theta;
    if (s < 1)
        theta = InverseSine(s);
    else
        theta = ArchPi / 2;
    XsPerimeter = span + 2 * hw + 2 * theta * r;
    XsArea = span * hw + theta * r2 + r2 * std::cos(theta) * std::sin(theta);
    XsTopWidth = 2 * r * std::cos(theta);
}

void Engine::BoxSection(double depth)
{
    // The exact comparison with the rise below works because SectionProperties sets larger depths
    // to the rise itself. With a span of 2 and a rise of 1 the perimeter goes from nearly 4 to 6
    // as the roof is touched.
    const double span = prj.CulvertSpan;
    const double y = depth;
    XsTopWidth = span;
    XsArea = y * span;
    XsPerimeter = span + 2 * y;
    // At the rise the roof is wetted too.
    if (y == prj.CulvertRise) XsPerimeter = XsPerimeter + span;
}

// Table of depth and top width, trapezoids between rows; the bottom width is wetted.
void Engine::UserSection(double depth)
{
    const auto& D = prj.UserDepth;
    const auto& W = prj.UserTopWidth;
    const double y = depth;
    double area = 0;
    double perimeter = W[1];
    // Full slices are summed up to the first row at or above y, then the slice between rows k - 1
    // and k is cut at y. A depth equal to D[k] takes that slice whole.
    int k = 2;
    while (!(D[k] >= y) && k < MaxTableRows) {
        const double d = D[k] - D[k - 1];
        const double dw = (W[k] - W[k - 1]) / 2;
        area = area + d * (W[k] + W[k - 1]) / 2;
        perimeter = perimeter + 2 * Sqrt(d * d + dw * dw);
        ++k;
    }
    XsTopWidth = W[k - 1] + Div(y - D[k - 1], D[k] - D[k - 1]) * (W[k] - W[k - 1]);
    const double d = y - D[k - 1];
    const double dw = (XsTopWidth - W[k - 1]) / 2;
    XsArea = area + d * (XsTopWidth + W[k - 1]) / 2;
    XsPerimeter = perimeter + 2 * Sqrt(d * d + dw * dw);
}

// Depth of the centroid of the flow area below the surface, by 20 horizontal strips.
// Leaves the section outputs at the depth given.
void Engine::CentroidDepth(double depth)
{
    const double y = depth;
    const double delta = y / 20;
    double sum = 0;
    // The upper edge of one strip is the lower edge of the next: each edge is evaluated once.
    double lower = 0 * delta;
    SectionProperties(lower);
    double T1 = XsTopWidth;
    for (int i = 1; i <= 20; ++i) {
        double upper = i * delta;
        SectionProperties(upper);
        const double T2 = XsTopWidth;
        // The bracket is the depth of the strip's middle below the surface. At y = 2 the strips
        // are 0.1 thick and the first has an arm of 1.95; a constant width gives a centroid depth
        // of 1.
        sum = sum + ((T1 + T2) / 2) * ((y + delta / 2) - i * delta) * delta;
        T1 = T2;
    }
    // The section outputs already stand at y when the last edge is y itself.
    if (!(20 * delta == y)) {
        // 20 * (y / 20) can differ from y in the last bit. The division below and the caller both
        // need the outputs at y itself.
        double at = y;
        SectionProperties(at);
    }
    XsCentroidDepth = Div(sum, XsArea);
}

void Engine::BuildSectionTable(SectionTable& table)
{
    const double rise = prj.CulvertRise;
    // The margins of 0.001 keep rises of 2, 4 and 6 in the finer step. Above them the step grows
    // with the rise: 7 gives floor(2.8) / 10 + 0.1 = 0.3.
    double step;
    if (rise < 2.001)
        step = 0.1;
    else if (rise < 4.001)
        step = 0.2;
    else if (rise < 6.001)
        step = 0.25;
    else
        step = std::floor(10 * rise / 25) / 10 + 0.1;
    Fin(step);

    int k = 1;
    for (;; ++k) {
        // Multiplying, instead of adding step each time, keeps rounding from building up down the
        // table.
        const double y = (k - 1) * step;
        if (y >= rise) break;
        // Stopping while one row is still free leaves room for the closing row at the rise.
        if (k >= MaxSectionRows) throw CalcFailure("the property table is too long");
        // The copy takes the clamping, so row 1 records depth 0.
        double d = y;
        SectionProperties(d);
        table.XsTableDepth[k] = y;
        table.XsTableArea[k] = XsArea;
        table.XsTablePerimeter[k] = XsPerimeter;
        table.XsTableTopWidth[k] = XsTopWidth;
    }
    // The closing row stands at the rise exactly, whatever the step, so a box counts its roof
    // here. A rise of 1 gives rows 0 to 0.9 and this one, 11 in all.
    double d = rise;
    SectionProperties(d);
    table.XsTableDepth[k] = Fin(rise);
    table.XsTableArea[k] = XsArea;
    table.XsTablePerimeter[k] = XsPerimeter;
    table.XsTableTopWidth[k] = XsTopWidth;
    table.XsTableCount = k;
}

}  // namespace pm

#ifdef PM_COUNT_SECTIONS
namespace pm {
unsigned long long& SectionEvaluationCount()
{
    // Each thread has its own count, so no locking is needed. Depths answered from the memo return
    // before the increment and are not counted.
    thread_local unsigned long long count = 0;
    return count;
}
}  // namespace pm
#endif
