#pragma once

#include <QDialog>

namespace pm {

// Help > About: the program's name, version, date and publisher.
class About : public QDialog {
    Q_OBJECT
public:
    explicit About(QWidget* parent = nullptr);
};

}  // namespace pm
