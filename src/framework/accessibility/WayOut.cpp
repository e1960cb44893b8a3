#include "framework/accessibility/WayOut.h"

#include <QAccessible>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <utility>

namespace fw::detail {

namespace {

std::function<void(QAccessibleEvent&)>& Recorder() {
  static std::function<void(QAccessibleEvent&)> recorder;
  return recorder;
}

}  // namespace

void Emit(QAccessibleEvent& event) {
  if (Recorder()) {
    Recorder()(event);
  } else {
    PassToBridge(event);
  }
}

void PassToBridge(QAccessibleEvent& event) {
  // Straight to the bridge, past the update handler, which stays installed: what the bridge raises
  // while it handles this event comes through the gate too.
  if (!QAccessible::isActive()) return;
  QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
  if (QPlatformAccessibility* bridge = integration ? integration->accessibility() : nullptr) {
    bridge->notifyAccessibilityUpdate(&event);
  }
}

void RecordTo(std::function<void(QAccessibleEvent&)> recorder) { Recorder() = std::move(recorder); }

bool Recording() { return static_cast<bool>(Recorder()); }

}  // namespace fw::detail
