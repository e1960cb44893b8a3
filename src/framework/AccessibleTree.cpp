#include "framework/AccessibleTree.h"

#include <QAccessible>
#include <QWidget>
#include <utility>

#include "framework/Window.h"
#include "framework/detail/Accessibility.h"
#include "framework/detail/Convert.h"
#include "framework/detail/Host.h"

namespace fw {

namespace {

std::vector<AccessibleEventRecord>* g_events = nullptr;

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
  };
  for (const auto& [r, word] : kWords) {
    if (r == role) return word;
  }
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

std::vector<std::string> StateWords(const QAccessible::State& s) {
  std::vector<std::string> words;
  const std::pair<bool, const char*> kStates[] = {
      {static_cast<bool>(s.focusable), "focusable"}, {static_cast<bool>(s.focused), "focused"},
      {static_cast<bool>(s.checkable), "checkable"}, {static_cast<bool>(s.checked), "checked"},
      {static_cast<bool>(s.invisible), "invisible"}, {static_cast<bool>(s.disabled), "disabled"},
      {static_cast<bool>(s.defaultButton), "default"},
  };
  for (const auto& [on, word] : kStates) {
    if (on) words.emplace_back(word);
  }
  return words;
}

AccessibleNode Read(QAccessibleInterface* iface, int depth) {
  AccessibleNode node;
  if (!iface || !iface->isValid()) return node;
  node.role = RoleWord(iface->role());
  node.name = detail::FromQt(iface->text(QAccessible::Name));
  node.value = detail::FromQt(iface->text(QAccessible::Value));
  node.states = StateWords(iface->state());
  for (const auto& [other, relation] : iface->relations(QAccessible::Label)) {
    node.labelledBy.push_back(detail::FromQt(other->text(QAccessible::Name)));
  }
  if (QObject* object = iface->object()) {
    Window* window = detail::WindowOfWidget(object);
    if (window && detail::WidgetOf(window) == object) node.window = window;
  }
  if (depth > 32) return node;
  for (int i = 0; i < iface->childCount(); ++i) node.children.push_back(Read(iface->child(i), depth + 1));
  return node;
}

void Record(QAccessibleEvent* event) {
  if (!g_events) return;
  AccessibleEventRecord record;
  record.type = EventWord(event->type());
  if (QObject* object = event->object()) {
    Window* window = detail::WindowOfWidget(object);
    if (window && detail::WidgetOf(window) == object) record.window = window;
  }
  if (QAccessibleInterface* iface = event->accessibleInterface()) {
    record.name = detail::FromQt(iface->text(QAccessible::Name));
  }
  g_events->push_back(std::move(record));
}

}  // namespace

bool AccessibleNode::Has(const std::string& state) const {
  for (const std::string& s : states) {
    if (s == state) return true;
  }
  return false;
}

std::vector<const AccessibleNode*> AccessibleNode::Flattened() const {
  std::vector<const AccessibleNode*> all{this};
  for (const AccessibleNode& child : children) {
    for (const AccessibleNode* n : child.Flattened()) all.push_back(n);
  }
  return all;
}

ScopedAccessibility::ScopedAccessibility() {
  g_events = new std::vector<AccessibleEventRecord>;
  detail::SetAccessibleEventSink(&Record);
}

ScopedAccessibility::~ScopedAccessibility() {
  detail::SetAccessibleEventSink(nullptr);
  delete g_events;
  g_events = nullptr;
}

const std::vector<AccessibleEventRecord>& ScopedAccessibility::Events() const { return *g_events; }

void ScopedAccessibility::ClearEvents() { g_events->clear(); }

AccessibleNode AccessibleTree(Window& window) {
  QWidget* widget = detail::WidgetOf(&window);
  if (!widget) return {};
  return Read(QAccessible::queryAccessibleInterface(widget), 0);
}

bool PressAccessible(Window& window) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(detail::WidgetOf(&window));
  QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
  if (!actions) return false;
  for (const QString& name : {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}) {
    if (actions->actionNames().contains(name)) {
      actions->doAction(name);
      return true;
    }
  }
  return false;
}

}  // namespace fw
