#include "framework/detail/FocusNews.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "framework/detail/AccessibleEvents.h"
#include "framework/detail/NewsGate.h"

namespace fw::detail {

namespace {

struct Hold {
  QPointer<QWidget> top;
  QAccessible::Id last = 0;  // the interface of the last focus event held back
  bool releasing = false;
};

std::optional<Hold> g_hold;

// A busy window's hold: counted, and kept after the last release until the focus is put back.
struct BusyHold {
  QPointer<QWidget> top;
  int count = 0;
};

std::vector<BusyHold> g_busy;

QAccessible::Id g_toldLast = 0;  // the object last told to have the focus

// One focus event for the control that has `top`'s focus: what the control reads as focused inside
// it (a grid's cell), else the control; `told`, when it reads inside that control, stands for it.
void TellFocusOf(const QWidget* top, QAccessibleInterface* told) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != top) return;
  if (!told || !told->isValid() || WidgetRead(told) != focus) {
    told = QAccessible::queryAccessibleInterface(focus);
    if (QAccessibleInterface* inside = told ? told->focusChild() : nullptr) told = inside;
  }
  if (!told) return;
  QAccessibleEvent event(told, QAccessible::Focus);
  Deliver(event);
}

void Release() {
  const std::optional<Hold> hold = std::exchange(g_hold, std::nullopt);
  if (!hold || !hold->top || !Listening()) return;
  TellFocusOf(hold->top, hold->last ? QAccessible::accessibleInterface(hold->last) : nullptr);
}

std::vector<BusyHold>::iterator BusyHoldOf(const QWidget* top) {
  g_busy.erase(std::remove_if(g_busy.begin(), g_busy.end(), [](const BusyHold& h) { return !h.top; }), g_busy.end());
  return std::find_if(g_busy.begin(), g_busy.end(), [top](const BusyHold& h) { return h.top == top; });
}

// Runs `call` once the events posted so far, and those they post, have been handled.
void AfterWhatIsPosted(std::function<void()> call) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [call = std::move(call)] { QMetaObject::invokeMethod(QCoreApplication::instance(), call, Qt::QueuedConnection); },
      Qt::QueuedConnection);
}

}  // namespace

void HoldFocusNews(QWidget* top) {
  if (!top || !Listening()) return;
  if (g_hold && g_hold->top == top) return;
  g_hold = Hold{top};
}

void ReleaseFocusNewsLater() {
  if (!g_hold || g_hold->releasing || !QCoreApplication::instance()) return;
  g_hold->releasing = true;
  QMetaObject::invokeMethod(QCoreApplication::instance(), &Release, Qt::QueuedConnection);
}

void HoldBusyFocusNews(QWidget* top) {
  if (!top || !Listening()) return;
  auto hold = BusyHoldOf(top);
  if (hold == g_busy.end()) hold = g_busy.insert(g_busy.end(), BusyHold{top, 0});
  ++hold->count;
}

void ReleaseBusyFocusNews(QWidget* top) {
  auto hold = BusyHoldOf(top);
  if (hold == g_busy.end() || hold->count == 0 || --hold->count > 0 || !QCoreApplication::instance()) return;
  // After what the duty's end posted (the focus put back where it belongs).
  AfterWhatIsPosted([top = QPointer<QWidget>(top)] {
    auto ended = BusyHoldOf(top);
    if (ended == g_busy.end() || ended->count > 0) return;
    g_busy.erase(ended);
    if (top && Listening()) TellFocusOf(top, nullptr);
  });
}

bool FocusNewsHeld(QAccessibleEvent& event) {
  const bool focus = event.type() == QAccessible::Focus;
  if (!focus && !IsTextNews(event.type())) return false;
  QAccessibleInterface* iface = event.accessibleInterface();
  const QWidget* widget = WidgetRead(iface);
  if (!widget) return false;
  if (focus && BusyHoldOf(widget->window()) != g_busy.end()) return true;
  if (!g_hold || !g_hold->top || widget->window() != g_hold->top) return false;
  if (focus) g_hold->last = QAccessible::uniqueId(iface);
  return true;
}

bool FocusToldAlready(QAccessibleEvent& event) {
  QAccessibleInterface* iface = event.accessibleInterface();
  const QAccessible::Id id = iface ? QAccessible::uniqueId(iface) : 0;
  return std::exchange(g_toldLast, id) == id && id != 0;
}

void ForgetFocusTold() { g_toldLast = 0; }

}  // namespace fw::detail
