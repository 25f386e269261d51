// How the headwater follows the discharge, and where the default method's warnings fire.
// Not a timing benchmark and not run by the tests.
//
//   bench_control sweep [points]           each barrel of a table, 30 and 200 m long, at four slopes and three
//                                          tailwater levels, `points` discharges each (300):
//                                          falls of the headwater as the discharge rises,
//                                          jumps (steps that stay when the interval is halved
//                                          thirty times), and discharges below the barrel's own
//                                          inlet-control headwater while the tailwater is below
//                                          the inlet crown; both methods; a sweep is listed
//                                          when it has any of them
//   bench_control random [sweeps] [points] [seed]  the same counts over sweeps of random barrels
//                                          (200 sweeps of 200 discharges, seed 7) at random
//                                          tailwaters, refined method; every sweep with one listed
//                                          (and written as a project file into the folder
//                                          PM_CONTROL_DUMP names, when set)
//   bench_control warnings [projects] [seed]  a random set of projects (800, seed 18), half of
//                                          them with an inlet type: the share of discharges
//                                          more than 5 % of headwater depth below the refined
//                                          headwater that carry a warning, and the share of
//                                          warned discharges within 2 % of it; and of the
//                                          discharges with an inlet type under a tailwater below
//                                          the inlet crown, how many headwaters of each method are
//                                          below the HDS-5 inlet-control headwater
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine.h"
#include "engine_api.h"
#include "inlet_catalogue.h"
#include "project_file.h"
#include "random_projects.h"
#include "refined_engine.h"
#include "results.h"
#include "validation.h"

