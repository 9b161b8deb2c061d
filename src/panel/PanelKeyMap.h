#pragma once
// Keys that work the panel's buttons, from the panel or from any other window
// given (the board). A key clicks its button exactly as a click on the
// button's middle would: the same handler, sound and rules. A key whose
// button is disabled, hidden or covered (the route-entry frame behind the
// other one) does nothing, as a click there would not reach it.
#include <QList>
#include <QKeySequence>
#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;

class PanelKeyMap : public QObject {
    Q_OBJECT
public:
    // Keys of the buttons of panel (its child, gone with it).
    explicit PanelKeyMap(QWidget *panel);

    // keys click button; names is how its tooltip names them ("→ / PageDown").
    // Buttons may share a key: it clicks the one a click would reach.
    void bind(QAbstractButton *button, const QList<QKeySequence> &keys, const QString &names);
    // key runs action, a named operation with no button of its own; the
    // operation decides whether it applies.
    void bindOperation(const QKeySequence &key, std::function<void()> action);
    // The keys also work while window is the active window.
    void listenOn(QWidget *window);

    // A key switched off is left to the widget in focus (Space to a focused
    // button), as if it were bound to nothing.
    void setKeyEnabled(const QKeySequence &key, bool enabled);

    // What a press of key does: the button clicked, or none.
    QAbstractButton *press(const QKeySequence &key);
    // Whether a click on the button's middle would reach the button.
    static bool reachable(const QAbstractButton *button);

private:
    void addShortcut(QWidget *window, const QKeySequence &key);

    struct Binding {
        QKeySequence key;
        QList<QAbstractButton *> buttons;
        std::function<void()> action; // when no button is reached
    };
    QList<Binding> bindings_;
    QList<QWidget *> windows_;
    QList<QKeySequence> switchedOff_;
};
