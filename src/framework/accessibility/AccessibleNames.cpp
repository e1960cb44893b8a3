#include "framework/accessibility/AccessibleNames.h"

#include <QAccessible>
#include <QLabel>
#include <QWidget>
#include <string>
#include <utility>

#include "framework/accessibility/NewsGate.h"
#include "framework/accessibility/OwnWindows.h"
#include "framework/accessibility/RegistryListeners.h"
#include "framework/accessibility/WindowSide.h"
#include "framework/toolkit/Convert.h"

namespace fw::detail {

namespace {

// A name a screen reader may know: one it read, or one on show. Names set while a window is made
// or hidden, before anyone read them, are worth no event, nor is a name it knows already (a flood of
// them makes Orca drop events). The gate tells it when it shows (StateNews.h).
void SendNameChanged(Window* window) {
  const std::optional<std::string>& known = Windows().MemoryOf(*window).nameKnown;
  QWidget* widget = Windows().WidgetOf(window);
  if (!widget || !(widget->isVisible() || known)) return;
  if (Windows().NameOf(*window) == known) return;
  QAccessibleEvent event(widget, QAccessible::NameChanged);
  Deliver(event);
}

}  // namespace

// A native control keeps the toolkit's interface, which reads the widget's own name.
void NameNative(Window* window) {
  QWidget* widget = Windows().WidgetOf(window);
  if (!widget || IsOurs(*window)) return;
  // Its text is its value (an edit's contents): the name is the explicit one, else its label's.
  const std::string explicitName = Windows().ExplicitNameOf(*window);
  const Window* label = Windows().LabelOf(*window);
  QString name;
  if (!explicitName.empty()) {
    name = ToQt(explicitName);
  } else if (label) {
    name = ToQt(StripMnemonic(Windows().TextOf(*label)));
  } else {
    return;
  }
  // The toolkit tells a name set again as a change.
  if (widget->accessibleName() != name) widget->setAccessibleName(name);
  // The toolkit's interfaces know a label only as a text label whose buddy the control is, and a
  // combo box reads its current text as its name: without the tie a screen reader says the value
  // alone ("Worldwide combo box").
  if (auto* text = qobject_cast<QLabel*>(Windows().WidgetOf(label)); text && text->parentWidget() == widget->parentWidget()) {
    text->setBuddy(widget);
  }
}

void UntieNative(const Window* label, const Window* control) {
  auto* text = qobject_cast<QLabel*>(Windows().WidgetOf(label));
  if (text && text->buddy() && text->buddy() == Windows().WidgetOf(control)) text->setBuddy(nullptr);
}

void ExplicitNameChanged(Window* window) {
  NameNative(window);
  if (Listening() && IsOurs(*window)) SendNameChanged(window);
}

void ListOpenChanged(Window* window) {
  QWidget* widget = Windows().WidgetOf(window);
  if (!Windows().TraitsOf(*window).opensList || !widget || !Listening() || !IsOurs(*window)) return;
  QAccessible::State changed;
  changed.expanded = true;
  changed.collapsed = true;
  QAccessibleStateChangeEvent event(widget, changed);
  Deliver(event);
}

void AccessibleTextChanged(Window* window) {
  for (Window* control : Windows().LabelledBy(*window)) {
    if (!Windows().ExplicitNameOf(*control).empty()) continue;
    NameNative(control);
    if (Listening() && IsOurs(*control) && Windows().TextOf(*control).empty()) SendNameChanged(control);
  }
  if (Listening() && IsOurs(*window)) SendNameChanged(window);
}

void AccessibleWidgetMade(Window* window) { NameNative(window); }

std::optional<std::string> KnownNameOf(const QWidget* widget) {
  const Window* window = OwnWindowOf(widget);
  return window && IsOurs(*window) ? Windows().MemoryOf(*window).nameKnown : std::nullopt;
}

bool NameNewsSince(QWidget* widget, const std::optional<std::string>& before) {
  Window* window = OwnWindowOf(widget);
  if (!window || !IsOurs(*window)) return true;
  std::string name = Windows().NameOf(*window);
  Windows().MemoryOf(*window).nameKnown = name;
  return name != before;
}

}  // namespace fw::detail
