#pragma once
// The hold of the user interface while a sound plays to its end: the windows
// take no input, and every such hold ends.
//   - input that arrives during the hold is dropped, so that keys pressed
//     meanwhile start nothing (and no further hold) once it is over;
//   - a window's close request (its close box) ends the hold and is carried
//     out right after it;
//   - a hold inside a hold holds nothing more.
// Off the application's main thread (or without an application) it is a
// plain wait.
#include <functional>

namespace sound {

// Runs wait, handing it the question it asks every millisecond or so:
// whether to keep waiting (false once the user asked to close a window).
void holdInterface(const std::function<void(const std::function<bool()> &keepWaiting)> &wait);

} // namespace sound