namespace {

using pm::Project;

struct BarrelCase {
    const char* name;
    int shape;
    double rise, span, topRadius;
    const char* inlet;
};

const BarrelCase Barrels[] = {
    {"round 1.2, RC-SQ-HW", 1, 1.2, 0, 0, "RC-SQ-HW"},
    {"round 1.2, rating", 1, 1.2, 0, 0, ""},
    {"ellipse 1.0 x 1.5, EL-GR-HW", 2, 1.0, 1.5, 1.0, "EL-GR-HW"},
    {"arch 1.6 x 2.0, AR-CM-HW", 3, 1.6, 2.0, 0, "AR-CM-HW"},
    {"box 1.5 x 2, BOX-WW90-15", 4, 1.5, 2.0, 0, "BOX-WW90-15"},
    {"box 1.5 x 2, rating", 4, 1.5, 2.0, 0, ""},
    {"user 1.3, rating", 5, 1.3, 0, 0, ""},
};

Project SweepProject(const BarrelCase& b, double slope, double length)
{
    Project p;
    p.ShapeCode = b.shape;
    p.ShapeName = pm::ShapeNameOf(b.shape);
    p.CulvertRise = b.rise;
    p.CulvertSpan = b.span;
    p.TopRadius = b.topRadius;
    if (b.shape == 5) {
        const double rows[][2] = {{0, 1.0}, {0.4, 1.8}, {0.9, 1.6}, {1.3, 0}};
        p.UserPairCount = 4;
        for (int k = 1; k <= 4; ++k) {
            p.UserDepth[k] = rows[k - 1][0];
            p.UserTopWidth[k] = rows[k - 1][1];
        }
    }
    p.ManningN = 0.013;
    p.CulvertLength = length;
    p.DsInvertElev = 100;
    p.UsInvertElev = 100 + slope * length;
    p.EntranceLossCoeff = 0.5;
    p.ExitLossCoeff = 1.0;
    p.TailwaterMethod = 2;
    p.DischargeCount = 1;
    p.InletCode = b.inlet;
    return p;
}

struct Point {
    bool ok = false;
    double hw = 0, inlet = 0;  // headwater, inlet-control headwater (elevations, m)
};

Point RefinedAt(const Project& base, double Q, double tw)
{
    Project p = base;
    p.Discharge[1] = Q;
    p.TailwaterElev[1] = tw;
    Point pt;
    try {
        pm::RefinedEngine eng(p);
        eng.ComputeDischarge(1);
        pt.hw = eng.HeadwaterElev;
        pt.inlet = eng.InletControlHead(Q) + p.UsInvertElev;
        pt.ok = std::isfinite(pt.hw);
    } catch (const std::exception&) {
    }
    return pt;
}

Point SpecifiedAt(const Project& base, double Q, double tw)
{
    Project p = base;
    p.Discharge[1] = Q;
    p.TailwaterElev[1] = tw;
    Point pt;
    try {
        pm::Engine eng(p);
        eng.CurrentQIndex = 1;
        eng.ComputeDischarge();
        pt.hw = eng.HeadwaterElev;
        pt.ok = std::isfinite(pt.hw);
    } catch (const std::exception&) {
    }
    return pt;
}

struct SweepFigures {
    int falls = 0, jumps = 0, belowInlet = 0, failed = 0;
    double worstFall = 0, worstJump = 0, worstBelow = 0;  // m; below: share of headwater depth
    double fallAt = 0, jumpAt = 0;
};

// A step from Q0 to Q1 that keeps a size of more than `least` when the interval is halved
// thirty times, always keeping the half with the larger change: its size, else 0.
double JumpSize(const std::function<Point(double)>& at, double Q0, double Q1, double h0, double h1, double least)
{
    for (int pass = 0; pass < 30; ++pass) {
        const double Qm = 0.5 * (Q0 + Q1);
        const Point m = at(Qm);
        if (!m.ok) return 0;
        if (std::abs(m.hw - h0) >= std::abs(h1 - m.hw)) {
            Q1 = Qm;
            h1 = m.hw;
        } else {
            Q0 = Qm;
            h0 = m.hw;
        }
    }
    return std::abs(h1 - h0) > least ? h1 - h0 : 0;
}

SweepFigures Sweep(const Project& p, double tw, int points, bool refined)
{
    const double D = p.CulvertRise;
    const pm::RefinedEngine geometry(p);
    const double A = geometry.SectionAt(D).area;
    // X = 1.811 Q / (A D^0.5) of the inlet equations from 0.05 to 12, equal ratios apart.
    auto dischargeAt = [&](int k) { return 0.05 * std::pow(12 / 0.05, double(k) / (points - 1)) * A * std::sqrt(D) / 1.811; };
    std::function<Point(double)> at = [&](double Q) { return refined ? RefinedAt(p, Q, tw) : SpecifiedAt(p, Q, tw); };
    std::vector<double> Q(points);
    std::vector<Point> pt(points);
    for (int k = 0; k < points; ++k) {
        Q[k] = dischargeAt(k);
        pt[k] = at(Q[k]);
    }
    SweepFigures f;
    const bool tailwaterBelowCrown = tw < p.UsInvertElev + D;
    for (int k = 0; k < points; ++k) {
        if (!pt[k].ok) {
            ++f.failed;
            continue;
        }
        if (refined && tailwaterBelowCrown && pt[k].hw < pt[k].inlet - 1e-9) {
            ++f.belowInlet;
            f.worstBelow = std::max(f.worstBelow, (pt[k].inlet - pt[k].hw) / (pt[k].inlet - p.UsInvertElev));
        }
        if (k == 0 || !pt[k - 1].ok) continue;
        const double step = pt[k].hw - pt[k - 1].hw;
        if (step < -1e-7) {
            ++f.falls;
            if (-step > f.worstFall) {
                f.worstFall = -step;
                f.fallAt = Q[k - 1];
            }
        }
        // A step far larger than both its neighbours is examined for a jump.
        const double before = k >= 2 && pt[k - 2].ok ? std::abs(pt[k - 1].hw - pt[k - 2].hw) : 0;
        const double after = k + 1 < points && pt[k + 1].ok ? std::abs(pt[k + 1].hw - pt[k].hw) : 0;
        if (std::abs(step) > 2 * std::max(before, after) + 1e-6) {
            const double size = JumpSize(at, Q[k - 1], Q[k], pt[k - 1].hw, pt[k].hw, 1e-3 * D);
            if (size != 0) {
                ++f.jumps;
                if (std::abs(size) > std::abs(f.worstJump)) {
                    f.worstJump = size;
                    f.jumpAt = Q[k - 1];
                }
            }
        }
    }
    return f;
}

int SweepCommand(int points)
{
    const double slopes[] = {0.002, 0.005, 0.01, 0.03};
    const char* slopeNames[] = {"mild 0.002", "near-critical 0.005", "steep 0.01", "steep 0.03"};
    for (int m = 1; m >= 0; --m) {
        const bool refined = m == 1;
        std::printf("%s method, %d discharges per sweep\n", refined ? "Refined" : "Specified", points);
        std::printf("  %-28s %5s %-20s %-15s %5s %9s %9s %5s %9s %9s %6s %9s %4s\n", "barrel", "L", "slope", "tailwater",
                    "falls", "worst m", "at Q", "jumps", "worst m", "at Q", "below", "worst", "fail");
        int sweeps = 0, withFall = 0, withJump = 0, withBelow = 0, falls = 0, jumps = 0, below = 0;
        double worstFall = 0, worstJump = 0, worstBelow = 0;
        for (const BarrelCase& b : Barrels) {
            for (int s = 0; s < 8; ++s) {
                const double length = s < 4 ? 30 : 200;
                const Project p = SweepProject(b, slopes[s % 4], length);
                const double D = p.CulvertRise;
                const double tws[] = {p.DsInvertElev - 0.3, p.DsInvertElev + 0.5 * D, p.UsInvertElev + 1.3 * D};
                const char* twNames[] = {"below outlet", "in the barrel", "above inlet"};
                for (int t = 0; t < 3; ++t) {
                    const SweepFigures f = Sweep(p, tws[t], points, refined);
                    ++sweeps;
                    withFall += f.falls > 0;
                    withJump += f.jumps > 0;
                    withBelow += f.belowInlet > 0;
                    falls += f.falls;
                    jumps += f.jumps;
                    below += f.belowInlet;
                    worstFall = std::max(worstFall, f.worstFall);
                    worstJump = std::max(worstJump, std::abs(f.worstJump));
                    worstBelow = std::max(worstBelow, f.worstBelow);
                    if (f.falls + f.jumps + f.belowInlet + f.failed == 0) continue;
                    std::printf("  %-28s %5.0f %-20s %-15s %5d %9.4f %9.3f %5d %9.4f %9.3f %6d %8.1f%% %4d\n",
                                b.name, length, slopeNames[s % 4], twNames[t], f.falls, f.worstFall, f.fallAt, f.jumps, f.worstJump,
                                f.jumpAt, f.belowInlet, 100 * f.worstBelow, f.failed);
                }
            }
        }
        std::printf("  %d sweeps: %d with a fall (%d falls, largest %.4f m), %d with a jump (%d jumps, largest "
                    "%.4f m), %d below inlet control (%d discharges, worst %.1f %% of headwater depth)\n\n",
                    sweeps, withFall, falls, worstFall, withJump, jumps, worstJump, withBelow, below,
                    100 * worstBelow);
    }
    return 0;
}

// A user-defined section whose width grows and then shrinks, without a neck or a bulge:
// one critical depth for every discharge.
bool UnimodalSection(const Project& p)
{
    if (p.ShapeCode != 5) return true;
    int k = 2;
    while (k <= p.UserPairCount && p.UserTopWidth[k] >= p.UserTopWidth[k - 1]) ++k;
    while (k <= p.UserPairCount && p.UserTopWidth[k] <= p.UserTopWidth[k - 1]) ++k;
    return k > p.UserPairCount;
}

// Sweeps of random barrels (those of RandomCulvert, half with an inlet type) at a random
// tailwater, by the refined method: the same counts as `sweep`, the worst cases listed.
int RandomSweepCommand(int count, int points, unsigned long long seed)
{
    pmbench::Draw d(seed);
    int sweeps = 0, withFall = 0, withJump = 0, withBelow = 0, failed = 0, necked = 0, neckedFlagged = 0;
    double worstFall = 0, worstJump = 0, worstBelow = 0;
    while (sweeps < count) {
        Project p = pmbench::RandomCulvert(d);
        if (p.ShapeCode <= 4 && d.U() < 0.5) {
            std::vector<const pm::InletType*> fits;
            for (const pm::InletType& t : pm::InletCatalogue())
                if (t.ShapeCode == p.ShapeCode) fits.push_back(&t);
            p.InletCode = fits[d.Pick(static_cast<int>(fits.size()))]->Code;
        }
        p.TailwaterMethod = 2;
        p.DischargeCount = 1;
        p.Discharge[1] = 1;
        const double D = p.CulvertRise;
        const double tw = p.DsInvertElev + D * d.In(-0.3, 1.3) + (d.U() < 0.2 ? p.UsInvertElev - p.DsInvertElev : 0);
        p.TailwaterElev[1] = tw;
        pm::ValidateProject(p);
        if (p.InputErrorCount != 0) continue;
        ++sweeps;
        const SweepFigures f = Sweep(p, tw, points, true);
        const bool flagged = f.falls + f.jumps + f.belowInlet + f.failed > 0;
        if (!UnimodalSection(p)) {
            // Counted apart: such a section has several critical depths, and the lowest can jump.
            ++necked;
            neckedFlagged += flagged;
            if (flagged)
                std::printf("  sweep %d: user section with a neck or a bulge: %d falls (%.4f m), %d jumps (%.4f m), "
                            "%d below, %d failed\n",
                            sweeps, f.falls, f.worstFall, f.jumps, f.worstJump, f.belowInlet, f.failed);
            continue;
        }
        withFall += f.falls > 0;
        withJump += f.jumps > 0;
        withBelow += f.belowInlet > 0;
        failed += f.failed;
        worstFall = std::max(worstFall, f.worstFall);
        worstJump = std::max(worstJump, std::abs(f.worstJump));
        worstBelow = std::max(worstBelow, f.worstBelow);
        if (f.falls + f.jumps + f.belowInlet + f.failed > 0 && std::getenv("PM_CONTROL_DUMP")) {
            // The sweep's project at its worst discharge, to look into.
            Project out = p;
            out.Discharge[1] = f.jumps ? f.jumpAt : f.fallAt;
            pm::SaveProjectFile(out, std::string(std::getenv("PM_CONTROL_DUMP")) + "/sweep-" + std::to_string(sweeps) + ".csv");
        }
        if (f.falls + f.jumps + f.belowInlet + f.failed > 0)
            std::printf("  sweep %d: shape %d rise %.3f L %.1f S %.5f n %.4f Ke %.1f Kx %.2f inlet '%s' tw %+.3f: "
                        "%d falls (%.4f m at Q %.4g), %d jumps (%.4f m at Q %.4g), %d below (%.1f %%), %d failed\n",
                        sweeps, p.ShapeCode, D, p.CulvertLength, (p.UsInvertElev - p.DsInvertElev) / p.CulvertLength,
                        p.ManningN, p.EntranceLossCoeff, p.ExitLossCoeff, p.InletCode.c_str(), tw - p.DsInvertElev,
                        f.falls, f.worstFall, f.fallAt, f.jumps, f.worstJump, f.jumpAt, f.belowInlet,
                        100 * f.worstBelow, f.failed);
    }
    std::printf("%d random sweeps (seed %llu), %d discharges each; %d user sections with a neck or a bulge, %d of "
                "them with a fall, jump, shortfall or failure, not counted below\n",
                sweeps, seed, points, necked, neckedFlagged);
    std::printf("%d random sweeps (seed %llu), %d discharges each: %d with a fall (largest %.4f m), %d with a jump "
                "(largest %.4f m), %d below inlet control (worst %.1f %%), %d discharges failed\n",
                sweeps - necked, seed, points, withFall, worstFall, withJump, worstJump, withBelow, 100 * worstBelow, failed);
    return 0;
}

// The random set of the warnings: the projects of RandomCulvert, and for half of those whose
// shape has inlet types, one of them.
int WarningsCommand(int count, unsigned long long seed)
{
    pmbench::Draw d(seed);
    int failedSpecified = 0, failedRef = 0;
    int projects = 0, discharges = 0, low = 0, lowWarned = 0, warned = 0, warnedClose = 0, close = 0,
        closeWarned = 0, between = 0, betweenWarned = 0, failed = 0;
    int perBit[7] = {}, perBitLow[7] = {};
    double worstMissed = 0;
    // Discharges of the projects with an inlet type, under a tailwater below the inlet crown:
    // how many of each method's headwaters are more than 5 % of the inlet-control headwater
    // depth below it, and the worst.
    int inletChecked = 0, belowInlet[2] = {}, anyBelowInlet[2] = {};
    double worstBelowInlet[2] = {};
    std::vector<std::string> missed;
    while (projects < count) {
        Project p = pmbench::RandomCulvert(d);
        if (p.ShapeCode <= 4 && d.U() < 0.5) {
            std::vector<const pm::InletType*> fits;
            for (const pm::InletType& t : pm::InletCatalogue())
                if (t.ShapeCode == p.ShapeCode) fits.push_back(&t);
            p.InletCode = fits[d.Pick(static_cast<int>(fits.size()))]->Code;
        }
        pm::ValidateProject(p);
        if (p.InputErrorCount != 0) continue;
        if (p.TailwaterMethod == 1 && !pm::ComputeTailwater(p).ok) continue;
        ++projects;
        pm::RunResults specified, ref;
        const bool okSpecified = pm::RunProject(p, specified).ok;
        const bool okRef = pm::RunProjectRefined(p, ref).ok;
        if (!okSpecified || !okRef) {
            failed += p.DischargeCount;
            failedSpecified += !okSpecified;
            failedRef += !okRef;
            continue;
        }
        for (int i = 1; i <= p.DischargeCount; ++i) {
            ++discharges;
            if (!p.InletCode.empty() && p.TailwaterElev[i] < p.UsInvertElev + p.CulvertRise) {
                ++inletChecked;
                pm::RefinedEngine eng(p);
                eng.ComputeDischarge(i);  // sets the barrel slope of the equations' slope term
                const double hi = eng.InletControlHead(p.Discharge[i]);
                const double h[2] = {specified.ResHeadwaterElev[i] - p.UsInvertElev, ref.ResHeadwaterElev[i] - p.UsInvertElev};
                for (int m = 0; m < 2; ++m) {
                    const double below = (hi - h[m]) / hi;
                    anyBelowInlet[m] += below > 1e-9;
                    belowInlet[m] += below > 0.05;
                    worstBelowInlet[m] = std::max(worstBelowInlet[m], below);
                }
            }
            const double hs = specified.ResHeadwaterElev[i] - p.UsInvertElev;
            const double hr = ref.ResHeadwaterElev[i] - p.UsInvertElev;
            const double shortfall = (hr - hs) / std::abs(hr);
            const bool w = specified.ResWarnings[i] != 0;
            warned += w;
            if (w && std::getenv("PM_CONTROL_DUMP")) {
                Project out = p;
                out.TailwaterMethod = 2;
                out.DischargeCount = 1;
                out.Discharge[1] = p.Discharge[i];
                out.TailwaterElev[1] = p.TailwaterElev[i];
                pm::SaveProjectFile(out, std::string(std::getenv("PM_CONTROL_DUMP")) + "/warned-" +
                                             std::to_string(specified.ResWarnings[i]) + "-" + std::to_string(warned) + ".csv");
            }
            for (int b = 0; b < 7; ++b)
                if (specified.ResWarnings[i] & (1 << b)) {
                    ++perBit[b];
                    perBitLow[b] += shortfall > 0.05;
                }
            if (shortfall > 0.05) {
                ++low;
                lowWarned += w;
                if (!w) {
                    worstMissed = std::max(worstMissed, shortfall);
                    if (std::getenv("PM_CONTROL_DUMP")) {
                        Project out = p;
                        out.TailwaterMethod = 2;
                        out.DischargeCount = 1;
                        out.Discharge[1] = p.Discharge[i];
                        out.TailwaterElev[1] = p.TailwaterElev[i];
                        pm::SaveProjectFile(out, std::string(std::getenv("PM_CONTROL_DUMP")) + "/missed-" +
                                                     std::to_string(missed.size() + 1) + ".csv");
                    }
                    char line[200];
                    std::snprintf(line, sizeof line, "shape %d %-12s Q %.4g %-28s refined %-30s %.1f %%",
                                  p.ShapeCode, p.InletCode.c_str(), p.Discharge[i], specified.ResFlowDescription[i].c_str(),
                                  ref.ResFlowDescription[i].c_str(), 100 * shortfall);
                    missed.push_back(line);
                }
            } else if (shortfall <= 0.02) {
                ++close;
                closeWarned += w;
                warnedClose += w;
            } else {
                ++between;
                betweenWarned += w;
            }
        }
    }
    std::printf("%d projects (seed %llu), %d discharges compared; %d discharges in runs that failed (%d projects by "
                "the specified method, %d by the refined)\n",
                projects, seed, discharges, failed, failedSpecified, failedRef);
    std::printf("  more than 5 %% below the refined headwater: %d, warned %d (%.1f %%)\n", low, lowWarned,
                low ? 100.0 * lowWarned / low : 100.0);
    std::printf("  within 2 %% of it (or above): %d, warned %d\n", close, closeWarned);
    std::printf("  between 2 and 5 %% below: %d, warned %d\n", between, betweenWarned);
    std::printf("  warned: %d, of them within 2 %%: %d (%.1f %%)\n", warned, warnedClose,
                warned ? 100.0 * warnedClose / warned : 0.0);
    for (int b = 0; b < 7; ++b)
        std::printf("  warning bit %d: %d discharges, %d of them more than 5 %% low\n", 1 << b, perBit[b],
                    perBitLow[b]);
    std::printf("  largest shortfall without a warning: %.1f %%\n", 100 * worstMissed);
    std::printf("  with an inlet type, tailwater below the inlet crown: %d discharges\n", inletChecked);
    for (int m = 0; m < 2; ++m)
        std::printf("    %s method: %d below the HDS-5 inlet-control headwater, %d by more than 5 %% of its depth, worst "
                    "%.1f %%\n",
                    m ? "refined" : "specified", anyBelowInlet[m], belowInlet[m], 100 * worstBelowInlet[m]);
    for (size_t k = 0; k < missed.size() && k < 40; ++k) std::printf("    missed: %s\n", missed[k].c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "sweep";
    if (command == "sweep") return SweepCommand(argc > 2 ? std::max(3, std::atoi(argv[2])) : 300);
    if (command == "random")
        return RandomSweepCommand(argc > 2 ? std::atoi(argv[2]) : 200, argc > 3 ? std::max(3, std::atoi(argv[3])) : 200,
                                  argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 7);
    if (command == "warnings")
        return WarningsCommand(argc > 2 ? std::atoi(argv[2]) : 800, argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 18);
    std::fprintf(stderr, "usage: bench_control sweep [points] | random [sweeps] [points] [seed] | warnings [projects] [seed]\n");
    return 1;
}
