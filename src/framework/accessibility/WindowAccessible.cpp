/*
 * Gives the framework's own windows their accessible interface. The factory installed here turns a
 * widget into an adapter over the toolkit's plain widget interface; the adapter keeps no copy of
 * the window's state but looks the window up as it is asked, so its answers follow the window's
 * current traits. The role worked out from those traits also decides which states and actions are
 * offered. A widget can be asked for its interface while still under construction, before its
 * window can be found from it; AccessibleMaking marks the window for that time.
 */
#include "framework/accessibility/WindowAccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <utility>

#include "framework/accessibility/Announcements.h"
#include "framework/accessibility/MenuAccessible.h"
#include "framework/accessibility/OwnInterface.h"
#include "framework/accessibility/OwnWindows.h"
#include "framework/accessibility/WindowSide.h"
#include "framework/toolkit/Convert.h"

namespace fw::detail {

namespace {

// Goes by the window's kind, whatever role it was given, so callers still have to check the role.
// A group box counts too.
bool IsButton(const Window& window) {
  const WindowKind kind = Windows().KindOf(window);
  return kind == WindowKind::PushButton || kind == WindowKind::CheckBox || kind == WindowKind::RadioButton ||
         kind == WindowKind::GroupBox;
}

// The first match wins: a role set explicitly, then the announced trait, then the kind. An
// announced Text window is thus a StatusBar, but one with the Label role stays StaticText.
QAccessible::Role ToolkitRole(const Window& window) {
  const WindowTraits traits = Windows().TraitsOf(window);
  switch (traits.role) {
    case AccessibleRole::PushButton:
      return QAccessible::PushButton;
    case AccessibleRole::Label:
      return QAccessible::StaticText;
    case AccessibleRole::Picture:
    case AccessibleRole::Hidden:
      return QAccessible::Graphic;
    case AccessibleRole::Automatic:
      break;
  }
  if (traits.announced) return QAccessible::StatusBar;
  switch (Windows().KindOf(window)) {
    case WindowKind::CheckBox:
      return QAccessible::CheckBox;
    case WindowKind::RadioButton:
      return QAccessible::RadioButton;
    case WindowKind::GroupBox:
      return QAccessible::Grouping;
    case WindowKind::PushButton:
      return QAccessible::PushButton;
    case WindowKind::Text:
      return QAccessible::StaticText;
    case WindowKind::Picture:
      if (traits.notifies) return QAccessible::PushButton;
      if (!Windows().ExplicitNameOf(window).empty()) return QAccessible::Graphic;
      return QAccessible::Pane;  // a frame around pages; a bare picture stays off the bus
    case WindowKind::Page:
      return QAccessible::Pane;
    case WindowKind::AppWindow:
      return QAccessible::Window;
    case WindowKind::Dialog:
      return QAccessible::Dialog;
    default:
      return QAccessible::Client;
  }
}

class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

  QAccessible::Role role() const override {
    const Window* window = Own();
    return window ? ToolkitRole(*window) : QAccessible::NoRole;
  }

  QString text(QAccessible::Text t) const override {
    const Window* window = Own();
    if (window && t == QAccessible::Name) {
      std::string name = Windows().NameOf(*window);
      // Asking for the name has a side effect: it records what a client has now been told.
      // StateNews.cpp relies on it, dropping the enabled change of a hidden control whose name was
      // never asked for.
      Windows().MemoryOf(*window).nameKnown = name;
      return ToQt(name);
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const Window* window = Own();
    if (!window) return s;
    const WindowTraits traits = Windows().TraitsOf(*window);
    if (IsButton(*window)) {
      const QAccessible::Role r = role();
      // An explicit role can differ from the kind: a check box given the PushButton role reports
      // no checked state.
      if (r == QAccessible::CheckBox || r == QAccessible::RadioButton) {
        s.checkable = true;
        s.checked = traits.checked;
      }
      if (r == QAccessible::PushButton && traits.defaultButton) s.defaultButton = true;
    }
    if (traits.opensList) {
      s.hasPopup = true;
      s.expandable = true;
      s.expanded = traits.listOpen;
      s.collapsed = !traits.listOpen;
    }
    return s;
  }

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    auto found = QAccessibleWidget::relations(match);
    const Window* window = Own();
    if (!window) return found;
    const auto add = [&](const Window* other, QAccessible::RelationFlag relation) {
      if (!(match & relation) || !other) return;
      if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(Windows().WidgetOf(other))) {
        found.append({iface, relation});
      }
    };
    add(Windows().LabelOf(*window), QAccessible::Label);
    for (const Window* labelled : Windows().LabelledBy(*window)) add(labelled, QAccessible::Labelled);
    return found;
  }

