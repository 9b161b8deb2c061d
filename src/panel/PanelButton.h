#pragma once
// A console key: flat colour, its caption wrapped to the key's width (the
// panel's keys are narrower than their captions), text() kept as given.
// Raised and pressed in, or, with an edge colour, flat in a one-pixel edge
// that stays as it is while pressed (the broadcast frame's keys).
#include <QColor>
#include <QPushButton>

class QPainter;

class PanelButton : public QPushButton {
    Q_OBJECT
    // The key's face colour (the form sets it).
    Q_PROPERTY(QColor face READ face WRITE setFace)
    // The flat key's edge; none (invalid) for the raised key.
    Q_PROPERTY(QColor edge READ edge WRITE setEdge)
public:
    explicit PanelButton(QWidget *parent = nullptr);

    QColor face() const { return face_; }
    void setFace(const QColor &face);
    QColor edge() const { return edge_; }
    void setEdge(const QColor &edge);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    static void drawBevel(QPainter &p, const QRect &r, bool down);
    QColor face_;
    QColor edge_;
};
