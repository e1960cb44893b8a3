/*
 * Copies what Qt's accessibility interfaces say of a window into plain structs of words, and does
 * the same for accessibility events. A tree is read on request: AccessibleInterfaceOf finds the
 * widget's interface and Read walks down from it. Events come the other way: while a
 * ScopedAccessibility lives, the callback it installs passes them through Record and appends the
 * results to its list. ToolkitRecorder, when asked for, watches widget changes and feeds events
 * made from them to detail::Route. Both paths share the role words and the rule that ties an
 * object to its window.
 */
#include "framework/AccessibleTree.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <utility>

#include "framework/Window.h"
#include "framework/accessibility/AccessibleEvents.h"
#include "framework/accessibility/NewsGate.h"
#include "framework/toolkit/Convert.h"
#include "framework/toolkit/Host.h"

namespace fw {

namespace {

std::string RoleWord(QAccessible::Role role) {
  static const std::pair<QAccessible::Role, const char*> kWords[] = {
      {QAccessible::PushButton, "push button"}, {QAccessible::StaticText, "label"},
      {QAccessible::RadioButton, "radio button"}, {QAccessible::CheckBox, "check box"},
      {QAccessible::Graphic, "image"},          {QAccessible::Pane, "panel"},
      {QAccessible::Dialog, "dialog"},          {QAccessible::Window, "frame"},
      {QAccessible::Grouping, "grouping"},      {QAccessible::ComboBox, "combo box"},
      {QAccessible::EditableText, "text"},      {QAccessible::List, "list"},
      {QAccessible::ListItem, "list item"},     {QAccessible::Table, "table"},
      {QAccessible::ProgressBar, "progress bar"}, {QAccessible::Client, "filler"},
      {QAccessible::ScrollBar, "scroll bar"},   {QAccessible::SpinBox, "spin button"},
      {QAccessible::Cell, "table cell"},        {QAccessible::ColumnHeader, "column header"},
      {QAccessible::Tree, "tree"},              {QAccessible::TreeItem, "tree item"},
      {QAccessible::StatusBar, "status bar"},   {QAccessible::Notification, "notification"},
  };
  for (const auto& [r, word] : kWords) {
    if (r == role) return word;
  }
  // A role without a word keeps its number in decimal, while Qt's header lists roles in hex:
  // QAccessible::Link, 0x1E, reads "role 30".
  return "role " + std::to_string(static_cast<int>(role));
}

std::string EventWord(QAccessible::Event type) {
  switch (type) {
    case QAccessible::NameChanged:
      return "name changed";
    case QAccessible::DescriptionChanged:
      return "description changed";
    case QAccessible::Alert:
      return "alert";
    case QAccessible::ObjectShow:
      return "shown";
    case QAccessible::ObjectHide:
      return "hidden";
    case QAccessible::Focus:
      return "focus";
    case QAccessible::StateChanged:
      return "state changed";
    case QAccessible::ValueChanged:
      return "value changed";
    default:
      return "event " + std::to_string(static_cast<int>(type));
  }
}

// The words come in the order of the table, whatever order the states were set in: a focused,
// ticked check box gives "focusable", "focused", "checkable", "checked".
std::vector<std::string> StateWords(const QAccessible::State& s) {
  std::vector<std::string> words;
  const std::pair<bool, const char*> kStates[] = {
      {static_cast<bool>(s.focusable), "focusable"}, {static_cast<bool>(s.focused), "focused"},
      {static_cast<bool>(s.checkable), "checkable"}, {static_cast<bool>(s.checked), "checked"},
      {static_cast<bool>(s.invisible), "invisible"}, {static_cast<bool>(s.disabled), "disabled"},
      {static_cast<bool>(s.defaultButton), "default"}, {static_cast<bool>(s.expandable), "expandable"},
      {static_cast<bool>(s.expanded), "expanded"},   {static_cast<bool>(s.editable), "editable"},
      {static_cast<bool>(s.readOnly), "read-only"},
  };
  for (const auto& [on, word] : kStates) {
    if (on) words.emplace_back(word);
  }
  return words;
}

// The window made to show `object` itself (not one of its parents'), nullptr for any other.
Window* OwnWindow(const QObject* object) {
  Window* window = object ? detail::WindowOfWidget(object) : nullptr;
  return window && detail::WidgetOf(window) == object ? window : nullptr;
}

AccessibleNode Read(QAccessibleInterface* iface, int depth) {
  AccessibleNode node;
  // A null or invalid interface gives an empty node instead of being skipped, so the children of a
  // node keep the positions their interfaces have.
  if (!iface || !iface->isValid()) return node;
  node.role = RoleWord(iface->role());
  node.name = detail::FromQt(iface->text(QAccessible::Name));
  node.value = detail::FromQt(iface->text(QAccessible::Value));
  node.states = StateWords(iface->state());
  for (const auto& [other, relation] : iface->relations(QAccessible::Label)) {
    node.labelledBy.push_back(detail::FromQt(other->text(QAccessible::Name)));
  }
  node.window = OwnWindow(iface->object());
  // Bounds the recursion. The root is depth 0, a node at depth 32 still reads its children, and
  // those at 33 return here with their own fields filled but no children, so a tree has at most 34
  // levels.
  if (depth > 32) return node;
  for (int i = 0; i < iface->childCount(); ++i) node.children.push_back(Read(iface->child(i), depth + 1));
  return node;
}

// Everything is copied while the event is being delivered, so the record stays readable after the
// object changes or goes. Without an interface the role and name stay empty, but the window can
// still come from the event's object.
AccessibleEventRecord Record(QAccessibleEvent& event) {
  AccessibleEventRecord record;
  record.type = EventWord(event.type());
  QAccessibleInterface* iface = event.accessibleInterface();
  if (iface) {
    record.role = RoleWord(iface->role());
    record.name = detail::FromQt(iface->text(QAccessible::Name));
    // An unnamed object is read by the labels inside it, as a notification is.
    for (int i = 0; record.name.empty() && i < iface->childCount(); ++i) {
      // Looks at direct children and passes over labels with an empty name: an image, a label ""
      // and a label "Done" give "Done".
      if (QAccessibleInterface* child = iface->child(i); child && child->role() == QAccessible::StaticText) {
        record.name = detail::FromQt(child->text(QAccessible::Name));
      }
    }
  }
  // A cell or an option is no widget: the nearest interface above it that is one names the window.
  QObject* object = event.object();
  // Stops at the first object found, even if it is no window's own widget; OwnWindow then gives
  // nullptr, as it does when the climb ends without one.
  for (QAccessibleInterface* above = iface; !object && above; above = above->parent()) object = above->object();
  record.window = OwnWindow(object);
  // The type has to be checked before the cast, since changedStates exists only in the state
  // change subclass.
  if (event.type() == QAccessible::StateChanged) {
    const QAccessible::State changed = static_cast<QAccessibleStateChangeEvent&>(event).changedStates();
    record.checkedChanged = changed.checked;
    record.enabledChanged = changed.disabled;
  }
  return record;
}

// The toolkit's own news of a widget, as it sends it to an active assistive technology: made from
// the change itself, since the toolkit makes none without one, and on its way through the same gate
// that holds or drops what a screen reader would not hear.
class ToolkitRecorder : public QObject {
 public:
  // Installed on the application, so it needs an existing instance and sees events before their
  // receivers handle them. QObject's destructor takes the filter off again.
  ToolkitRecorder() { QCoreApplication::instance()->installEventFilter(this); }

