#pragma once
// A list view and its cells' pop-up lists as assistive technologies read them: the list as a
// table whose cells are what ListView::DescribeCell says (check box, combo box with its options as
// list items, push button, text), with their actions; a pop-up as the list of its cell's options.
// The toolkit makes these objects only when an assistive technology asks for them.

namespace fw {
class Window;
}

namespace fw::detail {

// Installs the factory for list views and their pop-ups (once; later calls do nothing).
void InstallListViewAccessible();
// Once `window` owns its widget, for a list view or a list view's pop-up: drops what the toolkit made for the
// widget while it was being built, before the factory could know it (only an active assistive
// technology makes anything then), so that the next query gets this file's object.
void ClaimAccessible(Window& window);
// Each does nothing unless one listens (detail::Listening).
void SendCellChanged(Window& list, int row, int column);
void SendCellEnabled(Window& list, int row, int column);
void SendCellFocus(Window& list, int row, int column);
void SendPopupHighlight(Window& popup);

}  // namespace fw::detail
