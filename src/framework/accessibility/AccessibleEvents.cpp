#include "framework/accessibility/AccessibleEvents.h"

#include <QAccessible>
#include <QWidget>
#include <utility>
#include <vector>

#include "framework/Window.h"
#include "framework/accessibility/FocusNews.h"
#include "framework/accessibility/NewsGate.h"
#include "framework/accessibility/RegistryListeners.h"
#include "framework/accessibility/StateNews.h"
#include "framework/accessibility/WindowAccessible.h"
#include "framework/toolkit/Later.h"

namespace fw::detail {

namespace {

std::function<void(QAccessibleEvent&)>& Recorder() {
  static std::function<void(QAccessibleEvent&)> recorder;
  return recorder;
}

std::vector<std::function<void()>>& Observers() {
  static std::vector<std::function<void()>> observers;
  return observers;
}

}  // namespace

void WhenListeningMayChange(std::function<void()> observer) { Observers().push_back(std::move(observer)); }

void ListeningMayHaveChanged() {
  for (const std::function<void()>& observer : Observers()) observer();
}

void InstallAccessibility() {
  InstallWindowInterfaces();
  InstallNewsGate();
  WatchWhatReadersSee();
  WatchRegistry();
}

bool Listening() { return Recorder() || (QAccessible::isActive() && ReaderMayListen()); }

void Deliver(QAccessibleEvent& event) {
  // As the toolkit does before its update handler: a table's interface follows its model first.
  if (event.type() == QAccessible::TableModelChanged) {
    QAccessibleInterface* iface = event.accessibleInterface();
    if (QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr) {
      table->modelChange(static_cast<QAccessibleTableModelChangeEvent*>(&event));
    }
  }
  Route(event);
}

void AfterTheCall(QObject* context, std::function<void()> action) {
  if (context) AfterTheTurn(std::move(action), context);
}

void RecordAccessibleEvents(std::function<void(QAccessibleEvent&)> recorder) {
  Recorder() = std::move(recorder);
  ForgetFocusTold();
  ListeningMayHaveChanged();
}

bool Recording() { return static_cast<bool>(Recorder()); }

void Emit(QAccessibleEvent& event) {
  if (event.type() == QAccessible::Focus) {
    if (QWidget* widget = WidgetRead(event.accessibleInterface())) TellNameBeforeFocus(widget);
  }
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
