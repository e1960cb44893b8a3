/*
 * Holds the test's recorder and decides by it both whether accessibility events are worth making
 * and where they end. Emit hands an event to the recorder while one is set, else to the bridge.
 */
#include "framework/detail/AccessibleEvents.h"

#include <QAccessible>
#include <utility>

#include "framework/Window.h"
#include "framework/detail/FocusNews.h"
#include "framework/detail/NewsGate.h"
#include "framework/detail/RegistryListeners.h"
#include "framework/detail/WindowAccessible.h"

namespace fw::detail {

namespace {

std::function<void(QAccessibleEvent&)>& Recorder() {
  static std::function<void(QAccessibleEvent&)> recorder;
  return recorder;
}

}  // namespace

void InstallAccessibility() {
  InstallWindowInterfaces();
  InstallNewsGate();
  WatchRegistry();
}

// A set recorder answers at once, so neither the toolkit nor ReaderMayListen is asked.
bool Listening() { return Recorder() || (QAccessible::isActive() && ReaderMayListen()); }

void Deliver(QAccessibleEvent& event) { Route(event); }

void AfterTheCall(QObject* context, std::function<void()> action) {
  // Queued even on the same thread: a direct call would run the action inside the caller.
  QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
}

void RecordAccessibleEvents(std::function<void(QAccessibleEvent&)> recorder) {
  Recorder() = std::move(recorder);
  // Otherwise FocusToldAlready would take a new recording's first focus event for a repeat when it
  // names the object told last before it.
  ForgetFocusTold();
}

bool Recording() { return static_cast<bool>(Recorder()); }

void Emit(QAccessibleEvent& event) {
  if (Recorder()) {
    Recorder()(event);
  } else {
    PassToBridge(event);
  }
}

}  // namespace fw::detail

namespace fw {

bool AssistiveTechnologyListens() { return detail::Listening(); }

}  // namespace fw
