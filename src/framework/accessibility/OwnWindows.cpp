/*
 * Tells apart the widgets that stand for a framework window from those merely inside one, and
 * decides which windows are answered for or left out of the tree.
 */
#include "framework/accessibility/OwnWindows.h"

#include <QWidget>

#include "framework/accessibility/WindowSide.h"

namespace fw::detail {

Window* OwnWindowOf(const QObject* object) {
  Window* window = Windows().WindowOf(object);
  return window && Windows().WidgetOf(window) == object ? window : nullptr;
}

// Owner-drawn and painted ones, and the buttons and dialogs whose names come from labels and
// captions.
bool IsOurs(const Window& window) {
  switch (Windows().KindOf(window)) {
    case WindowKind::PushButton:
    case WindowKind::CheckBox:
    case WindowKind::RadioButton:
    case WindowKind::GroupBox:
    case WindowKind::Text:
    case WindowKind::Picture:
    case WindowKind::Dialog:
    case WindowKind::AppWindow:
    case WindowKind::Page:
      return true;
    default:
      return false;
  }
}

bool IsOffTheBus(const QObject* object) {
  const Window* window = OwnWindowOf(object);
  if (!window || !IsOurs(*window)) return false;
  const WindowTraits traits = Windows().TraitsOf(*window);
  // An outright role settles the matter before the picture test: Hidden leaves out a window of any
  // kind listed in IsOurs, while another set role keeps even a bare, unnamed picture in.
  if (traits.role == AccessibleRole::Hidden) return true;
  if (traits.role != AccessibleRole::Automatic) return false;
  return Windows().KindOf(*window) == WindowKind::Picture && !traits.notifies && traits.bare &&
         Windows().ExplicitNameOf(*window).empty();
}

}  // namespace fw::detail
