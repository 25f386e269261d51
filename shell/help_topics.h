#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace pm {

// One page of the program's help, shipped as a resource ":/help/<file>".
struct HelpTopic {
    QString file;        // "geometry.html"
    QString title;       // shown in the contents and the search results
    int context = 0;     // help context number of the form it documents; 0 none
    QStringList keys;    // index entries of the search
};

// Every topic in contents order; the first is the contents page.
const QVector<HelpTopic>& HelpTopics();
// The topic of a context number, or nullptr.
const HelpTopic* TopicForContext(int context);
// The topic of a file name, or nullptr.
const HelpTopic* TopicForFile(const QString& file);
// Resource URL of a topic ("qrc:/help/geometry.html").
QString TopicUrl(const HelpTopic& t);
// The HTML text of a topic; empty when the resource is missing.
QString TopicHtml(const HelpTopic& t);

// Index entries matching a partial key, sorted without regard to case: an entry
// matches when it or one of its words begins with the key (case ignored). An empty
// key lists every entry.
QStringList SearchKeys(const QString& partialKey);
// Topics holding an index entry, in contents order.
QVector<const HelpTopic*> TopicsForKey(const QString& key);
// Topics holding any entry that matches the partial key, in contents order.
QVector<const HelpTopic*> SearchTopics(const QString& partialKey);

}  // namespace pm
