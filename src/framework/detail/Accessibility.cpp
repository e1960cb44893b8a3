#include "framework/detail/Accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <utility>

#include "framework/Button.h"
#include "framework/Dialog.h"
#include "framework/Static.h"
#include "framework/detail/Convert.h"
#include "framework/detail/FocusNews.h"
#include "framework/detail/Host.h"
#include "framework/detail/MenuAccessible.h"
#include "framework/detail/RegistryListeners.h"
#include "framework/detail/WindowImpl.h"

namespace fw {

namespace detail {

namespace {

// The window made to show `object` itself (not one of its parents'), nullptr for any other.
Window* WindowOf(const QObject* object) {
  Window* window = WindowOfWidget(object);
  return window && WidgetOf(window) == object ? window : nullptr;
}

// The kinds whose toolkit widget reads wrongly or not at all: owner-drawn and painted ones, and
// the buttons and dialogs whose names come from labels and captions. The others (edits, lists, the
// grid, its pop-ups) keep the toolkit's own interfaces, or those their own code installs.
bool IsOurs(const Window& window) {
  return dynamic_cast<const Button*>(&window) || dynamic_cast<const Static*>(&window) ||
         dynamic_cast<const Dialog*>(&window);
}

AccessibleRole RoleOf(const Window& window) { return static_cast<AccessibleRole>(window.Impl().accessibleRole); }

QAccessible::Role ToolkitRole(const Window& window) {
  switch (RoleOf(window)) {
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
  if (window.Impl().accessibleAnnounced) return QAccessible::StatusBar;
  if (const auto* button = dynamic_cast<const Button*>(&window)) {
    switch (button->Kind()) {
      case ControlKind::CheckBox:
        return QAccessible::CheckBox;
      case ControlKind::RadioButton:
        return QAccessible::RadioButton;
      case ControlKind::GroupBox:
        return QAccessible::Grouping;
      default:
        return QAccessible::PushButton;
    }
  }
  if (const auto* still = dynamic_cast<const Static*>(&window)) {
    if (!still->IsPicture()) return QAccessible::StaticText;
    if (still->GetStyle() & CS_NOTIFY) return QAccessible::PushButton;
    if (!still->Impl().accessibleName.empty()) return QAccessible::Graphic;
    return QAccessible::Pane;  // a frame around pages; a bare picture stays off the bus
  }
  if (const auto* dialog = dynamic_cast<const Dialog*>(&window)) {
    if (dialog->Template().style & DS_CHILD) return QAccessible::Pane;
    return (dialog->Template().style & DS_APPWINDOW) ? QAccessible::Window : QAccessible::Dialog;
  }
  return QAccessible::Client;
}

// Decoration: a picture that neither names itself nor leads anywhere, nor holds other windows.
bool IsOffTheBus(const QObject* object) {
  const Window* window = WindowOf(object);
  if (!window || !IsOurs(*window)) return false;
  if (RoleOf(*window) == AccessibleRole::Hidden) return true;
  if (RoleOf(*window) != AccessibleRole::Automatic) return false;
  const auto* still = dynamic_cast<const Static*>(window);
  return still && still->IsPicture() && !(still->GetStyle() & CS_NOTIFY) && window->GetChildren().empty() &&
         ClientWidgetOf(window) == WidgetOf(window) && window->Impl().accessibleName.empty();
}

// What a status bar announces: a notification that shows, with the text as a label inside it.
// Orca 43 speaks a notification that shows (in a status bar without saying the role) by its
// unrelated labels, and puts those same labels on its braille line and into its message history; a
// label with the notification's own name is left out there, so the notification itself stays
// unnamed. It speaks no name change of an object that has not the focus, and the toolkit's bridge
// passes no Alert on. Each announcement is an object of its own whose text never changes: Orca reads
// the text when it comes to the event, and skips a showing event of an object that showed again
// since. Shown only to a screen reader: it has no pixels, and a flat review reads the status bar's
// own text instead.
class AnnouncementAccessible : public QAccessibleInterface {
 public:
  // Made registered, with its text: the toolkit's cache owns both, and Withdraw deletes them.
  static unsigned Make(QWidget* bar, const QString& text) {
    auto* made = new AnnouncementAccessible(bar);
    made->text_ = new Text(made, text);
    made->textId_ = QAccessible::registerAccessibleInterface(made->text_);
    return QAccessible::registerAccessibleInterface(made);
  }
  static void Withdraw(unsigned id) {
    auto* made = dynamic_cast<AnnouncementAccessible*>(QAccessible::accessibleInterface(id));
    if (!made) return;
    QAccessible::deleteAccessibleInterface(made->textId_);
    QAccessible::deleteAccessibleInterface(id);
  }

  bool isValid() const override { return !bar_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return bar_ ? QAccessible::queryAccessibleInterface(bar_.data()) : nullptr;
  }
  QAccessibleInterface* child(int index) const override { return index == 0 ? text_ : nullptr; }
  int childCount() const override { return 1; }
  int indexOfChild(const QAccessibleInterface* child) const override { return child == text_ ? 0 : -1; }
  QString text(QAccessible::Text) const override { return {}; }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return parent() ? parent()->rect() : QRect(); }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return Unseen(); }

