#pragma once

#include <QWidget>

#include "help.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QUrl;

namespace pm {

struct HelpTopic;

// The help window: contents and search on the left, the topic on the right. A window
// of its own, owned by the main window; closing it only hides it.
class HelpViewer : public QWidget, public Help {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* owner = nullptr);

    void ShowHelpContents() override;
    void SearchHelp() override;
    void ShowTopic(int context) override;
    void QuitHelp() override;

    // File name of the topic shown ("geometry.html"), empty before the first.
    QString CurrentTopic() const;

    QTabWidget* Tabs = nullptr;
    QListWidget* ContentsList = nullptr;
    QLineEdit* SearchKey = nullptr;
    QListWidget* KeyList = nullptr;
    QListWidget* TopicList = nullptr;
    QPushButton* Display = nullptr;
    QPushButton* Back = nullptr;
    QPushButton* Forward = nullptr;
    QTextBrowser* Text = nullptr;

private:
    void Open(const HelpTopic& t);
    void Present();
    void FitToScreen();
    void KeyTyped(const QString& key);
    void KeyChosen();
    void DisplayChosen();
    void SourceChanged(const QUrl& url);
    void FillTopics(const QVector<const HelpTopic*>& topics);
};

}  // namespace pm
