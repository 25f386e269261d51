// Entry points of the hydraulic engine: failures come back as status values.
#include <cmath>
#include <exception>
#include <string>

#include "engine.h"
#include "engine_api.h"
#include "messages.h"
#include "numbers.h"

namespace pm {

namespace {

EngineStatus Failed(const std::string& title, const std::string& message, int discharge)
{
    EngineStatus st;
    st.ok = false;
    st.title = title;
    st.message = message;
    st.discharge = discharge;
    return st;
}

// Guards the values that a run stores. An overflow or NaN can pass through floating-point code
// without an exception, so it is caught here, after the discharge has been computed.
bool AllFinite(const Engine& eng)
{
    const double scalars[] = {eng.HeadwaterElev, eng.Freeboard, eng.HeadLoss, eng.NormalDepth,
                              eng.CriticalDepth};
    for (double v : scalars)
        if (!std::isfinite(v)) return false;
    // The count bounds the indices read below, so it is tested first. A count of 0 also fails, so
    // a successful discharge has at least one station.
    if (eng.StationCount < 1 || eng.StationCount > MaxStations) return false;
    for (int k = 1; k <= eng.StationCount; ++k) {
        if (!std::isfinite(eng.StationX[k]) || !std::isfinite(eng.StationDepth[k]) ||
            !std::isfinite(eng.StationVelocity[k]))
            return false;
    }
    return true;
}

}  // namespace

EngineStatus ComputeTailwater(Project& prj)
{
    // The engine works on its own copy of the project, so writing into prj.TailwaterElev during
    // the run cannot change the inputs it is reading.
    Engine eng(prj);
    try {
        // Each entry is written as its discharge is treated, so earlier ones keep their values.
        eng.ComputeTailwater(prj.TailwaterElev);
    } catch (const std::exception&) {
        // CurrentQIndex still names the discharge under way when the exception left the loop. It
        // is 0 when the number of discharges was refused before the loop began.
        return Failed(CalculationErrorTitle, TailwaterErrorMessage, eng.CurrentQIndex);
    }
    return EngineStatus{};
}

namespace {

// Computes discharge i on eng; on failure the message is the reason alone.
EngineStatus RunOneDischarge(Engine& eng, int i)
{
    // CalcFailure derives from std::exception, so its handler has to come first. In the other
    // order its specific reason would be lost to the general arithmetic message.
    try {
        eng.CurrentQIndex = i;
        eng.ComputeDischarge();
    } catch (const CalcFailure& f) {
        return Failed(CalculationErrorTitle, f.what(), i);
    } catch (const std::exception&) {
        return Failed(CalculationErrorTitle, ArithmeticFaultReason, i);
    }
    if (!AllFinite(eng)) return Failed(CalculationErrorTitle, NotFiniteReason, i);
    return EngineStatus{};
}

}  // namespace

EngineStatus RunProject(const Project& prj, RunResults& res)
{
    // Both tests come before an engine exists: the count bounds the project's discharge rows, and
    // shape codes 1 to 5 are the ones SectionProperties can dispatch.
    if (prj.DischargeCount < 1 || prj.DischargeCount > MaxDischarges)
        return Failed(CalculationErrorTitle, NoDischargeMessage, 0);
    if (prj.ShapeCode < 1 || prj.ShapeCode > 5)
        return Failed(CalculationErrorTitle, UnknownShapeMessage, 0);

    // Results gather in a copy, so a failure at discharge 3 also discards rows 1 and 2 and leaves
    // the caller's res untouched.
    RunResults out = res;
    // One engine serves the whole loop and carries state from each discharge to the next, so the
    // discharges have to run in entry order.
    Engine eng(prj);
    for (int i = 1; i <= prj.DischargeCount; ++i) {
        EngineStatus st = RunOneDischarge(eng, i);
        if (!st.ok) {
            st.message = DischargeFailedLead + std::to_string(i) + ": " + st.message;
            return st;
        }
        eng.StoreDischargeResults(i, out);
    }
    // These values are taken once, from the engine as the last discharge left it. The position
    // loop copies all MaxStations slots, not just the StationCount in use.
    out.StationCount = eng.StationCount;
    for (int j = 1; j <= MaxStations; ++j) out.StationX[j] = eng.StationX[j];
    out.CulvertSlope = eng.CulvertSlope;
    res = out;
    return EngineStatus{};
}

EngineStatus RunSingleDischarge(const Project& prj, double Q, double tw, RunResults& res)
{
    if (prj.ShapeCode < 1 || prj.ShapeCode > 5)
        return Failed(CalculationErrorTitle, "The culvert shape is not known", 0);
    // The discharge and tailwater given replace row 1 of a private copy. Method 1 is the one that
    // derives tailwater from the downstream channel, so another is set to go with the given tw.
    Project one = prj;
    one.TailwaterMethod = 2;
    one.DischargeCount = 1;
    one.Discharge[1] = Q;
    one.TailwaterElev[1] = tw;
    Engine eng(one);
    const EngineStatus st = RunOneDischarge(eng, 1);
    if (!st.ok) return st;
    eng.StoreDischargeResults(1, res);
    return EngineStatus{};
}

std::string SectionTableTitle(const Project& prj, const UnitSystem& units)
{
    const std::string unit(units[Dim::Length].Caption);
    const double riseShown = ToShown(prj.CulvertRise, Dim::Length, units);
    const std::string rise = FixedText(riseShown, 3), span = FixedText(ToShown(prj.CulvertSpan, Dim::Length, units), 3);
    auto sized = [&](const char* kind) {
        return " XS Properties for " + rise + " " + unit + " high by " + span + " " + unit + " wide " + kind + " Culvert";
    };
    // Only round culverts use this text. In SI the number stands alone, while other unit systems
    // add the caption after it.
    const std::string diameter = units.Id == UnitSystemId::SI ? GeneralText(riseShown) : GeneralText(riseShown) + " " + unit;
    switch (prj.ShapeCode) {
    case 1: return " XS Properties for " + diameter + " Diameter Round Culvert";
    case 2: return sized("Elliptical");
    case 3: return sized("Arch");
    case 4: return sized("Box");
    default: return " XS Properties for User Defined Culvert";
    }
}

EngineStatus BuildSectionTable(const Project& prj, SectionTable& table)
{
    SectionTable out = table;
    try {
        Engine eng(prj);
        eng.BuildSectionTable(out);
    } catch (const std::exception&) {
        return Failed(InputErrorTitle, SectionTableErrorMessage, 0);
    }
    bool ok = out.XsTableCount >= 1 && out.XsTableCount <= MaxSectionRows;
    // Rows are touched only once the count is known to fit the table. The engine evaluates depth 0
    // at 0.0000001 m, where a box 2 m wide would still give a top width of 2 m, hence the zeroed
    // first row.
    if (ok) {
        // The first row reads zero in every column, whatever the shape gives at depth 0.
        out.XsTableDepth[1] = out.XsTableArea[1] = out.XsTablePerimeter[1] = out.XsTableTopWidth[1] = 0;
        for (int k = 1; k <= out.XsTableCount && ok; ++k) {
            // The quotient a / p is the hydraulic radius. A zero perimeter, as in row 1, skips
            // that test because 0 / 0 would be NaN and reject every table.
            const double a = out.XsTableArea[k], p = out.XsTablePerimeter[k];
            ok = std::isfinite(out.XsTableDepth[k]) && std::isfinite(a) && std::isfinite(p) &&
                 std::isfinite(out.XsTableTopWidth[k]) && (p == 0 || std::isfinite(a / p));
        }
    }
    if (!ok) return Failed(InputErrorTitle, SectionTableErrorMessage, 0);
    out.Title = SectionTableTitle(prj);
    table = out;
    return EngineStatus{};
}

}  // namespace pm