 private:
  static QAccessible::State Unseen() {
    QAccessible::State s;
    s.invisible = true;
    return s;
  }

  // The words: a label of the notification's, read by speech and braille alike.
  class Text : public QAccessibleInterface {
   public:
    Text(AnnouncementAccessible* notification, const QString& text) : notification_(notification), text_(text) {}
    bool isValid() const override { return notification_->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return notification_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
      return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return notification_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return notification_->rect(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override { return Unseen(); }

   private:
    AnnouncementAccessible* notification_;
    const QString text_;
  };

  explicit AnnouncementAccessible(QWidget* bar) : bar_(bar) {}

  QPointer<QWidget> bar_;
  Text* text_ = nullptr;
  unsigned textId_ = 0;
};

// The window's notifications made so far.
QList<QAccessibleInterface*> AnnouncementsOf(const Window& window) {
  QList<QAccessibleInterface*> made;
  for (const unsigned id : window.Impl().accessibleAnnouncements) {
    if (QAccessibleInterface* iface = id ? QAccessible::accessibleInterface(id) : nullptr) made.append(iface);
  }
  return made;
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
      std::string name = window->GetAccessibleName();
      window->Impl().accessibleNameKnown = name;
      return ToQt(name);
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (const auto* button = dynamic_cast<const Button*>(Own())) {
      const QAccessible::Role r = role();
      if (r == QAccessible::CheckBox || r == QAccessible::RadioButton) {
        s.checkable = true;
        s.checked = button->GetCheck() == BST_CHECKED;
      }
      if (r == QAccessible::PushButton && (button->GetStyle() & CS_DEFAULT)) s.defaultButton = true;
    }
    if (const Window* window = Own(); window && window->Impl().accessibleOpensList) {
      s.hasPopup = true;
      s.expandable = true;
      s.expanded = window->Impl().accessibleListOpen;
      s.collapsed = !window->Impl().accessibleListOpen;
    }
    return s;
  }

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    auto found = QAccessibleWidget::relations(match);
    const Window* window = Own();
    if (!window) return found;
    const auto add = [&](const Window* other, QAccessible::RelationFlag relation) {
      if (!(match & relation) || !other) return;
      if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(WidgetOf(other))) {
        found.append({iface, relation});
      }
    };
    add(window->GetAccessibleLabel(), QAccessible::Label);
    for (const auto& labelled : window->Impl().accessibleLabelled) add(Alive(labelled), QAccessible::Labelled);
    return found;
  }

