#pragma once
// Which widgets are the framework's own windows, as the screen-reader layer tells them apart: the
// factory (WindowAccessible.h) answers for those, and the news gate and holds treat their news
// apart. Only the framework's .cpp files use this.
class QObject;

namespace fw {
class Window;
}

namespace fw::detail {

// The window made to show `object` itself (not one of its parents'), nullptr for any other.
Window* OwnWindowOf(const QObject* object);
// The kinds whose toolkit widget reads wrongly or not at all, which the factory answers for.
bool IsOurs(const Window& window);
// Decoration: a picture that neither names itself nor leads anywhere, nor holds other windows. It
// is left out of the tree, so news of it is news of nothing a reader can find.
bool IsOffTheBus(const QObject* object);

}  // namespace fw::detail
