#pragma once
// A console key: flat colour, its caption wrapped to the key's width (the
// panel's keys are narrower than their captions), text() kept as given.
#include <QColor>
#include <QPushButton>

class PanelButton : public QPushButton {
    Q_OBJECT
    // The key's face colour (the form sets it).
    Q_PROPERTY(QColor face READ face WRITE setFace)
public:
    explicit PanelButton(QWidget *parent = nullptr);

    QColor face() const { return face_; }
    void setFace(const QColor &face);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor face_;
};
