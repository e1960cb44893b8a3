#include "framework/toolkit/Host.h"

#include <QAbstractScrollArea>
#include <QPaintEvent>
#include <QWidget>
#include <unordered_map>

#include "framework/Window.h"
#include "framework/accessibility/AccessibleEvents.h"
#include "framework/painting/QtDeviceContext.h"
#include "framework/toolkit/InputRouter.h"
#include "framework/toolkit/WindowImpl.h"

namespace fw::detail {

namespace {

// The window of each widget made to show one. The input router asks for every event it sees: a
// property looked up by name would search the widget class's whole property table each time.
std::unordered_map<const QObject*, Window*>& Hosts() {
  static std::unordered_map<const QObject*, Window*> hosts;
  return hosts;
}

}  // namespace

void InitHost(QWidget* widget, Window* window) {
  InstallInputRouter();
  InstallAccessibility();
  Hosts()[widget] = window;
  QObject::connect(widget, &QObject::destroyed, [widget] { Hosts().erase(widget); });
  widget->setMouseTracking(true);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) area->viewport()->setMouseTracking(true);
}

Window* WindowOfWidget(const QObject* object) {
  for (const QObject* o = object; o; o = o->parent()) {
    if (!o->isWidgetType()) return nullptr;
    if (const auto host = Hosts().find(o); host != Hosts().end()) {
      Window* window = host->second;
      // A widget whose window let go of it (being destroyed) belongs to nobody.
      return window && window->Impl().widget == o ? window : nullptr;
    }
    if (static_cast<const QWidget*>(o)->isWindow()) return nullptr;  // a foreign pop-up
  }
  return nullptr;
}

Window* RegisteredWindow(const QObject* widget) {
  const auto host = Hosts().find(widget);
  return host == Hosts().end() ? nullptr : host->second;
}

std::vector<Window*> HostedWindows() {
  std::vector<Window*> windows;
  for (const auto& [widget, window] : Hosts()) {
    if (window && window->Impl().widget == widget) windows.push_back(window);
  }
  return windows;
}

QWidget* WidgetOf(const Window* window) { return window ? window->Impl().widget : nullptr; }

QWidget* ClientWidgetOf(const Window* window) { return window ? window->Impl().client : nullptr; }

void PaintHost(Window* window, QWidget* device, QPaintEvent*, const std::function<void()>& basePaint) {
  WindowImpl& impl = window->Impl();
  if (impl.suppressPaint || impl.widget != device) return;
  QWidget* target = device;
  Point origin = impl.clientOffset;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(device)) {
    // Painting lands on the viewport; the device context keeps the control's own coordinates.
    target = area->viewport();
    origin = {-target->x(), -target->y()};
  }
  QtDeviceContext dc(target, origin, basePaint, window->GetFont());
  DeviceContext* outer = impl.painting;
  impl.painting = &dc;
  window->Paint(dc);
  impl.painting = outer;
}

}  // namespace fw::detail
