#include "project_block.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "culvert_walk.h"
#include "numbers.h"
#include "project_file.h"
#include "variants.h"

namespace pm {

namespace {

constexpr std::string_view BlockName = "Pontemark project data";
constexpr std::string_view EndKey = "end";
// The variants after the project's own data: the name of the first variant (the project
// itself), then each further variant, its culvert line and its other data.
constexpr std::string_view FirstVariantKey = "first variant";
constexpr std::string_view VariantKey = "variant";
constexpr std::string_view CulvertKey = "culvert";
// The block version that brought the variants (after the barrel groups and tailwater
// sources of version 2): a block is written at the version of the newest key it holds, so a
// project without variants keeps the version of its other data.
constexpr int VariantsVersion = 3;

constexpr std::array<std::pair<std::string_view, CalcMethod>, 2> MethodWords{{
    {"specified", CalcMethod::Specified},
    {"refined", CalcMethod::Refined},
}};

constexpr std::array<std::pair<std::string_view, UnitSystemId>, 2> UnitWords{{
    {SiUnits.Word, UnitSystemId::SI},
    {UsUnits.Word, UnitSystemId::US},
}};

// Keys of data that change how a project is shown, never what it calculates. A reader that
// does not know such a key skips its line: it loses nothing of the calculation.
constexpr std::string_view DisplayKeyPrefix = "display ";

constexpr std::array<std::pair<std::string_view, int>, 2> RoadWords{{{"constant", 1}, {"profile", 2}}};
constexpr std::array<std::pair<std::string_view, int>, 5> ShapeWords{
    {{"round", 1}, {"ellipse", 2}, {"arch", 3}, {"box", 4}, {"user", 5}}};
constexpr std::array<std::pair<std::string_view, int>, 2> SourceWords{
    {{"rating", TailwaterFromRating}, {"section", TailwaterFromSection}}};
constexpr std::array<std::pair<std::string_view, bool>, 2> BeyondWords{{{"error", false}, {"extrapolate", true}}};

// The block version that first had the data of barrel groups and of tailwater ratings and
// irregular channels; a block is written with the version of the newest key it holds, so a
// project without them reads in a program that knows version 1 only.
constexpr int GroupsVersion = 2;

// The key of the line of barrel group g (2..MaxBarrelGroups).
std::string GroupKey(int g) { return "barrel group " + std::to_string(g); }
constexpr std::string_view GroupCountKey = "barrel groups";
constexpr std::array<std::pair<std::string_view, int>, 2> SurfaceWords{{{"paved", 1}, {"gravel", 2}}};
constexpr std::array<std::string_view, CriterionCount> CriterionKeys{
    "allowable headwater", "max headwater to rise", "max outlet velocity", "min road freeboard"};

// An optional datum whose line is there: the reader marks it given, the writer leaves it.
inline bool MarkGiven(int& given)
{
    given = 1;
    return true;
}
inline bool MarkGiven(const int&) { return true; }

// The fields of one further barrel group (G = const BarrelGroup or BarrelGroup).
template <class G, class IO>
bool WalkGroup(G& b, IO& io)
{
    if (!io.Integer(b.BarrelCount, 1, MaxBarrels) || !io.Choice(b.ShapeCode, ShapeWords) ||
        !io.Real(b.CulvertRise) || !io.Real(b.CulvertSpan) || !io.Real(b.TopRadius) || !io.Real(b.UsInvertElev) ||
        !io.Real(b.DsInvertElev) || !io.Real(b.CulvertLength) || !io.Real(b.ManningN) ||
        !io.Real(b.EntranceLossCoeff) || !io.Real(b.ExitLossCoeff) || !io.Text(b.InletCode) ||
        !io.Integer(b.UserPairCount, 0, MaxGroupTableRows))
        return false;
    for (int k = 1; k <= std::clamp(b.UserPairCount, 0, MaxGroupTableRows); ++k)
        if (!io.Real(b.UserDepth[k]) || !io.Real(b.UserTopWidth[k])) return false;
    return true;
}

// The crossing's rows of the block but its design floods (X = const Crossing or Crossing):
// the rows a variant holds, its barrel groups among them.
template <class X, class IO>
bool WalkCrossingDesign(X& x, IO& io)
{
    const Crossing none;
    bool ok = io.Datum("barrels", x.BarrelCount == none.BarrelCount,
                       [&] { return io.Integer(x.BarrelCount, 1, MaxBarrels); }) &&
              io.Datum(GroupCountKey, x.MoreGroupCount == 0,
                       [&] { return io.Integer(x.MoreGroupCount, 1, MaxBarrelGroups - 1); }, GroupsVersion);
    for (int g = 2; g <= MaxBarrelGroups && ok; ++g)
        ok = io.Datum(GroupKey(g), g > x.MoreGroupCount + 1, [&] { return WalkGroup(x.MoreGroup[g - 1], io); },
                      GroupsVersion);
    ok = ok &&
              io.Datum("road", x.RoadKind == 0, [&] { return io.Choice(x.RoadKind, RoadWords); }) &&
              io.Datum("crest", x.CrestElev == 0 && x.CrestLength == 0,
                       [&] { return io.Real(x.CrestElev) && io.Real(x.CrestLength); }) &&
              io.Datum("crest profile", x.CrestPointCount == 0,
                       [&] {
                           if (!io.Integer(x.CrestPointCount, 1, MaxCrestPoints)) return false;
                           for (int k = 1; k <= std::min(x.CrestPointCount, MaxCrestPoints); ++k)
                               if (!io.Real(x.CrestStation[k]) || !io.Real(x.CrestPointElev[k])) return false;
                           return true;
                       }) &&
              io.Datum("crest width", x.CrestWidth == 0, [&] { return io.Real(x.CrestWidth); }) &&
              io.Datum("surface", x.RoadSurface == none.RoadSurface,
                       [&] { return io.Choice(x.RoadSurface, SurfaceWords); });
    for (int k = 1; k <= CriterionCount && ok; ++k)
        ok = io.Datum(CriterionKeys[k - 1], x.CriterionGiven[k] == 0,
                      [&] { return MarkGiven(x.CriterionGiven[k]) && io.Real(x.CriterionValue[k]); });
    return ok;
}

// The design floods of the crossing, which every variant shares.
template <class X, class IO>
bool WalkDesignFloods(X& x, IO& io)
{
    return io.Datum("design floods", x.FloodCount == 0, [&] {
        if (!io.Integer(x.FloodCount, 1, MaxDesignFloods)) return false;
        for (int i = 1; i <= std::min(x.FloodCount, MaxDesignFloods); ++i)
            if (!io.Text(x.FloodName[i]) || !io.Real(x.FloodDischarge[i])) return false;
        return true;
    });
}

// The rows of the data a variant holds beyond its culvert, P being a Project (the first
// variant) or a Variant (the others): method, inlet type and the crossing's design.
template <class P, class IO>
bool WalkVariantRows(P& v, IO& io)
{
    return io.Datum("method", v.Method == CalcMethod::Specified, [&] { return io.Choice(v.Method, MethodWords); }) &&
           io.Datum("inlet", v.InletCode.empty(), [&] { return io.Word(v.InletCode); }) &&
           WalkCrossingDesign(v.Xing, io);
}

// The rows of a further variant after its "variant" line: its culvert, always written (the
// shape code, then the fields of the plain file's culvert lines on one line), then the
// other rows it holds.
template <class V, class IO>
bool WalkFurtherVariant(V& v, IO& io)
{
    return io.Datum(
               CulvertKey, false, [&] { return io.Code(v.ShapeCode, 1, 5) && WalkCulvertFields(v, io); },
               VariantsVersion) &&
           WalkVariantRows(v, io);
}

// The tailwater sources of the block (P = const Project or Project): site data, which every
// variant shares.
template <class P, class IO>
bool WalkTailwater(P& prj, IO& io)
{
    const TailwaterRating noRating;
    const IrregularChannel noSection;
    return io.Datum("tailwater source", prj.TailwaterSource == 0,
                    [&] { return io.Choice(prj.TailwaterSource, SourceWords); }, GroupsVersion) &&
           io.Datum("tailwater rating", prj.TwRating == noRating,
                    [&] {
                        auto& t = prj.TwRating;
                        if (!io.Choice(t.Extrapolate, BeyondWords) || !io.Integer(t.PairCount, 0, MaxRatingPairs))
                            return false;
                        for (int k = 1; k <= std::clamp(t.PairCount, 0, MaxRatingPairs); ++k)
                            if (!io.Real(t.Discharge[k]) || !io.Real(t.Elevation[k])) return false;
                        return true;
                    },
                    GroupsVersion) &&
           io.Datum("tailwater section", prj.TwSection == noSection,
                    [&] {
                        auto& c = prj.TwSection;
                        if (!io.Real(c.Slope) || !io.Real(c.LeftBank) || !io.Real(c.RightBank) ||
                            !io.Real(c.LeftN) || !io.Real(c.MainN) || !io.Real(c.RightN) ||
                            !io.Integer(c.PointCount, 0, MaxSectionPoints))
                            return false;
                        for (int k = 1; k <= std::clamp(c.PointCount, 0, MaxSectionPoints); ++k)
                            if (!io.Real(c.Station[k]) || !io.Real(c.Elevation[k])) return false;
                        return true;
                    },
                    GroupsVersion);
}

// The data of the block in their order: one io.Datum per key, with whether the datum is at
// its default and the walk of its fields (io.Text, io.Word, io.Integer, io.Real, io.Choice).
// The writer (P = const Project) skips a datum at its default; the reader (P = Project)
// walks the fields of the datum whose key its line names; a datum brought by a later
// version than 1 names it (since). New data are new rows here; the variants follow them
// (ProjectBlockText, and the reader's sections).
template <class P, class IO>
bool WalkProjectData(P& prj, IO& io)
{
    return WalkVariantRows(prj, io) && WalkDesignFloods(prj.Xing, io) && WalkTailwater(prj, io) &&
           io.Datum("display units", prj.DisplayUnits == UnitSystemId::SI,
                    [&] { return io.Choice(prj.DisplayUnits, UnitWords); }) &&
           io.Datum("display curve range", !prj.Curve.Chosen(), [&] {
               return io.Real(prj.Curve.From) && io.Real(prj.Curve.To) &&
                      io.Integer(prj.Curve.Points, 2, MaxCurvePoints);
           });
}

class BlockWriter {
public:
    std::string out;
    int version = 1;  // of the newest key written

