#include "boundary_fields.h"

#include <cmath>
#include <optional>

#include "calculation.h"
#include "field_text.h"
#include "messages.h"
#include "numbers.h"

namespace pm {

namespace {

void Fail(Project& prj, std::string message)
{
    prj.InputErrorCount = 1;
    prj.InputErrorMessage = std::move(message);
}

// Converts one entry into its variable; on failure records the message, leaves the
// variable and names the entry in `failed`.
bool Convert(const char* field, const std::string& text, double& target, const char* message, Project& prj,
             FailedEntry& failed, Dim dim = Dim::Ratio, const UnitSystem& units = SiUnits)
{
    std::optional<double> v = ConvertNumber(text);
    if (!v) {
        failed = FailEntry(prj, message, field, text);
        return false;
    }
    target = EntryValue(*v, target, dim, units);
    return true;
}

// The tailwater head elevations show with three decimals.
constexpr int TailwaterDecimals = 3;
std::string TailwaterText(double si, const UnitSystem& units)
{
    return FixedText(ToShown(si, Dim::Elevation, units), TailwaterDecimals);
}

std::string RowField(const char* name, int row) { return name + std::to_string(row - 1); }

std::string RowMessage(const char* lead, int row)
{
    return lead + RowNumberText(row) + " is not a number";
}

constexpr const char* DischargeLead = "Entry for Discharge no. ";

}  // namespace

BoundaryFields FillBoundaryForm(const Project& prj, const UnitSystem& units)
{
    BoundaryFields f;  // Shaprect and Typenorm selected, every text empty
    f.Textbedel = EntryText(prj.ChannelBedElev, Dim::Elevation, units);
    f.Textslop = EntryText(prj.ChannelSlope);
    f.Textrough = EntryText(prj.ChannelManningN);
    for (int row = 1; row <= MaxDischarges; ++row) {
        if (prj.Discharge[row] != 0) {
            f.Textq[row - 1] = ShownText(prj.Discharge[row], Dim::Discharge, units);
            f.Texttw[row - 1] = TailwaterText(prj.TailwaterElev[row], units);
        }
    }
    switch (prj.ChannelShape) {
    case 1:
        f.Textbed = EntryText(prj.ChannelBedWidth, Dim::Length, units);
        break;
    case 2:
        f.Shaprect = false;
        f.Shaptrap = true;
        f.Textbed = EntryText(prj.ChannelBedWidth, Dim::Length, units);
        f.Textside = EntryText(prj.ChannelSideSlope);
        break;
    case 3:
        f.Shaprect = false;
        f.Shapuser = true;
        break;
    default:
        break;
    }
    if (prj.TailwaterMethod == 2) {
        f.Typenorm = false;
        f.Typehead = true;
    }
    return f;
}

TailwaterView ShowTailwaterFields(int method, const BoundaryFields& f)
{
    TailwaterView v;
    if (method == 2) {
        v.TexttwEnabled = true;
        return v;
    }
    v.Channel = true;
    if (f.Shaprect) {
        v.BedWidth = true;
    } else if (f.Shaptrap) {
        v.BedWidth = true;
        v.SideSlope = true;
    } else {
        v.EditUser = true;
    }
    return v;
}

FailedEntry ParseBoundaryCalculated(BoundaryFields& f, Project& prj, const UnitSystem& units)
{
    prj.InputErrorCount = 0;
    prj.InputErrorMessage.clear();
    const Array1<double, MaxDischarges> stored = prj.Discharge;
    prj.DischargeCount = 0;
    prj.Discharge.fill(0);
    FailedEntry failed;

    // Only a truly empty field ends the list; blanks are an entry that is not a number.
    for (int row = 1; row <= MaxDischarges; ++row) {
        const std::string& text = f.Textq[row - 1];
        if (text.empty()) break;
        std::optional<double> q = ConvertNumber(text);
        if (!q) return FailEntry(prj, RowMessage(DischargeLead, row), RowField("Textq", row), text);
        prj.Discharge[row] = EntryValue(*q, stored[row], Dim::Discharge, units);
        ++prj.DischargeCount;
    }

    if (!f.Shapuser) {
        prj.ChannelShape = 1;
        if (!Convert("Textbed", f.Textbed, prj.ChannelBedWidth, "Entry for Bed Width is not a number", prj, failed,
                     Dim::Length, units))
            return failed;
        if (f.Shaptrap) {
            prj.ChannelShape = 2;
            if (!Convert("Textside", f.Textside, prj.ChannelSideSlope, "Entry for Side Slope is not a number", prj,
                         failed))
                return failed;
        }
    } else {
        prj.ChannelShape = 3;
    }
    if (!Convert("Textslop", f.Textslop, prj.ChannelSlope, "Entry for Channel Slope is not a number", prj, failed) ||
        !Convert("Textrough", f.Textrough, prj.ChannelManningN, "Entry for Channel Roughness is not a number", prj,
                 failed) ||
        !Convert("Textbedel", f.Textbedel, prj.ChannelBedElev, "Entry for Bed Elevation is not a number", prj,
                 failed, Dim::Elevation, units))
        return failed;

    if (const CalcStatus st = CalculateTailwater(prj); !st.ok) {
        Fail(prj, st.cause.empty() ? std::string(TailwaterErrorMessage) : TailwaterErrorMessage + ("\n" + st.cause));
        return failed;
    }

    for (std::string& tw : f.Texttw) tw.clear();
    for (int row = 1; row <= prj.DischargeCount; ++row) {
        // A head that is not a finite number has no three-decimal form.
        if (!std::isfinite(prj.TailwaterElev[row])) {
            Fail(prj, "Error during writing TW Head values");
            return failed;
        }
        f.Texttw[row - 1] = TailwaterText(prj.TailwaterElev[row], units);
    }
    return failed;
}

FailedEntry ParseBoundarySpecified(const BoundaryFields& f, Project& prj, const UnitSystem& units)
{
    prj.InputErrorCount = 0;
    prj.InputErrorMessage.clear();
    const Array1<double, MaxDischarges> storedQ = prj.Discharge, storedTw = prj.TailwaterElev;
    prj.DischargeCount = 0;
    prj.Discharge.fill(0);
    prj.TailwaterElev.fill(0);

    for (int row = 1; row <= MaxDischarges; ++row) {
        const std::string& text = f.Textq[row - 1];
        if (IsBlankText(text)) break;
        std::optional<double> q = ConvertNumber(text);
        if (!q) return FailEntry(prj, RowMessage(DischargeLead, row), RowField("Textq", row), text);
        prj.Discharge[row] = EntryValue(*q, storedQ[row], Dim::Discharge, units);
        ++prj.DischargeCount;
    }
    for (int row = 1; row <= prj.DischargeCount; ++row) {
        const std::string& text = f.Texttw[row - 1];
        std::optional<double> tw = ConvertNumber(text);
        if (!tw)
            return FailEntry(prj, RowMessage("Entry for Tailwater Head El. no. ", row), RowField("Texttw", row), text);
        prj.TailwaterElev[row] = EntryValue(*tw, storedTw[row], Dim::Elevation, units, TailwaterDecimals);
    }
    return {};
}

FailedEntry AcceptBoundaryForm(BoundaryFields& f, Project& prj, const UnitSystem& units)
{
    if (f.Typenorm) {
        prj.TailwaterMethod = 1;
        return ParseBoundaryCalculated(f, prj, units);
    }
    prj.TailwaterMethod = 2;
    return ParseBoundarySpecified(f, prj, units);
}

}  // namespace pm
