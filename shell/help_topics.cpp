#include "help_topics.h"

#include <algorithm>

#include <QFile>
#include <QRegularExpression>

static void InitHelpResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    (void)done;
}

namespace pm {

const QVector<HelpTopic>& HelpTopics()
{
    static const QVector<HelpTopic> topics = {
        {"contents.html", "Pontemark Help", 0, {"contents", "overview", "getting started", "units", "SI units"}},
        {"main.html", "The main window", 1,
         {"main window", "menus", "toolbar", "status line", "active view", "calculate", "back to input",
          "quit", "exit", "input state", "results state", "keyboard", "F1"}},
        {"geometry.html", "Culvert geometry", 3,
         {"culvert geometry", "project description", "invert elevation", "culvert length", "roughness",
          "Manning's n", "entrance loss coefficient", "exit loss coefficient", "culvert height", "rise",
          "culvert width", "span", "top radius", "shape", "round", "ellipse", "arch", "box",
          "culvert slope"}},
        {"usertable.html", "User-defined depth and top-width tables", 0,
         {"user defined shape", "user defined channel", "depth and top width", "table", "shape"}},
        {"shapeprops.html", "Shape properties table", 0,
         {"shape properties", "area", "wetted perimeter", "hydraulic radius", "top width"}},
        {"boundary.html", "Boundary conditions", 2,
         {"boundary conditions", "discharge", "tailwater", "TW head", "downstream channel", "bed elevation",
          "channel slope", "channel roughness", "bed width", "side slope", "calc TW",
          "specified head elevation", "velocity head"}},
        {"tailwater.html", "How the tailwater is found", 0,
         {"tailwater", "calculated tailwater", "normal flow", "velocity head", "Manning's equation",
          "downstream channel"}},
        {"flowtypes.html", "Flow types and how the headwater is found", 0,
         {"flow type", "flow description", "headwater", "full flow", "M1", "M2", "S1", "S2",
          "hydraulic jump", "inlet control", "outlet depth", "normal depth", "critical depth", "steep slope",
          "mild slope", "freeboard", "head loss"}},
        {"results.html", "The results table", 4,
         {"results table", "freeboard", "head loss", "velocity", "stations", "profile table", "normal depth",
          "critical depth", "headwater"}},
        {"profile.html", "Reading the profile plot", 0,
         {"profile plot", "water surface", "legend", "headwater", "tailwater", "plot"}},
        {"rating.html", "Reading the rating curve", 0, {"rating curve", "quantity", "plot", "discharge"}},
        {"crossing.html", "The crossing dialog", 6,
         {"crossing", "identical barrels", "road crest", "crest profile", "crest width", "paved", "gravel",
          "design criteria", "design flood", "paste", "spreadsheet"}},
        {"curve.html", "The performance curve of a crossing", 0,
         {"performance curve", "crossing", "road crest", "overtopping", "allowable headwater", "design flood",
          "plot"}},
        {"variants.html", "Variants and their comparison", 7,
         {"variants", "new variant", "rename variant", "remove variant", "compare variants", "existing",
          "proposed", "alternatives", "out of date", "differences"}},
        {"printing.html", "Printing, PDF files and the printed report", 0,
         {"print", "PDF file", "print options", "report", "input page", "results page", "date", "printer"}},
        {"clipboard.html", "Copying results to other programs", 0,
         {"clipboard", "copy", "spreadsheet", "picture", "bitmap"}},
        {"units.html", "Units: SI and US customary", 0,
         {"units", "SI units", "US customary units", "feet", "cfs", "conversion", "settings file"}},
        {"files.html", "Project files and recent files", 0,
         {"project file", "open", "save", "new", "recent files", "settings file"}},
        {"messages.html", "Input checks and messages", 0,
         {"input error", "messages", "checks", "ranges", "not a number"}},
        {"method.html", "Calculation method, inlet types and headwater warnings", 5,
         {"calculation method", "specified method", "refined method", "method dialog", "HDS-5",
          "regression equations", "culvert entrance types", "mitered", "warnings", "headwater warnings"}},
        {"limits.html", "Limits of the method and its accuracy", 0,
         {"accuracy", "limits", "method", "hydraulic jump", "user defined shape", "cross-check"}},
    };
    InitHelpResources();
    return topics;
}

const HelpTopic* TopicForContext(int context)
{
    if (context == 0) return nullptr;
    for (const HelpTopic& t : HelpTopics())
        if (t.context == context) return &t;
    return nullptr;
}

const HelpTopic* TopicForFile(const QString& file)
{
    for (const HelpTopic& t : HelpTopics())
        if (t.file == file) return &t;
    return nullptr;
}

QString TopicUrl(const HelpTopic& t) { return QStringLiteral("qrc:/help/") + t.file; }

QString TopicHtml(const HelpTopic& t)
{
    InitHelpResources();
    QFile f(QStringLiteral(":/help/") + t.file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

namespace {

bool Matches(const QString& key, const QString& partial)
{
    if (partial.isEmpty()) return true;
    if (key.startsWith(partial, Qt::CaseInsensitive)) return true;
    const QStringList words = key.split(QRegularExpression(QStringLiteral("[\\s\\-']+")), Qt::SkipEmptyParts);
    return std::any_of(words.begin(), words.end(),
                       [&](const QString& w) { return w.startsWith(partial, Qt::CaseInsensitive); });
}

}  // namespace

QStringList SearchKeys(const QString& partialKey)
{
    const QString p = partialKey.trimmed();
    QStringList keys;
    for (const HelpTopic& t : HelpTopics())
        for (const QString& k : t.keys)
            if (Matches(k, p) && !keys.contains(k)) keys << k;
    std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return keys;
}

QVector<const HelpTopic*> TopicsForKey(const QString& key)
{
    QVector<const HelpTopic*> out;
    for (const HelpTopic& t : HelpTopics())
        if (t.keys.contains(key)) out << &t;
    return out;
}

QVector<const HelpTopic*> SearchTopics(const QString& partialKey)
{
    const QString p = partialKey.trimmed();
    QVector<const HelpTopic*> out;
    for (const HelpTopic& t : HelpTopics())
        if (std::any_of(t.keys.begin(), t.keys.end(), [&](const QString& k) { return Matches(k, p); }))
            out << &t;
    return out;
}

}  // namespace pm
