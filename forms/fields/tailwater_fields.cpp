#include "tailwater_fields.h"

#include <algorithm>

namespace pm {

namespace {

std::string Row(const char* name, int row) { return name + std::string(" no.") + RowNumberText(row); }
std::string Box(const char* name, int index) { return name + std::to_string(index); }

}  // namespace

TailwaterFields FillTailwaterForm(const Project& prj, const UnitSystem& units)
{
    TailwaterFields f;
    f.Source = prj.TailwaterSource == TailwaterFromRating || prj.TailwaterSource == TailwaterFromSection
                   ? prj.TailwaterSource
                   : 0;
    const TailwaterRating& r = prj.TwRating;
    for (int k = 1; k <= std::clamp(r.PairCount, 0, MaxRatingPairs); ++k) {
        f.Textratingq[k - 1] = ShownText(r.Discharge[k], Dim::Discharge, units);
        f.Textratingel[k - 1] = ShownText(r.Elevation[k], Dim::Elevation, units);
    }
    f.Extrapolate = r.Extrapolate;
    const IrregularChannel& c = prj.TwSection;
    for (int k = 1; k <= std::clamp(c.PointCount, 0, MaxSectionPoints); ++k) {
        f.Textsecstation[k - 1] = ShownText(c.Station[k], Dim::Length, units);
        f.Textsecel[k - 1] = ShownText(c.Elevation[k], Dim::Elevation, units);
    }
    // A bank at station 0 is a true place, shown once the channel has points.
    f.Textleftbank = c.PointCount > 0 ? ShownText(c.LeftBank, Dim::Length, units) : std::string();
    f.Textrightbank = c.PointCount > 0 ? ShownText(c.RightBank, Dim::Length, units) : std::string();
    f.Textleftn = EntryText(c.LeftN);
    f.Textmainn = EntryText(c.MainN);
    f.Textrightn = EntryText(c.RightN);
    f.Textsecslope = EntryText(c.Slope);
    return f;
}

FailedEntry AcceptTailwaterForm(const TailwaterFields& f, Project& prj, const UnitSystem& units)
{
    FailedEntry failed;
    if (f.Source == TailwaterFromRating) {
        const TailwaterRating& was = prj.TwRating;
        TailwaterRating r;
        for (int k = 1; k <= MaxRatingPairs && !IsBlankText(f.Textratingq[k - 1]); ++k) {
            if (!ReadEntry(f.Textratingq[k - 1], r.Discharge[k], was.Discharge[k], Dim::Discharge, units,
                           Row("Rating Discharge", k), Box("Textratingq", k - 1), prj, failed) ||
                !ReadEntry(f.Textratingel[k - 1], r.Elevation[k], was.Elevation[k], Dim::Elevation, units,
                           Row("Rating Elevation", k), Box("Textratingel", k - 1), prj, failed))
                return failed;
            r.PairCount = k;
        }
        r.Extrapolate = f.Extrapolate;
        prj.TwRating = r;
    } else if (f.Source == TailwaterFromSection) {
        const IrregularChannel& was = prj.TwSection;
        IrregularChannel c;
        for (int k = 1; k <= MaxSectionPoints && !IsBlankText(f.Textsecstation[k - 1]); ++k) {
            if (!ReadEntry(f.Textsecstation[k - 1], c.Station[k], was.Station[k], Dim::Length, units,
                           Row("Channel Station", k), Box("Textsecstation", k - 1), prj, failed) ||
                !ReadEntry(f.Textsecel[k - 1], c.Elevation[k], was.Elevation[k], Dim::Elevation, units,
                           Row("Channel Elevation", k), Box("Textsecel", k - 1), prj, failed))
                return failed;
            c.PointCount = k;
        }
        struct Value {
            const std::string& text;
            double& target;
            double stored;
            Dim dim;
            const char *name, *field;
        };
        const Value values[] = {
            {f.Textleftbank, c.LeftBank, was.LeftBank, Dim::Length, "Left Bank Station", "Textleftbank"},
            {f.Textrightbank, c.RightBank, was.RightBank, Dim::Length, "Right Bank Station", "Textrightbank"},
            {f.Textleftn, c.LeftN, was.LeftN, Dim::Ratio, "Left Overbank n", "Textleftn"},
            {f.Textmainn, c.MainN, was.MainN, Dim::Ratio, "Main Channel n", "Textmainn"},
            {f.Textrightn, c.RightN, was.RightN, Dim::Ratio, "Right Overbank n", "Textrightn"},
            {f.Textsecslope, c.Slope, was.Slope, Dim::Slope, "Channel Bed Slope", "Textsecslope"},
        };
        for (const Value& v : values)
            if (!ReadEntry(v.text, v.target, v.stored, v.dim, units, v.name, v.field, prj, failed)) return failed;
        prj.TwSection = c;
    }
    prj.TailwaterSource = f.Source == TailwaterFromRating || f.Source == TailwaterFromSection ? f.Source : 0;
    prj.InputErrorCount = 0;
    prj.InputErrorMessage.clear();
    return {};
}

}  // namespace pm
