#pragma once
// A console key: flat colour, its caption wrapped to the key's width (the
// panel's keys are narrower than their captions), text() kept as given.
#include <QPushButton>

class PanelButton : public QPushButton {
    Q_OBJECT
public:
    PanelButton(const QString &caption, const QColor &face, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor face_;
};
