#pragma once

#include <array>
#include <string>
#include <vector>

#include <QDialog>

#include "crossing_fields.h"
#include "project.h"
#include "prompts.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace pm {

// The road crossing, on three pages: the road crest, the design criteria and the design
// floods; the barrel groups; the tailwater source. Filled from the project when made; OK
// (also Enter) reads every entry into the project or shows the first one that is not a
// number, its page (and group) shown and the focus on it, as the other forms do. A road
// crest below the inlet crown is shown under the road while typed, and OK tells of it once
// more as it stores the crossing. The culvert shown as group 1, which a group added starts
// as, and whose inlet crown the crest is compared with, is `culvert`'s (the project with the
// culvert as its form shows it); the project's when not given.
//
// The group list shows group 1, the project's culvert (edited on the culvert form; its
// count is Identical Barrels), and the further groups, each with its own barrel form;
// Add, Duplicate and Remove act on the list. The tailwater comes from the boundary
// conditions (typed in or the prismatic channel), a rating table or an irregular channel.
// Every table (crest profile, a group's user-defined section, rating, channel points)
// takes a block pasted from a spreadsheet and copies out the same way (TableClipboard).
class CrossingForm : public QDialog {
    Q_OBJECT
public:
    CrossingForm(Project& prj, Prompts& prompts, QWidget* parent = nullptr, const Project* culvert = nullptr);

    CrossingFields fields() const;
    void setFields(const CrossingFields& f);

    // The group shown on the group page, 1 for the project's culvert; selecting one
    // keeps what the form of the group left shows.
    int shownGroup() const { return shownGroup_; }
    void showGroup(int g);

    QLabel* CrestWarning = nullptr;  // the crest below the crown; hidden otherwise

private:
    void okClicked();
    void showRoadFields();
    void showCrestWarning();
    void showGroupShape();
    void showTailwaterSource();
    void addClicked();
    void duplicateClicked();
    void removeClicked();
    GroupFields groupFields() const;          // the group form's texts
    void setGroupFields(const GroupFields& g);
    void fillGroupList();
    void showPageOf(QWidget* w);

    QWidget* makeRoadPage();
    QWidget* makeGroupPage();
    QWidget* makeTailwaterPage();

    Project& prj_;
    Prompts& prompts_;
    const UnitSystem& units_;   // the project's units when the dialog was made
    const Project culvert_;     // the culvert as its form shows it
    double crown_;              // m, the inlet crown the crest is compared with
    QTabWidget* pages_;
    QLineEdit* textbarrels_;
    std::array<QRadioButton*, 3> road_{};
    QLineEdit *textcrest_, *textcrestlen_, *textwidth_;
    QRadioButton *paved_, *gravel_;
    std::array<QLineEdit*, MaxCrestPoints> textstation_{}, textcrestel_{};
    std::array<QCheckBox*, CriterionCount> checkcrit_{};
    std::array<QLineEdit*, CriterionCount> textcrit_{};
    std::array<QLineEdit*, MaxDesignFloods> textfloodname_{}, textfloodq_{};

    // The group page: the list, its buttons and the form of the group shown.
    QListWidget* groupList_;
    QPushButton *add_, *duplicate_, *remove_;
    QLabel* groupNote_;
    QGroupBox *groupFrame_, *groupTable_;
    QLineEdit *gbarrels_, *gusel_, *gdsel_, *glength_, *grough_, *gentloss_, *gexloss_, *grise_, *gspan_, *gtop_;
    QLabel *griseLabel_, *gspanLabel_, *gtopLabel_;
    std::array<QRadioButton*, 5> gshape_{};
    QComboBox* ginlet_;
    std::vector<std::string> ginletCodes_;   // code of each item of ginlet_
    std::array<QLineEdit*, MaxGroupTableRows> gdepth_{}, gtopwid_{};
    int shownGroup_ = 1;
    bool filling_ = false;      // the group form is being filled: its changes are not the user's

    // The tailwater page.
    std::array<QRadioButton*, 3> source_{};  // boundary conditions, rating table, irregular channel
    QGroupBox *ratingFrame_, *sectionFrame_;
    std::array<QLineEdit*, MaxRatingPairs> textratingq_{}, textratingel_{};
    QRadioButton *ratingStop_, *ratingExtrapolate_;
    std::array<QLineEdit*, MaxSectionPoints> textsecstation_{}, textsecel_{};
    QLineEdit *textleftbank_, *textrightbank_, *textleftn_, *textmainn_, *textrightn_, *textsecslope_;

    CrossingFields kept_;  // the groups' forms (the one shown as last stored) and their groups
};

}  // namespace pm