    template <class F>
    bool Datum(std::string_view key, bool atDefault, F fields, int since = 1)
    {
        if (atDefault) return true;
        version = std::max(version, since);
        Put(FileText(std::string(key)));
        fields();
        FinishLine();
        return true;
    }
    bool Text(const std::string& v) { return Put(FileText(v)); }
    bool Word(const std::string& v) { return Put(FileText(v)); }
    bool Integer(const int& v, int, int) { return Put(std::to_string(v)); }
    // The codes and counts of the plain file's fields (WalkCulvertFields), on one block line.
    bool Code(const int& v, int lo, int hi) { return Integer(v, lo, hi); }
    int Count(const int& v, int max)
    {
        const int rows = std::clamp(v, 0, max);
        Put(std::to_string(rows));
        return rows;
    }
    void EndLine() {}
    bool Real(const double& v) { return Put(FileReal(v)); }
    template <class E, std::size_t N>
    bool Choice(const E& v, const std::array<std::pair<std::string_view, E>, N>& words)
    {
        for (const auto& [word, value] : words)
            if (value == v) return Put(FileText(std::string(word)));
        return Put(FileText(std::string(words[0].first)));
    }
    void FinishLine()
    {
        out += "\r\n";
        first_ = true;
    }

private:
    bool Put(const std::string& field)
    {
        if (!first_) out += ',';
        out += field;
        first_ = false;
        return true;
    }
    bool first_ = true;
};

// One field of a block line: its text without the quotes and blanks around it.
struct Field {
    std::string text;
    bool quoted = false;
};

struct Line {
    int number = 0;  // line of the file
    std::vector<Field> fields;
    bool Blank() const { return fields.size() == 1 && !fields[0].quoted && fields[0].text.empty(); }
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits the text into lines of fields. A quoted field may hold commas, doubled quotes and
// line breaks. Returns false (with the line in bad) for a quote left open or text after a
// closing quote.
bool SplitLines(std::string_view s, int firstLine, std::vector<Line>& lines, int& bad)
{
    std::size_t i = 0;
    int number = firstLine;
    while (i < s.size()) {
        Line line;
        line.number = number;
        for (;;) {  // one field
            Field f;
            while (i < s.size() && IsBlank(s[i])) ++i;
            if (i < s.size() && s[i] == '"') {
                const int fieldLine = number;  // where the quoted text begins
                f.quoted = true;
                for (++i;; ++i) {
                    if (i >= s.size()) {
                        bad = fieldLine;
                        return false;
                    }
                    if (s[i] == '"') {
                        if (i + 1 < s.size() && s[i + 1] == '"') {
                            f.text += '"';
                            ++i;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (s[i] == '\n' || (s[i] == '\r' && (i + 1 >= s.size() || s[i + 1] != '\n'))) ++number;
                    f.text += s[i];
                }
                while (i < s.size() && IsBlank(s[i])) ++i;
                if (i < s.size() && s[i] != ',' && s[i] != '\r' && s[i] != '\n') {
                    bad = fieldLine;
                    return false;
                }
            } else {
                const std::size_t start = i;
                while (i < s.size() && s[i] != ',' && s[i] != '\r' && s[i] != '\n') ++i;
                std::size_t end = i;
                while (end > start && IsBlank(s[end - 1])) --end;
                f.text = std::string(s.substr(start, end - start));
            }
            line.fields.push_back(std::move(f));
            if (i < s.size() && s[i] == ',') {
                ++i;
                continue;
            }
            break;
        }
        if (i < s.size()) {  // a line end: CR LF, LF or CR
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            ++i;
            ++number;
        }
        lines.push_back(std::move(line));
    }
    return true;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A whole integer field: optional minus sign and up to nine digits.
bool IntegerField(const std::string& text, long long& n)
{
    std::string_view f = text;
    bool negative = false;
    if (!f.empty() && f.front() == '-') {
        negative = true;
        f.remove_prefix(1);
    }
    if (f.empty() || f.size() > 9) return false;
    n = 0;
    for (char c : f) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (negative) n = -n;
    return true;
}

// Reads the fields of the datum that one line names; problem holds what was wrong.
class BlockReader {
public:
    // The line of a block of version `version`.
    BlockReader(const Line& line, std::string key, long long version)
        : line_(line), key_(std::move(key)), version_(version)
    {
    }

    bool matched = false;
    std::string problem;

    template <class F>
    bool Datum(std::string_view key, bool, F fields, int since = 1)
    {
        if (matched || key != key_) return true;
        matched = true;
        // a key newer than its block is refused, as a newer block is
        if (since > version_) return Fail("the key " + Quoted(key_) + " needs a block of version " + std::to_string(since));
        next_ = 1;
        if (!fields()) return false;
        if (next_ != line_.fields.size()) return Fail("more fields than " + Quoted(key_) + " takes");
        return true;
    }
    // A name: printable ASCII only. The file is decoded as a whole (UTF-8, else Windows-1252),
    // so other characters in the block could change the reading of the plain lines' text.
    bool Text(std::string& v)
    {
        const Field* f = Next();
        if (!f) return false;
        if (!IsPlainText(f->text)) return Fail("bad value " + Quoted(f->text) + " of " + Quoted(key_));
        v = f->text;
        return true;
    }
    // A code: letters, digits, '-' and '_', not empty.
    bool Word(std::string& v)
    {
        const Field* f = Next();
        if (!f) return false;
        bool ok = !f->text.empty();
        for (char c : f->text)
            ok = ok && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_');
        if (!ok) return Fail("bad value " + Quoted(f->text) + " of " + Quoted(key_));
        v = f->text;
        return true;
    }
    bool Code(int& v, int lo, int hi) { return Integer(v, lo, hi); }
    int Count(int& v, int max) { return Integer(v, 0, max) ? v : -1; }
    void EndLine() {}
    bool Integer(int& v, int lo, int hi)
    {
        const Field* f = Next();
        if (!f) return false;
        long long n = 0;
        if (!IntegerField(f->text, n) || n < lo || n > hi)
            return Fail("bad value " + Quoted(f->text) + " of " + Quoted(key_));
        v = static_cast<int>(n);
        return true;
    }
    bool Real(double& v)
    {
        const Field* f = Next();
        if (!f) return false;
        const auto x = ConvertNumber(f->text);
        if (!x) return Fail("bad value " + Quoted(f->text) + " of " + Quoted(key_));
        v = *x;
        return true;
    }
    template <class E, std::size_t N>
    bool Choice(E& v, const std::array<std::pair<std::string_view, E>, N>& words)
    {
        const Field* f = Next();
        if (!f) return false;
        for (const auto& [word, value] : words) {
            if (f->text == word) {
                v = value;
                return true;
            }
        }
        return Fail("bad value " + Quoted(f->text) + " of " + Quoted(key_));
    }

private:
    const Field* Next()
    {
        if (next_ >= line_.fields.size()) {
            Fail(Quoted(key_) + " lacks a field");
            return nullptr;
        }
        return &line_.fields[next_++];
    }
    bool Fail(std::string what)
    {
        problem = std::move(what);
        return false;
    }
    const Line& line_;
    std::string key_;
    long long version_;
    std::size_t next_ = 1;
};

std::string ExpectedBlockProblem() { return "the line " + Quoted(BlockName) + " was expected after the project"; }

std::string LineMessage(int line, const std::string& problem)
{
    return "Error reading the project data in line " + std::to_string(line) +
           " of the selected file: " + problem + ".";
}

bool ReadBlockLines(Project& prj, const std::vector<Line>& lines, std::string& message)
{
    std::size_t k = 0;
    while (k < lines.size() && lines[k].Blank()) ++k;
    if (k == lines.size()) return true;  // no block

    const Line& head = lines[k];
    if (head.fields[0].text != BlockName) {
        message = LineMessage(head.number, ExpectedBlockProblem());
        return false;
    }
    long long version = 0;
    if (head.fields.size() != 2 || !IntegerField(head.fields[1].text, version) || version < 1) {
        message = LineMessage(head.number, "the block version is missing or not a whole number from 1 up");
        return false;
    }
    if (version > ProjectBlockVersion) {
        message = LineMessage(head.number, "the block has version " + std::to_string(version) +
                                               ", newer than this program reads (" +
                                               std::to_string(ProjectBlockVersion) + ")");
        return false;
    }

    // Where the lines stand: the project's own data, then (after the "first variant" line)
    // the sections of the further variants, each from its "variant" line on.
    int section = 0;              // 0 the project's data, 1 after "first variant", k >= 2 variant k
    int sectionLine = 0;          // the line of the last "first variant" or "variant" line
    bool culvertRead = true;      // the section's variant has its "culvert" line
    std::vector<std::string> seen;
    std::vector<int> seenLine;  // where each key of seen stands
    // The section's crossing: the project's own, or that of the further variant read.
    auto sectionCrossing = [&]() -> const Crossing& { return section >= 2 ? prj.Variants.back().Xing : prj.Xing; };
    // Every further barrel group that the section's "barrel groups" counts has its line, and
    // no other.
    auto groupsUnfinished = [&] {
        if (section == 1) return false;  // the first variant's lines are the project's, checked before
        const int more = sectionCrossing().MoreGroupCount;
        auto lineOf = [&](const std::string& key) {
            const auto at = std::find(seen.begin(), seen.end(), key);
            return at == seen.end() ? 0 : seenLine[static_cast<std::size_t>(at - seen.begin())];
        };
        for (int g = 2; g <= MaxBarrelGroups; ++g) {
            const bool counted = g <= more + 1;
            const int there = lineOf(GroupKey(g));
            if (counted == (there != 0)) continue;
            const std::string count = Quoted(GroupCountKey) + " counts " + std::to_string(more) + " further group" +
                                      (more == 1 ? "" : "s");
            // The count's line names a group missing, the group's own line one too many.
            message = counted ? LineMessage(lineOf(std::string(GroupCountKey)),
                                            "the line " + Quoted(GroupKey(g)) + " is missing: " + count)
                              : LineMessage(there, "the line " + Quoted(GroupKey(g)) + " is one too many: " + count);
            return true;
        }
        return false;
    };
    // A variant section left without its culvert or with a barrel group missing, or the
    // first variant without a further one.
    auto sectionUnfinished = [&] {
        if (section == 1) {
            message = LineMessage(sectionLine, "no " + Quoted(VariantKey) + " line follows the " +
                                                   Quoted(FirstVariantKey) + " line");
            return true;
        }
        if (!culvertRead) {
            message = LineMessage(sectionLine, "the variant " + Quoted(prj.Variants.back().Name) + " has no " +
                                                   Quoted(CulvertKey) + " line");
            return true;
        }
        return groupsUnfinished();
    };
    for (++k; k < lines.size(); ++k) {
        const Line& line = lines[k];
        if (line.Blank()) continue;
        const std::string& key = line.fields[0].text;
        if (key == EndKey && line.fields.size() == 1) {
            if (sectionUnfinished()) return false;
            for (++k; k < lines.size(); ++k) {
                if (!lines[k].Blank()) {
                    message = LineMessage(lines[k].number, "text after the " + Quoted(EndKey) + " line");
                    return false;
                }
            }
            return true;
        }
        if (key == FirstVariantKey || key == VariantKey) {
            const bool first = key == FirstVariantKey;
            std::string problem;
            if (version < VariantsVersion)
                problem = "the key " + Quoted(key) + " needs a block of version " + std::to_string(VariantsVersion);
            else if (first && section != 0)
                problem = "the key " + Quoted(key) + " comes twice";
            else if (!first && section == 0)
                problem = "a " + Quoted(VariantKey) + " line comes before the " + Quoted(FirstVariantKey) + " line";
            else if (!first && VariantCount(prj) >= MaxVariants)
                problem = "more than " + std::to_string(MaxVariants) + " variants";
            else if (line.fields.size() != 2)
                problem = Quoted(key) + " takes one field, the variant's name";
            else if (const std::string bad = VariantNameProblem(prj, line.fields[1].text, first ? 1 : 0); !bad.empty())
                problem = "bad name " + Quoted(line.fields[1].text) + " of " + Quoted(key) + " (" + bad + ")";
            // the section before ends here: the project's data, or the variant before
            if (problem.empty() && (first || section >= 2) && sectionUnfinished()) return false;
            if (!problem.empty()) {
                message = LineMessage(line.number, problem);
                return false;
            }
            Variant v;
            v.Name = line.fields[1].text;
            if (first) prj.Variants.clear();
            prj.Variants.push_back(std::move(v));
            prj.CurrentVariant = 1;
            section = first ? 1 : int(prj.Variants.size());
            sectionLine = line.number;
            culvertRead = first;
            seen.clear();
            seenLine.clear();
            continue;
        }
        for (const std::string& s : seen) {
            if (s == key) {
                message = LineMessage(line.number, "the key " + Quoted(key) + " comes twice");
                return false;
            }
        }
        seen.push_back(key);
        seenLine.push_back(line.number);
        BlockReader r(line, key, version);
        bool ok = true;
        if (section == 0) {
            ok = WalkProjectData(prj, r);
        } else if (section >= 2) {
            Variant& v = prj.Variants.back();
            ok = WalkFurtherVariant(v, r);
            if (r.matched && key == CulvertKey) {
                culvertRead = true;
                v.ShapeName = ShapeNameOf(v.ShapeCode);
                TakeUserSectionRise(v);
            }
        }
        if (!r.matched && section != 0) {
            // A datum of the project that stands among the variants.
            Project scratch;
            BlockReader p(line, key, version);
            WalkProjectData(scratch, p);
            if (p.matched) {
                message = LineMessage(line.number, "the key " + Quoted(key) + " belongs to the project's data, before the " +
                                                       Quoted(FirstVariantKey) + " line");
                return false;
            }
        }
        if (!r.matched && key.starts_with(DisplayKeyPrefix)) continue;  // display data of a later program
        if (!r.matched) {
            message = LineMessage(line.number, "unknown key " + Quoted(key));
            return false;
        }
        if (!ok) {
            message = LineMessage(line.number, r.problem);
            return false;
        }
    }
    message = LineMessage(head.number, "the block that begins here has no " + Quoted(EndKey) + " line");
    return false;
}

}  // namespace

bool IsPlainText(std::string_view text)
{
    for (char c : text)
        if (c < ' ' || c > '~') return false;
    return true;
}

std::string_view MethodWord(CalcMethod method)
{
    for (const auto& [word, value] : MethodWords)
        if (value == method) return word;
    return MethodWords[0].first;
}

std::string ProjectBlockText(const Project& prj)
{
    if (prj.CurrentVariant != 1) return ProjectBlockText(FirstVariantInFields(prj));
    BlockWriter w;
    WalkProjectData(prj, w);
    if (!prj.Variants.empty()) {
        w.Datum(FirstVariantKey, false, [&] { return w.Text(prj.Variants.front().Name); }, VariantsVersion);
        for (std::size_t k = 1; k < prj.Variants.size(); ++k) {
            const Variant& v = prj.Variants[k];
            w.Datum(VariantKey, false, [&] { return w.Text(v.Name); }, VariantsVersion);
            WalkFurtherVariant(v, w);
        }
    }
    if (w.out.empty()) return {};
    return FileText(std::string(BlockName)) + "," + std::to_string(w.version) + "\r\n" + w.out +
           FileText(std::string(EndKey)) + "\r\n";
}

// Whether the text after the plain file opens with the block's header line.
bool StartsWithBlock(std::string_view rest, std::size_t first)
{
    if (rest[first] == '"') ++first;
    return rest.substr(first, BlockName.size()) == BlockName;
}

// The file line of rest[at], rest's first line being firstLine (line ends CR LF, LF or CR).
int LineAt(std::string_view rest, std::size_t at, int firstLine)
{
    int line = firstLine;
    for (std::size_t i = 0; i < at; ++i)
        if (rest[i] == '\n' || (rest[i] == '\r' && (i + 1 >= rest.size() || rest[i + 1] != '\n'))) ++line;
    return line;
}

bool ReadProjectBlock(Project& prj, std::string_view rest, int firstLine, std::string& message)
{
    // Blanks and line ends alone (and the end-of-file mark of old DOS editors) are no block.
    const std::size_t first = rest.find_first_not_of(" \t\r\n\x1a");
    if (first == std::string_view::npos) return true;
    // Anything else must be the block: a discharge count too small for the lines after it,
    // or a header typed another way, would otherwise drop data without a word.
    if (!StartsWithBlock(rest, first)) {
        message = LineMessage(LineAt(rest, first, firstLine), ExpectedBlockProblem());
        return false;
    }
    std::vector<Line> lines;
    int bad = 0;
    if (!SplitLines(rest, firstLine, lines, bad)) {
        message = LineMessage(bad, "a quoted text is not closed as it should be");
        return false;
    }
    Project before = prj;
    if (ReadBlockLines(prj, lines, message)) return true;
    prj = std::move(before);
    return false;
}

}  // namespace pm
