/*
 * Turns key presses into clicks on buttons or into named operations. Each key has one entry in
 * bindings_ and one QShortcut in each listening window; each shortcut leads to press(), which
 * picks the first reachable button or else runs the key's action.
 */
#include "panel/PanelKeyMap.h"

#include <QAbstractButton>
#include <algorithm>
#include <QShortcut>
#include <QWidget>

PanelKeyMap::PanelKeyMap(QWidget *panel) : QObject(panel)
{
    setObjectName(QStringLiteral("PanelKeyMap"));
    listenOn(panel);
}

void PanelKeyMap::bind(QAbstractButton *button, const QList<QKeySequence> &keys, const QString &names)
{
    for (const QKeySequence &key : keys) {
        auto it = std::find_if(bindings_.begin(), bindings_.end(), [&key](const Binding &b) { return b.key == key; });
        if (it != bindings_.end()) {
            // The key already has its shortcuts, so only the button joins the entry; press() tries
            // the buttons in the order they were bound.
            it->buttons << button;
            continue;
        }
        bindings_ << Binding{key, {button}, {}};
        for (QWidget *window : windows_) addShortcut(window, key);
    }
    const QString hint = QStringLiteral("キー: ") + names;
    button->setToolTip(button->toolTip().isEmpty() ? hint : button->toolTip() + u'\n' + hint);
}

void PanelKeyMap::bindOperation(const QKeySequence &key, std::function<void()> action)
{
    auto it = std::find_if(bindings_.begin(), bindings_.end(), [&key](const Binding &b) { return b.key == key; });
    if (it != bindings_.end()) {
        it->action = std::move(action);
        return;
    }
    bindings_ << Binding{key, {}, std::move(action)};
    for (QWidget *window : windows_) addShortcut(window, key);
}

void PanelKeyMap::listenOn(QWidget *window)
{
    // Covers the keys bound so far, while bind() and bindOperation() cover the windows known so
    // far, so the calls may come in either order.
    windows_ << window;
    for (const Binding &b : bindings_) addShortcut(window, b.key);
}

void PanelKeyMap::addShortcut(QWidget *window, const QKeySequence &key)
{
    // One shortcut per key and window: two would be ambiguous and fire neither.
    auto *shortcut = new QShortcut(key, window);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setAutoRepeat(false);
    // A key switched off earlier stays off in a window added later.
    shortcut->setEnabled(!switchedOff_.contains(key));
    connect(shortcut, &QShortcut::activated, this, [this, key] { press(key); });
}

void PanelKeyMap::setKeyEnabled(const QKeySequence &key, bool enabled)
{
    // Removed first in either case, so a key is listed at most once.
    switchedOff_.removeAll(key);
    if (!enabled) switchedOff_ << key;
    for (QWidget *window : windows_)
        for (QShortcut *shortcut : window->findChildren<QShortcut *>(Qt::FindDirectChildrenOnly))
            if (shortcut->key() == key) shortcut->setEnabled(enabled);
}

QAbstractButton *PanelKeyMap::press(const QKeySequence &key)
{
    for (const Binding &b : bindings_) {
        if (b.key != key) continue;
        for (QAbstractButton *button : b.buttons)
            if (reachable(button)) {
                button->click();
                return button;
            }
        // Reached only when no button took the key; the result is then null although the action
        // ran.
        if (b.action) b.action();
    }
    return nullptr;
}

bool PanelKeyMap::reachable(const QAbstractButton *button)
{
    if (!button->isEnabled() || !button->isVisible()) return false;
    const QWidget *window = button->window();
    // childAt() gives the topmost visible child at that point, so a widget lying over the button's
    // middle makes it unreachable. A child of the button itself still counts as the button.
    const QWidget *hit = window->childAt(button->mapTo(window, button->rect().center()));
    return hit == button || button->isAncestorOf(hit);
}
