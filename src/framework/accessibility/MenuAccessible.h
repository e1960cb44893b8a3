#pragma once
// The context menu as a screen reader reads it: a menu of menu items inside the window it opened
// over. The toolkit's own menu interface gives the application as the menu's parent, which counts
// no pop-up among its children: Orca took such a menu for a dead object and said neither the menu
// nor its place around the item it reached.
class QAccessibleInterface;
class QObject;
class QWidget;

namespace fw::detail {

// An interface for `object` when it is a context menu over one of the framework's windows, or one
// of its items; nullptr for anything else.
QAccessibleInterface* MakeMenuInterface(QObject* object);
// Whether `widget` is such a menu on show, which its window counts among its children.
bool IsShownContextMenu(const QWidget* widget);

}  // namespace fw::detail
