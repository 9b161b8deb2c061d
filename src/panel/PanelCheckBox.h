#pragma once
// The console's check box: a plain square in the caption's colour, filled
// with it when checked, on the box's own face.
#include <QCheckBox>

class PanelCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit PanelCheckBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;
};
