#pragma once
// A caption in a one-pixel frame of a colour of its own (the caption's text
// has another), the text placed as in any framed label.
#include <QColor>
#include <QLabel>

class FramedLabel : public QLabel {
    Q_OBJECT
public:
    explicit FramedLabel(QWidget *parent = nullptr);

    QColor border() const { return border_; }
    void setBorder(const QColor &border);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QColor border_;
};
