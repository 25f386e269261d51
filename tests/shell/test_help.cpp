// The help viewer: topics by context number, contents, search by partial key, links.
#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest>

#include "help.h"
#include "help_topics.h"
#include "help_viewer.h"

using namespace pm;

namespace {

QStringList Texts(const QListWidget* list)
{
    QStringList out;
    for (int r = 0; r < list->count(); ++r) out << list->item(r)->text();
    return out;
}

}  // namespace

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void topicByContext_data()
    {
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("heading");
        QTest::newRow("1 main window") << 1 << "main.html" << "The main window";
        QTest::newRow("2 boundary conditions") << 2 << "boundary.html" << "Boundary conditions";
        QTest::newRow("3 culvert geometry") << 3 << "geometry.html" << "Culvert geometry";
        QTest::newRow("4 results table") << 4 << "results.html" << "The results table";
        QTest::newRow("5 method dialog") << 5 << "method.html" << "Calculation method, inlet types and headwater warnings";
        QTest::newRow("6 crossing dialog") << 6 << "crossing.html" << "The crossing dialog";
        QTest::newRow("7 variants") << 7 << "variants.html" << "Variants and their comparison";
        QTest::newRow("no topic: contents") << 8 << "contents.html" << "Pontemark Help";
        QTest::newRow("zero: contents") << 0 << "contents.html" << "Pontemark Help";
    }
    void topicByContext()
    {
        QFETCH(int, context);
        QFETCH(QString, file);
        QFETCH(QString, heading);
        HelpViewer v;
        v.ShowTopic(context);
        QVERIFY(v.isVisible());
        QCOMPARE(v.CurrentTopic(), file);
        QVERIFY(v.Text->toPlainText().startsWith(heading));
        // The contents page does not repeat the viewer's own name in its caption.
        const QString base = QStringLiteral("Pontemark Help");
        QCOMPARE(v.windowTitle(), heading == base ? base : base + QStringLiteral(" - ") + heading);
    }

    void windowLiesOnTheScreen()
    {
        HelpViewer v;
        const QRect avail = v.screen()->availableGeometry();
        v.resize(avail.size() + QSize(100, 80));   // larger than the screen, as on 800 x 600
        v.move(avail.topLeft() + QPoint(50, 40));
        v.ShowHelpContents();
        QVERIFY(avail.contains(v.frameGeometry()));
        QVERIFY(v.width() > avail.width() / 2 && v.height() > avail.height() / 2);
    }

    void placeBesideOrCentred_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QPoint>("corner");
        const QRect screen(0, 0, 1920, 1080);
        QTest::newRow("room on the right") << QRect(100, 50, 900, 700) << QPoint(1000, 50);
        QTest::newRow("room on the left only") << QRect(1000, 80, 900, 700) << QPoint(100, 80);
        QTest::newRow("no room: centred") << QRect(192, 108, 1536, 864) << QPoint(509, 219);
        QTest::newRow("centred, kept on the screen") << QRect(-400, -300, 1600, 900) << QPoint(0, 0);
    }
    void placeBesideOrCentred()
    {
        QFETCH(QRect, anchor);
        QFETCH(QPoint, corner);
        QCOMPARE(HelpWindowPlace(anchor, QSize(900, 640), QRect(0, 0, 1920, 1080)), corner);
    }

    // The viewer is built by the first request, beside or on the window it belongs to.
    void builtWhenFirstAsked()
    {
        QWidget frame;
        frame.setGeometry(200, 150, 600, 400);
        frame.show();
        const int windowsBefore = static_cast<int>(QApplication::topLevelWidgets().size());
        std::unique_ptr<Help> help = CreateHelpOnDemand(&frame);
        help->QuitHelp();
        QCOMPARE(static_cast<int>(QApplication::topLevelWidgets().size()), windowsBefore);
        help->ShowTopic(HelpCulvertGeometry);
        HelpViewer* v = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* hv = qobject_cast<HelpViewer*>(w)) v = hv;
        QVERIFY(v);
        QVERIFY(v->isVisible());
        QCOMPARE(v->CurrentTopic(), QStringLiteral("geometry.html"));
        // the offscreen screen is too small to leave room beside: the window covers the frame
        QVERIFY(v->frameGeometry().intersects(frame.frameGeometry()));
        help->QuitHelp();
        QVERIFY(!v->isVisible());
    }

    void contentsAndQuit()
    {
        QWidget owner;
        Help* help = CreateHelpViewer(&owner);
        auto* v = dynamic_cast<HelpViewer*>(help);
        QVERIFY(v);
        QCOMPARE(v->parent(), &owner);
        help->ShowTopic(3);
        help->ShowHelpContents();
        QCOMPARE(v->CurrentTopic(), QStringLiteral("contents.html"));
        QCOMPARE(v->Tabs->currentIndex(), 0);
        QCOMPARE(Texts(v->ContentsList).size(), HelpTopics().size());
        // Back returns to the topic shown before.
        QVERIFY(v->Back->isEnabled());
        v->Back->click();
        QCOMPARE(v->CurrentTopic(), QStringLiteral("geometry.html"));
        // Choosing a title in the contents opens it.
        const int row = static_cast<int>(Texts(v->ContentsList).indexOf("Reading the rating curve"));
        QVERIFY(row >= 0);
        emit v->ContentsList->itemClicked(v->ContentsList->item(row));
        QCOMPARE(v->CurrentTopic(), QStringLiteral("rating.html"));
        help->QuitHelp();
        QVERIFY(!v->isVisible());
    }

    void searchKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("someKeys");
        QTest::addColumn<QStringList>("topics");  // files, in contents order
        QTest::newRow("word start inside an entry")
            << "jump" << QStringList{"hydraulic jump"} << QStringList{"flowtypes.html", "limits.html"};
        QTest::newRow("case ignored, two entries")
            << "HYDR" << QStringList{"hydraulic jump", "hydraulic radius"}
            << QStringList{"shapeprops.html", "flowtypes.html", "limits.html"};
        QTest::newRow("partial word") << "tailw"
                                      << QStringList{"calculated tailwater", "tailwater"}
                                      << QStringList{"boundary.html", "tailwater.html", "profile.html"};
        QTest::newRow("PDF") << "pd" << QStringList{"PDF file"} << QStringList{"printing.html"};
        QTest::newRow("nothing") << "zzz" << QStringList{} << QStringList{};
    }
    void searchKeys()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, someKeys);
        QFETCH(QStringList, topics);
        const QStringList keys = SearchKeys(key);
        for (const QString& k : someKeys) QVERIFY2(keys.contains(k), qPrintable(keys.join(", ")));
        if (someKeys.isEmpty()) QVERIFY(keys.isEmpty());
        QStringList files;
        for (const HelpTopic* t : SearchTopics(key)) files << t->file;
        QCOMPARE(files, topics);
    }

    // The search opens with an empty key; typing lists the topics as the user types.
    void searchWindow()
    {
        HelpViewer v;
        v.SearchKey->setText("stale");
        v.SearchHelp();
        QCOMPARE(v.Tabs->currentIndex(), 1);
        QVERIFY(v.SearchKey->text().isEmpty());
        QCOMPARE(Texts(v.KeyList), SearchKeys(QString()));
        QVERIFY(v.TopicList->count() == 0);

        QTest::keyClicks(v.SearchKey, "inl");
        QCOMPARE(Texts(v.KeyList), QStringList{"inlet control"});
        QCOMPARE(Texts(v.TopicList), QStringList{"Flow types and how the headwater is found"});
        QTest::keyClicks(v.SearchKey, "x");
        QVERIFY(v.KeyList->count() == 0);
        QVERIFY(v.TopicList->count() == 0);

        v.SearchKey->clear();
        QTest::keyClicks(v.SearchKey, "rating");
        v.Display->click();
        QCOMPARE(v.CurrentTopic(), QStringLiteral("rating.html"));

        // Choosing an entry narrows the topics to that entry.
        v.SearchKey->clear();
        QTest::keyClicks(v.SearchKey, "hyd");
        QCOMPARE(v.TopicList->count(), 3);
        v.KeyList->setCurrentRow(static_cast<int>(Texts(v.KeyList).indexOf("hydraulic radius")));
        QCOMPARE(Texts(v.TopicList), QStringList{"Shape properties table"});

        v.SearchKey->clear();
        QTest::keyClicks(v.SearchKey, "free");
        QCOMPARE(Texts(v.TopicList), (QStringList{"Flow types and how the headwater is found", "The results table"}));
        QTest::keyClick(v.SearchKey, Qt::Key_Return);
        QCOMPARE(v.CurrentTopic(), QStringLiteral("flowtypes.html"));
    }

    // Every topic is shipped, has its title as heading, and links only to shipped topics.
    void topicsAndLinks()
    {
        const QRegularExpression href(QStringLiteral("href=\"([^\"#]+)"));
        for (const HelpTopic& t : HelpTopics()) {
            const QString html = TopicHtml(t);
            QVERIFY2(!html.isEmpty(), qPrintable(t.file));
            QVERIFY2(html.contains(QStringLiteral("<h1>") + t.title + QStringLiteral("</h1>")), qPrintable(t.file));
            for (auto m = href.globalMatch(html); m.hasNext();) {
                const QString target = m.next().captured(1);
                QVERIFY2(TopicForFile(target), qPrintable(t.file + " -> " + target));
            }
        }
    }
};

QTEST_MAIN(HelpTest)
#include "test_help.moc"