  // Decorative pictures are left out of the tree; a status bar's notifications come last.
  int childCount() const override { return static_cast<int>(Children().size() + Announcements().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = Children();
    if (index >= children.size()) return Announcements().value(index - children.size());
    return index >= 0 ? QAccessible::queryAccessibleInterface(children.at(index)) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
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
    if (r == QAccessible::PushButton || (r == QAccessible::Graphic && Clickable())) names.prepend(pressAction());
    if (r == QAccessible::CheckBox || r == QAccessible::RadioButton) names.prepend(toggleAction());
    return names;
  }

  void doAction(const QString& name) override {
    if (name != pressAction() && name != toggleAction()) {
      QAccessibleWidget::doAction(name);
      return;
    }
    AfterTheCall(widget(), [object = widget()] {
      if (auto* button = dynamic_cast<Button*>(WindowOf(object))) {
        button->Click();
      } else if (auto* still = dynamic_cast<Static*>(WindowOf(object))) {
        still->Click();
      }
    });
  }

 private:
  Window* Own() const { return WindowOf(object()); }
  QList<QAccessibleInterface*> Announcements() const {
    const Window* window = Own();
    return window ? AnnouncementsOf(*window) : QList<QAccessibleInterface*>();
  }

  bool Clickable() const {
    const Window* window = Own();
    return dynamic_cast<const Button*>(window) || (window && (window->GetStyle() & CS_NOTIFY));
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

Window* g_making = nullptr;  // the window whose widget is being made

// The window of `object`, also while its widget is being made: then it is the one widget made
// that is no child of another widget of the same window.
const Window* WindowBeingMade(const QObject* object) {
  if (const Window* window = WindowOf(object)) return window;
  if (!g_making) return nullptr;
  if (const Window* registered = RegisteredWindow(object)) return registered == g_making ? registered : nullptr;
  const QObject* parent = object->parent();
  return parent && RegisteredWindow(parent) == g_making ? nullptr : g_making;
}

QAccessibleInterface* MakeInterface(const QString&, QObject* object) {
  if (QAccessibleInterface* menu = object ? MakeMenuInterface(object) : nullptr) return menu;
  if (!object || !object->isWidgetType() || qobject_cast<QAbstractItemView*>(object)) return nullptr;
  const Window* window = WindowBeingMade(object);
  if (!window || !IsOurs(*window)) return nullptr;
  return new WindowAccessible(static_cast<QWidget*>(object));
}

std::function<void(QAccessibleEvent&)>& Recorder() {
  static std::function<void(QAccessibleEvent&)> recorder;
  return recorder;
}

void Send(QWidget* widget, QAccessible::Event type) {
  if (!widget) return;
  QAccessibleEvent event(widget, type);
  Deliver(event);
}

// A name a screen reader may know: one it read, or one on show. Names set while a window is made
// or hidden, before anyone read them, are worth no event, nor is a name it knows already (a flood of
// them makes Orca drop events).
void SendNameChanged(Window* window) {
  WindowImpl& impl = window->Impl();
  QWidget* widget = WidgetOf(window);
  if (impl.accessibleNameHeld || !widget || !(widget->isVisible() || impl.accessibleNameKnown)) return;
  std::string name = window->GetAccessibleName();
  if (name == impl.accessibleNameKnown) return;
  impl.accessibleNameKnown = std::move(name);
  Send(widget, QAccessible::NameChanged);
}

// A native control keeps the toolkit's interface, which reads the widget's own name.
void NameNative(Window* window) {
  QWidget* widget = WidgetOf(window);
  if (!widget || IsOurs(*window)) return;
  // Its text is its value (an edit's contents): the name is the explicit one, else its label's.
  const WindowImpl& impl = window->Impl();
  const Window* label = Alive(impl.accessibleLabel);
  QString name;
  if (!impl.accessibleName.empty()) {
    name = ToQt(impl.accessibleName);
  } else if (label) {
    name = ToQt(StripMnemonic(label->GetWindowText()));
  } else {
    return;
  }
  // The toolkit tells a name set again as a change.
  if (widget->accessibleName() != name) widget->setAccessibleName(name);
  // The toolkit's interfaces know a label only as a text label whose buddy the control is, and a
  // combo box reads its current text as its name: without the tie a screen reader says the value
  // alone ("Worldwide combo box").
  if (auto* text = qobject_cast<QLabel*>(WidgetOf(label)); text && text->parentWidget() == widget->parentWidget()) {
    text->setBuddy(widget);
  }
}

// `label` names `control` no more.
void UntieNative(const Window* label, const Window* control) {
  auto* text = qobject_cast<QLabel*>(WidgetOf(label));
  if (text && text->buddy() && text->buddy() == WidgetOf(control)) text->setBuddy(nullptr);
}

int g_quiet = 0;  // UnseenWindowsQuiet scopes alive

// The toolkit's own way on to the bridge, with the update handler out of it meanwhile.
void PassOn(QAccessibleEvent* event);

// A widget's enabled and shown states, told once a turn of the event loop is over, and only when
// the turn changed them: a busy duty that ends and the next one that starts in the same turn
// disabled, enabled and disabled every control of the frame, two signals on the bus each time, and
// Orca prunes what waits in its queue (a result among it) when a focus change comes with more than
// 50 events waiting. The toolkit tells each change after it was made.
class TurnNews {
 public:
  // The parts of a list or table (its scroll bars, its editors) stay as the toolkit tells them: its
  // interface finds them among its children only while they are where the change left them.
  static bool InsideAnItemView(const QWidget* widget) {
    for (const QWidget* w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
      if (qobject_cast<const QAbstractItemView*>(w)) return true;
    }
    return false;
  }

  // Takes a control's enabled change, show or hide to tell later; false for any other event (a
  // window's among them).
  bool Hold(QAccessibleEvent& event) {
    auto* widget = qobject_cast<QWidget*>(event.object());
    if (!widget || widget->isWindow() || event.child() >= 0 || InsideAnItemView(widget) ||
        !QCoreApplication::instance()) {
      return false;
    }
    std::optional<bool> enabledBefore;
    std::optional<bool> shownBefore;
    if (event.type() == QAccessible::StateChanged) {
      QAccessible::State enabledOnly;
      enabledOnly.disabled = true;
      if (static_cast<QAccessibleStateChangeEvent&>(event).changedStates() != enabledOnly) return false;
      enabledBefore = !widget->isEnabled();
    } else if (event.type() == QAccessible::ObjectShow || event.type() == QAccessible::ObjectHide) {
      shownBefore = event.type() == QAccessible::ObjectHide;
    } else {
      return false;
    }
    auto found = std::find_if(held_.begin(), held_.end(), [widget](const Held& h) { return h.widget == widget; });
    if (found == held_.end()) found = held_.insert(held_.end(), Held{widget, {}, {}});
    if (!found->enabledBefore) found->enabledBefore = enabledBefore;
    if (!found->shownBefore) found->shownBefore = shownBefore;
    if (!flushPosted_) {
      flushPosted_ = true;
      QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { Flush(); }, Qt::QueuedConnection);
    }
    return true;
  }

 private:
  struct Held {
    QPointer<QWidget> widget;
    std::optional<bool> enabledBefore;
    std::optional<bool> shownBefore;
  };

  void Flush() {
    flushPosted_ = false;
    for (const Held& h : std::exchange(held_, {})) {
      if (!h.widget) continue;
      if (h.shownBefore && *h.shownBefore != h.widget->isVisible()) {
        QAccessibleEvent shown(h.widget, h.widget->isVisible() ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        PassOn(&shown);
      }
      if (h.enabledBefore && *h.enabledBefore != h.widget->isEnabled() && !Unseen(h.widget)) {
        QAccessible::State enabledOnly;
        enabledOnly.disabled = true;
        QAccessibleStateChangeEvent enabled(h.widget, enabledOnly);
        PassOn(&enabled);
      }
    }
  }

  // A hidden control of ours that no assistive technology ever read: none holds a state of it
  // (page 5's hidden switch panel, enabled and disabled with every duty).
  static bool Unseen(const QWidget* widget) {
    const Window* window = WindowOf(widget);
    return !widget->isVisible() && window && IsOurs(*window) && !window->Impl().accessibleNameKnown;
  }

  std::vector<Held> held_;  // in the order first changed
  bool flushPosted_ = false;
};

TurnNews g_turnNews;

// Every event on its way to the bridge: those of windows not on show dropped while a quiet scope
// lives, a widget's enabled and shown states told once its turn is over.
void ToTheBridge(QAccessibleEvent* event) {
  const auto* widget = qobject_cast<const QWidget*>(event->object());
  if (g_quiet > 0 && widget && !widget->isVisible()) return;
  if (FocusNewsHeld(*event)) return;
  if (g_turnNews.Hold(*event)) return;
  PassOn(event);
}

void PassOn(QAccessibleEvent* event) {
  RelayListenerChanges();
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&ToTheBridge);
}

// The announcements a window keeps: a screen reader behind by a few of them still finds each one it
// was told of; an older one goes.
constexpr size_t kAnnouncementsKept = 4;

void ShowAnnouncement(Window& window, const QString& text) {
  std::vector<unsigned>& made = window.Impl().accessibleAnnouncements;
  while (made.size() >= kAnnouncementsKept) {
    AnnouncementAccessible::Withdraw(made.front());
    made.erase(made.begin());
  }
  made.push_back(AnnouncementAccessible::Make(WidgetOf(&window), text));
  QAccessibleEvent shown(QAccessible::accessibleInterface(made.back()), QAccessible::ObjectShow);
  Deliver(shown);
}

}  // namespace

bool Listening() { return Recorder() || QAccessible::isActive(); }

void Deliver(QAccessibleEvent& event) {
  if (FocusNewsHeld(event)) return;
  if (Recorder()) {
    Recorder()(event);
  } else {
    QAccessible::updateAccessibility(&event);
  }
}

void AfterTheCall(QObject* context, std::function<void()> action) {
  QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
}

void RecordAccessibleEvents(std::function<void(QAccessibleEvent&)> recorder) { Recorder() = std::move(recorder); }

void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&MakeInterface);
  QAccessible::installUpdateHandler(&ToTheBridge);
}

