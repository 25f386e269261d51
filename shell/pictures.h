#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

namespace pm {

// The drawings of the toolbar buttons, by button index of the strip.
enum class Picture { None, New, Open, Save, Run, Back, Table, Profile, Rating, Copy, Print };

// A 24 x 22 pixel toolbar picture, drawn afresh at every size and pixel ratio.
QIcon ToolbarPicture(Picture picture);

// A picture button of the toolbar strip: shows its picture, draws a single-line border
// while the mouse button is held on it, reports clicks and the pointer moving over it.
class PictureButton : public QWidget {
    Q_OBJECT
public:
    PictureButton(int index, QWidget* parent);

    int index() const { return index_; }
    void setPicture(Picture picture);
    Picture picture() const { return picture_; }
    bool pressedBorder() const { return pressed_; }

signals:
    void clicked(int index);
    void hovered(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    int index_;
    Picture picture_ = Picture::None;
    QIcon icon_;
    bool pressed_ = false;
};

}  // namespace pm
