#pragma once
// An option button whose caption wraps over several lines: either drawn as a
// push button that stays pressed while selected (the page and sub-page
// buttons), or as an ordinary round option with a long caption beside it.
#include <QRadioButton>

class OptionButton : public QRadioButton {
    Q_OBJECT
    // A property, so that a form may set it by name as well as by its setter.
    Q_PROPERTY(Look look READ look WRITE setLook)
public:
    enum Look { Standard, Graphical };
    Q_ENUM(Look)
    explicit OptionButton(QWidget *parent = nullptr);

    Look look() const { return look_; }
    void setLook(Look look);

protected:
    void paintEvent(QPaintEvent *event) override;
    // The whole face reacts, not only the indicator and the text.
    bool hitButton(const QPoint &pos) const override;

private:
    Look look_ = Standard;
};
