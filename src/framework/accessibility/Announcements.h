#pragma once
// What a status line says to a screen reader without the focus moving: each announcement a
// notification of its own that shows under it. Only the framework's .cpp files use this.
#include <QList>
#include <string>

class QAccessibleInterface;

namespace fw {
class Window;
}

namespace fw::detail {

struct AccessibleMemory;

// Says `text` for a status line to a reader that listens, and tells the news held for its
// announcement that it came.
void Announce(Window& window, const std::string& text);
// The window's notifications made so far, the newest last.
QList<QAccessibleInterface*> AnnouncementsOf(const Window& window);
// The window's widget goes: so does what it announced through.
void AccessibleWidgetGone(AccessibleMemory& memory);

}  // namespace fw::detail