  // Decorative pictures are left out of the tree; a status bar's notifications come last.
  int childCount() const override { return static_cast<int>(Children().size() + Announcements().size()); }
  // Widgets come first, then announcements: with 3 widgets and 2 announcements, index 3 is the
  // first announcement and index 5 gives null. childCount and indexOfChild must keep to the same
  // order.
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = Children();
    if (index >= children.size()) return Announcements().value(index - children.size());
    return index >= 0 ? QAccessible::queryAccessibleInterface(children.at(index)) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    // An interface with no object behind it can only be one of the announcements; it is found by
    // pointer and numbered after the widgets.
    if (!child->object()) {
      const auto index = Announcements().indexOf(const_cast<QAccessibleInterface*>(child));
      return index < 0 ? -1 : static_cast<int>(Children().size() + index);
    }
    return static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object())));
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (!widget()->isEnabled()) return names;
    const QAccessible::Role r = role();
    // Prepended, so that the press or toggle comes before the actions the toolkit lists itself.
    if (r == QAccessible::PushButton || (r == QAccessible::Graphic && Clickable())) names.prepend(pressAction());
    if (r == QAccessible::CheckBox || r == QAccessible::RadioButton) names.prepend(toggleAction());
    return names;
  }

  void doAction(const QString& name) override {
    if (name != pressAction() && name != toggleAction()) {
      QAccessibleWidget::doAction(name);
      return;
    }
    // Press and toggle both end in the same Click. The window is looked up again when the click
    // runs, as the widget may no longer have one by then.
    AfterTheCall(widget(), [object = widget()] {
      if (Window* window = OwnWindowOf(object)) Windows().Click(*window);
    });
  }

 private:
  // Null for an interface made during the widget's construction until the window can be found from
  // the widget, so every caller needs an answer without it.
  Window* Own() const { return OwnWindowOf(object()); }
  QList<QAccessibleInterface*> Announcements() const {
    const Window* window = Own();
    return window ? AnnouncementsOf(*window) : QList<QAccessibleInterface*>();
  }

  bool Clickable() const {
    const Window* window = Own();
    return window && (IsButton(*window) || Windows().TraitsOf(*window).notifies);
  }

  QList<QWidget*> Children() const {
    QList<QWidget*> children;
    for (QObject* o : widget()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      // A context menu open over the window is read inside it (see MenuAccessible.h).
      if (w && (!w->isWindow() || IsShownContextMenu(w)) && !IsOffTheBus(w)) children.append(w);
    }
    return children;
  }
};

// Null leaves the object to the toolkit's own interfaces, as for item views, whose rows and cells
// this adapter does not model. Menus are tried first, before the test for a window of ours.
QAccessibleInterface* MakeInterface(const QString&, QObject* object) {
  if (QAccessibleInterface* menu = object ? MakeMenuInterface(object) : nullptr) return menu;
  if (!object || !object->isWidgetType() || qobject_cast<QAbstractItemView*>(object)) return nullptr;
  const Window* window = WindowBeingMade(object);
  if (!window || !IsOurs(*window)) return nullptr;
  return new WindowAccessible(static_cast<QWidget*>(object));
}

Window* g_making = nullptr;  // the window whose widget is being made

}  // namespace

// The toolkit keeps the interface it first makes for an object, so a wrong answer during
// construction would last.
const Window* WindowBeingMade(const QObject* object) {
  if (const Window* window = OwnWindowOf(object)) return window;
  if (!g_making) return nullptr;
  // An object already registered to another window is not the one being made.
  if (const Window* registered = Windows().MadeFor(object)) return registered == g_making ? registered : nullptr;
  const QObject* parent = object->parent();
  // A child of the widget being made is an inner part of it and gets no adapter. If window B is
  // being made inside A, B's widget has A's as its parent and passes; a part whose parent is B's
  // widget does not.
  return parent && Windows().MadeFor(parent) == g_making ? nullptr : g_making;
}

void InstallWindowInterfaces() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&MakeInterface);
}

// Makings may nest: when A's construction makes B, the mark goes from A to B and back to A. The
// guards must therefore end in reverse order.
AccessibleMaking::AccessibleMaking(Window* window) : previous_(std::exchange(g_making, window)) {}
AccessibleMaking::~AccessibleMaking() { g_making = previous_; }

}  // namespace fw::detail