void AccessibleTextChanged(Window* window) {
  const WindowImpl& impl = window->Impl();
  for (const auto& labelled : impl.accessibleLabelled) {
    Window* control = Alive(labelled);
    if (!control || !control->Impl().accessibleName.empty()) continue;
    NameNative(control);
    if (Listening() && IsOurs(*control) && control->GetWindowText().empty()) SendNameChanged(control);
  }
  if (Listening() && IsOurs(*window)) SendNameChanged(window);
}

AccessibleMaking::AccessibleMaking(Window* window) : previous_(std::exchange(g_making, window)) {}
AccessibleMaking::~AccessibleMaking() { g_making = previous_; }

void AccessibleWidgetMade(Window* window) { NameNative(window); }

void AccessibleWidgetGone(WindowImpl& impl) {
  for (const unsigned id : std::exchange(impl.accessibleAnnouncements, {})) AnnouncementAccessible::Withdraw(id);
}

}  // namespace detail

void Window::SetAccessibleName(const std::string& name) {
  if (name == impl_->accessibleName) return;
  impl_->accessibleName = name;
  detail::NameNative(this);
  if (detail::Listening() && detail::IsOurs(*this)) detail::SendNameChanged(this);
}

std::string Window::GetAccessibleName() const {
  if (impl_->accessibleNameHeld) return *impl_->accessibleNameHeld;
  if (!impl_->accessibleName.empty()) return impl_->accessibleName;
  // A top-level dialog reads as titled: its title may be its owner's, not its own text.
  if (dynamic_cast<const Dialog*>(this) && impl_->widget && impl_->widget->isWindow() &&
      !impl_->widget->windowTitle().isEmpty()) {
    return detail::FromQt(impl_->widget->windowTitle());
  }
  const auto readable = [](const Window& w) {
    return (w.GetStyle() & CS_NOPREFIX) ? w.GetWindowText() : detail::StripMnemonic(w.GetWindowText());
  };
  std::string own = readable(*this);
  const Window* label = GetAccessibleLabel();
  return own.empty() && label ? readable(*label) : own;
}

