#pragma once
// A message box with the critical-error icon, one OK button and a title of
// its own. Windows hold one as a replaceable function so tests can read it.
#include <QString>
#include <functional>

using CriticalBox = std::function<void(const QString &title, const QString &text)>;

// Shows the box over the active window and waits for OK. The text may break
// lines with CR LF, as the messages are written.
void showCriticalBox(const QString &title, const QString &text);
