#pragma once

#include <string>

#include "field_text.h"
#include "project.h"

namespace pm {

// The texts of the Curve Range dialog: the first and last discharge and the number of points.
struct CurveRangeFields {
    std::string TextFrom, TextTo, TextPoints;
    bool operator==(const CurveRangeFields&) const = default;
};

// The fields for the range the curve is drawn over now, its discharges in units.
CurveRangeFields FillCurveRangeForm(const CurveRange& shown, const UnitSystem& units = SiUnits);

// OK: reads the three entries into prj.Curve, which the project then keeps. An entry that
// is not a number ("Entry for First Discharge is not a number"; the points a whole number)
// or a range the curve cannot take (the message of the calculation) stops it with
// InputErrorCount 1 and leaves prj.Curve as it was; returns the entry to put right. The
// discharges are typed in units (and kept in SI); a limit of the message is named in them.
FailedEntry AcceptCurveRangeForm(const CurveRangeFields& f, Project& prj, const UnitSystem& units = SiUnits);

}  // namespace pm
