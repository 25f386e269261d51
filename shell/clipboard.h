#pragma once

#include <QImage>
#include <QString>

#include "curve_drawing.h"
#include "project.h"
#include "restab_cells.h"
#include "result_table.h"
#include "results.h"

namespace pm {

// The system clipboard; tests pass a recording double.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    virtual void setText(const QString& text) = 0;
    virtual void setImage(const QImage& image) = 0;
};

class QtClipboard : public Clipboard {
public:
    void clear() override;
    void setText(const QString& text) override;
    void setImage(const QImage& image) override;
};

// The results as tab-separated text with carriage-return row ends, numbers with the decimal
// separator of the user's number settings: the summary (with a crossing, every row the
// grid shows under it), the stations, the design floods and the notes.
QString ResultsClipboardText(const ResultTable& t);
// The same of a run shown in the project's display units.
QString ResultsClipboardText(const Project& prj, const RunResults& res);

// The cells of a grid as the results are copied: tab-separated, carriage-return row ends,
// numbers (and the margin of a criterion's mark, "PASS 0.284") with the decimal separator of
// the user's number settings.
QString GridClipboardText(const GridTexts& cells);

// The comparison of variants as it is copied: the comparison's grid (GridClipboardText),
// then a blank row and a line on each variant's design.
QString ComparisonClipboardText(const ComparisonData& compare);

// Copies the view named by activeView: 1 the results text, 2 profileImage, 3 ratingImage,
// 4 curveImage (the performance curve), 5 the comparison's text.
void CopyActiveView(int activeView, const Project& prj, const RunResults& res, Clipboard& cb,
                    const QImage& profileImage, const QImage& ratingImage,
                    const QImage& curveImage = QImage(), const ComparisonData* compare = nullptr);

}  // namespace pm