  bool eventFilter(QObject* receiver, QEvent* event) override {
    // An application-wide filter also gets events for objects that are no widgets, such as a
    // QWindow; the cast below relies on this check.
    if (!receiver->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(receiver);
    switch (event->type()) {
      case QEvent::Show: {
        QAccessibleEvent shown(widget, QAccessible::ObjectShow);
        detail::Route(shown);
        break;
      }
      case QEvent::Hide: {
        QAccessibleEvent hidden(widget, QAccessible::ObjectHide);
        detail::Route(hidden);
        break;
      }
      case QEvent::EnabledChange: {
        QAccessible::State changed;
        // Marks which flag flipped, not its new value, so enabling and disabling both set it and
        // both end up as enabledChanged in the record.
        changed.disabled = true;
        QAccessibleStateChangeEvent enabled(widget, changed);
        detail::Route(enabled);
        break;
      }
      case QEvent::FocusIn: {
        QAccessibleEvent focus(widget, QAccessible::Focus);
        detail::Route(focus);
        break;
      }
      default:
        break;
    }
    // False on every path lets the event go on to its receiver; true would swallow it, and the
    // widget would miss its own show or focus.
    return false;
  }
};

}  // namespace

// Compares whole words, case included: "expand" does not match "expandable".
bool AccessibleNode::Has(const std::string& state) const {
  for (const std::string& s : states) {
    if (s == state) return true;
  }
  return false;
}

// The pointers lead into this tree, so it must outlive the result and its children must not be
// changed meanwhile. A root with children B and D, where B holds C, gives root, B, C, D; a node
// without children gives just itself.
std::vector<const AccessibleNode*> AccessibleNode::Flattened() const {
  std::vector<const AccessibleNode*> all{this};
  for (const AccessibleNode& child : children) {
    for (const AccessibleNode* n : child.Flattened()) all.push_back(n);
  }
  return all;
}

ScopedAccessibility::ScopedAccessibility(ToolkitEvents toolkit) {
  // The callback keeps `this`, so it must be gone before events_ is. It is set before the
  // toolkit's recorder starts, so that events routed from there already have a receiver.
  detail::RecordAccessibleEvents([this](QAccessibleEvent& event) { events_.push_back(Record(event)); });
  if (toolkit == ToolkitEvents::kRecorded) toolkit_ = std::make_unique<ToolkitRecorder>();
}

// Drops the callback first; the members go after it, toolkit_ before events_.
ScopedAccessibility::~ScopedAccessibility() { detail::RecordAccessibleEvents({}); }

AccessibleNode AccessibleTree(Window& window) { return Read(AccessibleInterfaceOf(window), 0); }

// Qt's cache owns the interface, so callers must not delete it. A null result carries through:
// AccessibleTree returns an empty node and PressAccessible returns false.
QAccessibleInterface* AccessibleInterfaceOf(Window& window) {
  QWidget* widget = detail::WidgetOf(&window);
  return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

bool PressAccessible(Window& window) {
  QAccessibleInterface* iface = AccessibleInterfaceOf(window);
  QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
  if (!actions) return false;
  // Press is tried before toggle and at most one of them runs, so an interface that offers both is
  // not clicked twice. One that offers neither, only setting the focus for instance, ends in
  // false.
  for (const QString& name : {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}) {
    if (actions->actionNames().contains(name)) {
      actions->doAction(name);
      return true;
    }
  }
  return false;
}

}  // namespace fw
