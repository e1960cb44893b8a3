#include "framework/accessibility/OwnWindows.h"

#include <QWidget>

#include "framework/Button.h"
#include "framework/Dialog.h"
#include "framework/Static.h"
#include "framework/toolkit/Host.h"
#include "framework/toolkit/WindowImpl.h"

namespace fw::detail {

Window* OwnWindowOf(const QObject* object) {
  Window* window = WindowOfWidget(object);
  return window && WidgetOf(window) == object ? window : nullptr;
}

// Owner-drawn and painted ones, and the buttons and dialogs whose names come from labels and
// captions.
bool IsOurs(const Window& window) {
  return dynamic_cast<const Button*>(&window) || dynamic_cast<const Static*>(&window) ||
         dynamic_cast<const Dialog*>(&window);
}

bool IsOffTheBus(const QObject* object) {
  const Window* window = OwnWindowOf(object);
  if (!window || !IsOurs(*window)) return false;
  if (window->GetAccessibleRole() == AccessibleRole::Hidden) return true;
  if (window->GetAccessibleRole() != AccessibleRole::Automatic) return false;
  const auto* still = dynamic_cast<const Static*>(window);
  return still && still->IsPicture() && !(still->GetStyle() & CS_NOTIFY) && window->GetChildren().empty() &&
         ClientWidgetOf(window) == WidgetOf(window) && window->Impl().accessibleName.empty();
}

}  // namespace fw::detail
