#include "project_block.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "numbers.h"
#include "project_file.h"

namespace pm {

namespace {

constexpr std::string_view BlockName = "Pontemark project data";
constexpr std::string_view EndKey = "end";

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

// The crossing's rows of the block (X = const Crossing or Crossing).
template <class X, class IO>
bool WalkCrossing(X& x, IO& io)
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
    return ok && io.Datum("design floods", x.FloodCount == 0,
                          [&] {
                              if (!io.Integer(x.FloodCount, 1, MaxDesignFloods)) return false;
                              for (int i = 1; i <= std::min(x.FloodCount, MaxDesignFloods); ++i)
                                  if (!io.Text(x.FloodName[i]) || !io.Real(x.FloodDischarge[i])) return false;
                              return true;
                          });
}

// The data of the block in their order: one io.Datum per key, with whether the datum is at
// its default and the walk of its fields (io.Text, io.Word, io.Integer, io.Real, io.Choice).
// The writer (P = const Project) skips a datum at its default; the reader (P = Project)
// walks the fields of the datum whose key its line names. New data are new rows here.
// The tailwater sources of the block (P = const Project or Project).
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

template <class P, class IO>
bool WalkProjectData(P& prj, IO& io)
{
    return io.Datum("method", prj.Method == CalcMethod::Specified,
                    [&] { return io.Choice(prj.Method, MethodWords); }) &&
           io.Datum("inlet", prj.InletCode.empty(), [&] { return io.Word(prj.InletCode); }) &&
           WalkCrossing(prj.Xing, io) && WalkTailwater(prj, io) &&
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
        EndLine();
        return true;
    }
    bool Text(const std::string& v) { return Put(FileText(v)); }
    bool Word(const std::string& v) { return Put(FileText(v)); }
    bool Integer(const int& v, int, int) { return Put(std::to_string(v)); }
    bool Real(const double& v) { return Put(FileReal(v)); }
    template <class E, std::size_t N>
    bool Choice(const E& v, const std::array<std::pair<std::string_view, E>, N>& words)
    {
        for (const auto& [word, value] : words)
            if (value == v) return Put(FileText(std::string(word)));
        return Put(FileText(std::string(words[0].first)));
    }
    void EndLine()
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
    BlockReader(const Line& line, std::string key) : line_(line), key_(std::move(key)) {}

    bool matched = false;
    std::string problem;

    template <class F>
    bool Datum(std::string_view key, bool, F fields, int = 1)
    {
        if (matched || key != key_) return true;
        matched = true;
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

    std::vector<std::string> seen;
    std::vector<int> seenLine;  // where each key of seen stands
    for (++k; k < lines.size(); ++k) {
        const Line& line = lines[k];
        if (line.Blank()) continue;
        const std::string& key = line.fields[0].text;
        if (key == EndKey && line.fields.size() == 1) {
            for (++k; k < lines.size(); ++k) {
                if (!lines[k].Blank()) {
                    message = LineMessage(lines[k].number, "text after the " + Quoted(EndKey) + " line");
                    return false;
                }
            }
            // Every further barrel group that "barrel groups" counts has its line, and no other.
            const int more = prj.Xing.MoreGroupCount;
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
                return false;
            }
            return true;
        }
        for (const std::string& s : seen) {
            if (s == key) {
                message = LineMessage(line.number, "the key " + Quoted(key) + " comes twice");
                return false;
            }
        }
        seen.push_back(key);
        seenLine.push_back(line.number);
        BlockReader r(line, key);
        const bool ok = WalkProjectData(prj, r);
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
    BlockWriter w;
    WalkProjectData(prj, w);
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