void Window::SetAccessibleRole(AccessibleRole role) { impl_->accessibleRole = static_cast<int>(role); }

AccessibleRole Window::GetAccessibleRole() const { return detail::RoleOf(*this); }

void Window::SetAccessibleLabel(Window* label) {
  if (Window* previous = GetAccessibleLabel()) {
    detail::UntieNative(previous, this);
    auto& list = previous->impl_->accessibleLabelled;
    list.erase(std::remove(list.begin(), list.end(), impl_->mailbox), list.end());
  }
  impl_->accessibleLabel = label ? label->impl_->mailbox : nullptr;
  if (label) label->impl_->accessibleLabelled.push_back(impl_->mailbox);
  detail::NameNative(this);
}

Window* Window::GetAccessibleLabel() const { return detail::Alive(impl_->accessibleLabel); }

bool AssistiveTechnologyListens() { return detail::Listening(); }

UnseenWindowsQuiet::UnseenWindowsQuiet() { ++detail::g_quiet; }

UnseenWindowsQuiet::~UnseenWindowsQuiet() { --detail::g_quiet; }

void Window::SetAccessibleAnnounced(bool announced) { impl_->accessibleAnnounced = announced; }

void Window::SetAccessibleOpensList(bool opens) { impl_->accessibleOpensList = opens; }

void Window::SetAccessibleListOpen(bool open) {
  if (open == impl_->accessibleListOpen) return;
  impl_->accessibleListOpen = open;
  QWidget* widget = impl_->widget;
  if (!impl_->accessibleOpensList || !widget || !detail::Listening() || !detail::IsOurs(*this)) return;
  QAccessible::State changed;
  changed.expanded = true;
  changed.collapsed = true;
  QAccessibleStateChangeEvent event(widget, changed);
  detail::Deliver(event);
}

void Window::Announce(const std::string& text) {
  if (!detail::Listening() || !impl_->accessibleAnnounced || !impl_->widget || text.empty()) return;
  detail::ShowAnnouncement(*this, detail::ToQt(text));
}

bool Window::IsAccessibleAnnounced() const { return impl_->accessibleAnnounced; }

}  // namespace fw
