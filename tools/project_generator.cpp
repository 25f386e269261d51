#include "project_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "inlet_catalogue.h"

namespace pm {

double SeededRandom::Real(double lo, double hi, int decimals)
{
    const double u = static_cast<double>(Next() >> 11) / 9007199254740992.0;
    const double scale = std::pow(10.0, decimals);
    return std::round((lo + (hi - lo) * u) * scale) / scale;
}

namespace {

double Round3(double v) { return std::round(v * 1000) / 1000; }

const char* const ShapeTags[] = {"", "round", "ellipse", "arch", "box", "user"};

// Full area and rise of the barrel, for choosing discharges of a sensible size.
struct Size {
    double area;
    double rise;
};

Size BarrelSize(const Project& p)
{
    switch (p.ShapeCode) {
    case 1: return {3.14159 * p.CulvertRise * p.CulvertRise / 4, p.CulvertRise};
    case 2:
    case 3: return {0.8 * p.CulvertRise * p.CulvertSpan, p.CulvertRise};
    case 4: return {p.CulvertRise * p.CulvertSpan, p.CulvertRise};
    default: {
        double a = 0;
        for (int k = 2; k <= p.UserPairCount; ++k)
            a += (p.UserDepth[k] - p.UserDepth[k - 1]) * (p.UserTopWidth[k] + p.UserTopWidth[k - 1]) / 2;
        return {a, p.UserDepth[p.UserPairCount]};
    }
    }
}

void SetShape(Project& p, int shape, SeededRandom& r)
{
    p.ShapeCode = shape;
    switch (shape) {
    case 1: p.CulvertRise = r.Real(0.3, 3.0, 2); break;
    case 2: {
        const double H = r.Real(0.6, 2.5, 2);
        if (r.Int(0, 3) > 0) {
            // Horizontal: span above rise, top radius past both half the span and the
            // radius that keeps the side radius positive.
            const double B = Round3(H * r.Real(1.15, 1.7));
            const double least = std::max(B / 2, (H * H + B * B) / (4 * H));
            p.CulvertRise = H;
            p.CulvertSpan = B;
            p.TopRadius = Round3(least * r.Real(1.01, 1.3) + 0.001);
        } else {
            // Vertical: span below rise, top radius below half the span.
            const double B = Round3(H * r.Real(0.6, 0.87));
            p.CulvertRise = H;
            p.CulvertSpan = B;
            p.TopRadius = Round3(B / 2 * r.Real(0.6, 0.95));
        }
        break;
    }
    case 3: {
        const double B = r.Real(1.0, 5.0, 2);
        p.CulvertSpan = B;
        p.CulvertRise = Round3(B / 2 + B * r.Real(0.1, 0.6));
        break;
    }
    case 4:
        p.CulvertSpan = r.Real(0.6, 4.0, 2);
        p.CulvertRise = r.Real(0.5, 3.0, 2);
        break;
    default: {
        // A closed section: widening from a flat bottom, then closing towards the roof.
        const int rows = r.Int(3, 12);
        const double rise = r.Real(0.6, 2.5, 2);
        const double width = r.Real(0.8, 3.5, 2);
        p.UserPairCount = rows;
        const bool closed = r.Int(0, 2) > 0;
        for (int k = 1; k <= rows; ++k) {
            const double t = (k - 1) / double(rows - 1);
            p.UserDepth[k] = Round3(rise * t);
            double w = width * (0.5 + 0.5 * std::sin(3.14159 * std::min(1.0, t * 1.3)));
            if (k == 1) w = width * r.Real(0.3, 0.8);
            if (k == rows && closed) w = 0;
            p.UserTopWidth[k] = Round3(std::max(w, closed && k == rows ? 0.0 : 0.05));
        }
        p.CulvertRise = p.UserDepth[rows];
        break;
    }
    }
}

void SetChannel(Project& p, int shape, SeededRandom& r)
{
    p.TailwaterMethod = 1;
    p.ChannelShape = shape;
    p.ChannelBedElev = Round3(p.DsInvertElev - r.Real(0, 0.4));
    p.ChannelSlope = r.Int(0, 1) ? r.Real(0.0005, 0.005, 4) : r.Real(0.005, 0.05, 4);
    p.ChannelManningN = r.Real(0.02, 0.08);
    switch (shape) {
    case 1: p.ChannelBedWidth = r.Real(1, 8, 2); break;
    case 2:
        p.ChannelBedWidth = r.Real(0.5, 6, 2);
        p.ChannelSideSlope = r.Int(0, 5) == 0 ? 0 : r.Real(0.5, 4, 2);
        break;
    default: {
        const int rows = r.Int(2, 10);
        p.ChannelUserPairCount = rows;
        double d = 0, w = r.Real(0.5, 4, 2);
        for (int k = 1; k <= rows; ++k) {
            p.ChannelUserDepth[k] = Round3(d);
            p.ChannelUserTopWidth[k] = Round3(w);
            d += r.Real(0.1, 0.8);
            w += r.Real(0, 3);
        }
        break;
    }
    }
}

// Barrel lengths: short, medium, long and lengths whose station rule gives 21 stations.
double Length(int kind, SeededRandom& r)
{
    switch (kind) {
    case 0: return r.Real(1.5, 8, 2);
    case 1: return r.Real(10, 60, 1);
    case 2: return r.Real(80, 400, 1);
    default: {
        const double twentyOne[] = {4.845, 48.45, 57.95, 484.5, 4.8, 75.9};
        return twentyOne[r.Int(0, 5)];
    }
    }
}

// Bed slopes: mild, steep, near the critical slope of a rectangle of the barrel's width.
double Slope(int kind, const Project& p, double q, SeededRandom& r)
{
    switch (kind) {
    case 0: return r.Real(0.0002, 0.004, 5);
    case 1: return r.Real(0.01, 0.1, 4);
    default: {
        const Size s = BarrelSize(p);
        const double b = std::max(0.1, s.area / s.rise);
        const double yc = std::cbrt(q * q / (b * b * 9.806));
        const double a = b * yc, rh = a / (b + 2 * yc), v = q / a;
        const double sc = p.ManningN * p.ManningN * v * v / std::pow(rh, 4.0 / 3.0);
        return std::max(0.0001, std::round(sc * r.Real(0.85, 1.15) * 1e5) / 1e5);
    }
    }
}

}  // namespace

Project ValidProject(int index, SeededRandom& r)
{
    Project p;
    const int shape = 1 + index % 5;
    const int slopeKind = (index / 5) % 3;
    const int lengthKind = (index / 15) % 4;
    SetShape(p, shape, r);
    p.CulvertLength = Length(lengthKind, r);
    p.ManningN = r.Int(0, 2) ? r.Real(0.011, 0.016) : r.Real(0.02, 0.035);
    p.EntranceLossCoeff = std::array<double, 6>{0, 0.02, 0.2, 0.5, 0.7, 1.0}[r.Int(0, 5)];
    p.ExitLossCoeff = r.Int(0, 3) ? 1.0 : r.Real(0, 1, 2);
    p.DsInvertElev = r.Real(20, 300, 2);

    const Size s = BarrelSize(p);
    const double qRef = s.area * std::sqrt(9.806 * s.rise);  // of the order of the inlet's capacity
    const int count = r.Int(1, 5);
    p.DischargeCount = count;
    double S = slopeKind == 2 ? 0 : Slope(slopeKind, p, 0, r);
    // Discharges about the barrel's capacity at normal depth, or about the inlet's capacity
    // where the slope is set to the critical slope of the middle one.
    const double rh = s.area / (2 * s.rise + 2 * s.area / s.rise);
    const double qCap = slopeKind == 2 ? qRef
                                       : s.area / p.ManningN * std::pow(rh, 2.0 / 3.0) * std::sqrt(S);
    const double hi = slopeKind == 2 ? 0.8 : 1.4;
    for (int i = 1; i <= count; ++i) p.Discharge[i] = std::max(0.001, Round3(qCap * r.Real(0.03, hi)));
    std::sort(&p.Discharge[1], &p.Discharge[1] + count);
    if (slopeKind == 2) S = Slope(slopeKind, p, p.Discharge[(count + 1) / 2], r);
    p.UsInvertElev = Round3(p.DsInvertElev + std::max(0.001, Round3(S * p.CulvertLength)));

    if (index % 2 == 0) {
        p.TailwaterMethod = 2;
        const int twKind = r.Int(0, 4);
        for (int i = 1; i <= count; ++i) {
            double above;
            switch (twKind) {
            case 0: above = -r.Real(0, 2); break;                            // below the outlet invert
            case 1: above = s.rise * r.Real(0, 0.6); break;                  // low
            case 2: above = s.rise * r.Real(0.6, 1.3); break;                // about the crown
            case 3: above = s.rise * r.Real(1.0, 2.5) * i / count; break;    // rising to submerged
            default: above = (p.UsInvertElev - p.DsInvertElev) + s.rise * r.Real(1.01, 2); break;  // over the inlet crown
            }
            p.TailwaterElev[i] = std::max(0.0, Round3(p.DsInvertElev + above));
        }
    } else {
        SetChannel(p, 1 + (index / 2) % 3, r);
    }
    p.ProjectDescription = std::string("Regression ") + std::to_string(index) + " " + ShapeTags[shape];
    return p;
}

const char* ShapeTag(int shapeCode) { return shapeCode >= 1 && shapeCode <= 5 ? ShapeTags[shapeCode] : ""; }

void AddCrossing(Project& p, int index, SeededRandom& r)
{
    const Size s = BarrelSize(p);
    Crossing& x = p.Xing;
    x.BarrelCount = 1 + index % 4;
    double largest = 0;
    for (int i = 1; i <= p.DischargeCount; ++i) {
        p.Discharge[i] = std::max(0.001, Round3(p.Discharge[i] * x.BarrelCount));
        largest = std::max(largest, p.Discharge[i]);
    }
    x.RoadKind = 1;
    x.CrestElev = Round3(p.UsInvertElev + s.rise * r.Real(1.05, 2.5));
    x.CrestLength = r.Real(10, 80, 1);
    x.CrestWidth = r.Real(6, 20, 1);
    x.RoadSurface = r.Int(1, 2);
    for (int k = 1; k <= CriterionCount; ++k) x.CriterionGiven[k] = 1;
    x.CriterionValue[CriterionHeadwater] = Round3(p.UsInvertElev + s.rise * r.Real(0.8, 2));
    x.CriterionValue[CriterionHwRise] = r.Real(0.8, 2, 2);
    x.CriterionValue[CriterionVelocity] = r.Real(1.5, 6, 2);
    x.CriterionValue[CriterionFreeboard] = r.Real(0, 0.6, 2);
    const char* const names[] = {"2-yr", "5-yr", "10-yr", "25-yr", "50-yr", "100-yr", "500-yr"};
    const double share[] = {0.3, 0.45, 0.6, 0.75, 0.9, 1.0, 1.3};
    x.FloodCount = 7;
    for (int i = 1; i <= x.FloodCount; ++i) {
        x.FloodName[i] = names[i - 1];
        x.FloodDischarge[i] = std::max(0.001, Round3(largest * share[i - 1] * r.Real(0.9, 1.1)));
    }
    p.Method = CalcMethod::Specified;
}

Project ComparisonProject(int index, SeededRandom& r)
{
    Project p = ValidProject(index, r);
    p.ProjectDescription = "Comparison " + std::to_string(index) + " " + ShapeTags[p.ShapeCode];
    auto power = [&r](int lo, int hi) { return std::pow(10.0, r.Int(lo, hi)); };
    switch (r.Int(0, 11)) {
    case 0: {  // discharges from a trickle to a flood far beyond the barrel
        const double f = power(-6, 6);
        for (int i = 1; i <= p.DischargeCount; ++i) p.Discharge[i] = p.Discharge[i] * f;
        break;
    }
    case 1:  // slopes from nearly flat to far steeper than a barrel is laid
        p.UsInvertElev = p.DsInvertElev + p.CulvertLength * power(-7, 2);
        break;
    case 2:  // barrels from a few centimetres to hundreds of kilometres
        p.CulvertLength = p.CulvertLength * power(-3, 3);
        break;
    case 3:  // tailwater far above or below the barrel
        if (p.TailwaterMethod == 2)
            for (int i = 1; i <= p.DischargeCount; ++i)
                p.TailwaterElev[i] = std::max(0.0, p.DsInvertElev + p.CulvertRise * r.Real(-50, 50, 3));
        break;
    case 4: {  // a barrel at the size limit, or a very small one, with its discharges
        const double f = r.Int(0, 1) ? 50 / p.CulvertRise : 0.01 / p.CulvertRise;
        p.CulvertRise *= f;
        p.CulvertSpan *= f;
        p.TopRadius *= f;
        for (int k = 1; k <= p.UserPairCount; ++k) {
            p.UserDepth[k] *= f;
            p.UserTopWidth[k] *= f;
        }
        for (int i = 1; i <= p.DischargeCount; ++i) p.Discharge[i] *= std::pow(f, 2.5);
        break;
    }
    case 5:  // a very wide box or arch-like user section
        if (p.ShapeCode == 4) p.CulvertSpan *= power(1, 4);
        break;
    default: break;
    }
    if (r.Int(0, 5) == 0) {
        std::vector<std::string_view> fits;
        for (const InletType& t : InletCatalogue())
            if (t.ShapeCode == p.ShapeCode) fits.push_back(t.Code);
        if (!fits.empty()) p.InletCode = std::string(fits[static_cast<std::size_t>(r.Int(0, static_cast<int>(fits.size()) - 1))]);
    }
    if (index % 3 == 0)
        AddCrossing(p, index / 3, r);
    else if (r.Int(0, 6) == 0)
        p.Method = CalcMethod::Refined;
    return p;
}

}  // namespace pm
