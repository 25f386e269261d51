#pragma once

#include <array>

#include <QWidget>

#include "culvert_fields.h"
#include "project.h"
#include "prompts.h"
#include "results.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pm {

// The culvert input window: barrel data, shape and the buttons of the secondary dialogs.
// Typing changes nothing in the project until ParseCulvertForm reads the fields.
class CulvGeometry : public QWidget {
    Q_OBJECT
public:
    CulvGeometry(Project& prj, Prompts& prompts, QWidget* parent = nullptr);  // FillCulvertForm on construction

    void FillCulvertForm();
    // Reads the fields into the project; sets InputErrorCount/InputErrorMessage; no message box.
    void ParseCulvertForm();
    // The reading before a save (ParseCulvertFormToSave): empty entries store 0.
    void ParseCulvertFormToSave();
    // The project with the culvert as the form shows it (read as Save reads it), the project
    // left as it is.
    Project ShownCulvert() const;
    // The shape code (1..5) chosen on the form, the project's while none is.
    int ChosenShape() const;

    CulvertFields fields() const;
    const UnitSystem& units() const { return units_; }   // of the captions and the fields
    void setFields(const CulvertFields& f);
    void ShowShapeFields(int shapeCode);

signals:
    void hint(const QString& text);   // status-line text for the main window
    // An entry was typed or chosen, or a dialog of the form (user table, boundary conditions,
    // crossing) closed: what the form and the project hold may have changed.
    void edited();

private:
    void updateSlope();
    void otherClicked();
    void shapePropertiesClicked();
    void boundaryClicked();
    void crossingClicked();
    void showInputError();

    Project& prj_;
    Prompts& prompts_;
    const UnitSystem& units_;   // the project's units when the form was made: captions and fields
    SectionTable xsTable_;
    QLineEdit *textDesc_, *textusel_, *textdsel_, *textlength_, *textroughness_, *textentloss_, *textexloss_;
    QLineEdit *textRise_, *textSpan_, *textTop_;
    QLabel *rise_, *span_, *top_, *labculslope_;
    std::array<QRadioButton*, 5> shape_{};
    QPushButton* other_;
};

}  // namespace pm
