#pragma once

#include <memory>

class QWidget;

namespace pm {

// Help topics by context number.
enum HelpContext { HelpMainWindow = 1, HelpBoundaryConditions = 2, HelpCulvertGeometry = 3,
                   HelpResultsTable = 4, HelpMethod = 5, HelpCrossing = 6, HelpVariants = 7 };

// The help system of the program: contents, search by partial key, a topic by context number.
class Help {
public:
    virtual ~Help() = default;
    virtual void ShowHelpContents() = 0;
    virtual void SearchHelp() = 0;        // opens the search with an empty key
    virtual void ShowTopic(int context) = 0;
    virtual void QuitHelp() = 0;          // closes the viewer
};

// The program's own help viewer over the shipped topics.
Help* CreateHelpViewer(QWidget* owner);

// The help viewer, built the first time a topic is asked for (quitting before that does
// nothing); a window of its own that opens beside the anchor window, or centred on it
// where the screen has no room beside it.
std::unique_ptr<Help> CreateHelpOnDemand(QWidget* anchor);

}  // namespace pm
