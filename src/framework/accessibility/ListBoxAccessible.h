#pragma once
// A list box and a drop-down's list as assistive technologies read them: a list of its entries, as
// the toolkit's own interface reads them, but an entry of a list that is not on show (a list that
// closed is only hidden) reads neither as shown nor as focused: a screen reader took the closed
// list's highlighted entry for where the focus was.

namespace fw {
class Window;
}

namespace fw::detail {

// Installs the factory for the framework's list boxes and its drop-downs' lists (once; later calls
// do nothing).
void InstallListBoxAccessible();
// Once `list` owns its widget: drops what the toolkit made for the widget while it was being built,
// before the factory could know it, so that the next query gets this file's object.
void ClaimListBoxAccessible(Window& list);

}  // namespace fw::detail
