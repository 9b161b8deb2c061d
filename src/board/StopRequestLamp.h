#pragma once
// The 「次とまります」 lamp beside the fare heading: dark until a passenger
// presses the stop request, then lit in the red of a bus's request lamps.
// The characters run top to bottom, as the board's other vertical texts.
#include <QWidget>

class StopRequestLamp : public QWidget {
    Q_OBJECT
public:
    explicit StopRequestLamp(QWidget *parent = nullptr);

    static QString text() { return QStringLiteral("次とまります"); }
    void setLit(bool lit);
    bool isLit() const { return lit_; }
    // The colour of the lit characters, which tests look for.
    static QColor litColor() { return QColor(0xFF, 0x30, 0x20); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool lit_ = false;
};
