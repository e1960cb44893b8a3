#include "framework/detail/FocusKeeper.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "framework/Dialog.h"
#include "framework/Window.h"
#include "framework/detail/Host.h"
#include "framework/detail/WindowImpl.h"

namespace fw::detail {

namespace {

// A window whose focus is looked at once the event that may have lost it is over: the toolkit
// moves the focus itself after some of them (a control hidden), and only where it fails does the
// framework step in.
struct Pending {
  QPointer<QWidget> top;
  QPointer<QWidget> page;  // a page shown meanwhile
};

std::vector<Pending> g_pending;

QEvent::Type SettleType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

void Settle(QWidget* top, QWidget* page);

class Settler : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() != SettleType()) return QObject::event(e);
    std::vector<Pending> due;
    due.swap(g_pending);
    for (const Pending& p : due) {
      if (p.top) Settle(p.top, p.page);
    }
    return true;
  }
};

void Schedule(QWidget* top, QWidget* page = nullptr) {
  static Settler* const settler = [] {
    auto* made = new Settler;
    made->setParent(QCoreApplication::instance());
    return made;
  }();
  for (Pending& p : g_pending) {
    if (p.top != top) continue;
    if (page) p.page = page;
    return;
  }
  if (g_pending.empty()) QCoreApplication::postEvent(settler, new QEvent(SettleType()));
  g_pending.push_back({top, page});
}

// A control the focus may stay on: visible, enabled, of non-zero size and taking the focus by Tab.
bool IsSensibleFocus(const QWidget* widget) {
  return widget && !widget->isWindow() && widget->isVisible() && widget->isEnabled() && widget->width() > 0 &&
         widget->height() > 0 && (widget->focusPolicy() & Qt::TabFocus);
}

// The dialog window of `top`, nullptr for a toolkit window or a pop-up of ours.
Dialog* DialogOf(QWidget* top) {
  Window* w = WindowOfWidget(top);
  return w && WidgetOf(w) == top ? dynamic_cast<Dialog*>(w) : nullptr;
}

// A page: a dialog inside another window.
bool IsPage(const Window* w) { return w && w->GetContainer() && dynamic_cast<const Dialog*>(w); }

bool InPage(const QWidget* widget) {
  for (const Window* w = WindowOfWidget(widget); w; w = w->GetContainer()) {
    if (IsPage(w)) return true;
  }
  return false;
}

// The first sensible control inside `root`, in Tab order; with `pagesFirst`, one inside a page
// wins over one outside.
QWidget* FirstSensibleIn(QWidget* root, bool pagesFirst) {
  QWidget* first = nullptr;
  for (QWidget* w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain()) {
    if (!root->isAncestorOf(w) || !IsSensibleFocus(w)) continue;
    if (!pagesFirst || InPage(w)) return w;
    if (!first) first = w;
  }
  return first;
}

// The first sensible control of the page on show in `top`, else of `top` itself.
QWidget* FirstSensibleControl(QWidget* top) { return FirstSensibleIn(top, true); }

void PlaceFocus(QWidget* top, QWidget* target) {
  target->setFocus(Qt::OtherFocusReason);
  Window* window = WindowOfWidget(target);
  if (Dialog* dialog = DialogOf(top); dialog && window) dialog->Impl().placedFocus = window->Impl().mailbox;
}

void Settle(QWidget* top, QWidget* page) {
  if (!top->isVisible()) return;
  QWidget* focus = top->focusWidget();
  QWidget* target = nullptr;
  // A keyboard user goes on in the page that came: its first control takes the focus.
  const Dialog* dialog = DialogOf(top);
  if (page && page->isVisible() && dialog && KeyboardCuesShown(*dialog) && !(focus && page->isAncestorOf(focus))) {
    target = FirstSensibleIn(page, false);
  }
  if (!target && !(focus && top->isAncestorOf(focus) && IsSensibleFocus(focus))) target = FirstSensibleControl(top);
  if (target && target != focus) PlaceFocus(top, target);
}

// Whether the focus of `widget`'s window is on `widget` or inside it.
bool HoldsFocus(const QWidget* widget) {
  const QWidget* focus = widget->window()->focusWidget();
  return focus && (focus == widget || widget->isAncestorOf(focus));
}

bool ShowsCues(int key) {
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Alt:
      return true;
    default:
      return false;
  }
}

const Window* TopOf(const Window& window) {
  const Window* top = &window;
  while (top->GetContainer()) top = top->GetContainer();
  return top;
}

}  // namespace

void WatchFocus(QObject* receiver, const QEvent* event) {
  if (!receiver->isWidgetType()) return;
  auto* widget = static_cast<QWidget*>(receiver);
  QWidget* top = widget->window();
  switch (event->type()) {
    case QEvent::Hide:
      if (widget != top && HoldsFocus(widget)) Schedule(top);
      break;
    case QEvent::EnabledChange:
      // The toolkit has moved the focus on already, or dropped it when it found no control.
      if (widget != top && !widget->isEnabled() && top->isVisible() && !IsSensibleFocus(top->focusWidget())) {
        Schedule(top);
      }
      break;
    case QEvent::Show: {
      const Window* shown = WindowOfWidget(widget);
      if (IsPage(shown) && WidgetOf(shown) == widget) Schedule(top, widget);
      break;
    }
    case QEvent::FocusIn: {
      const auto reason = static_cast<const QFocusEvent*>(event)->reason();
      // The user's own move: the framework no longer answers for where the focus is.
      if (reason != Qt::OtherFocusReason) {
        if (Dialog* dialog = DialogOf(top)) dialog->Impl().placedFocus.reset();
      }
      if (!IsSensibleFocus(widget)) Schedule(top);
      break;
    }
    case QEvent::FocusOut: {
      const auto reason = static_cast<const QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !top->focusWidget()) Schedule(top);
      break;
    }
    case QEvent::KeyPress: {
      Dialog* dialog = DialogOf(top);
      if (!dialog || !ShowsCues(static_cast<const QKeyEvent*>(event)->key()) || dialog->Impl().keyboardCues) break;
      dialog->Impl().keyboardCues = true;
      if (QWidget* focus = top->focusWidget()) focus->update();
      break;
    }
    default:
      break;
  }
}

bool KeyboardCuesShown(const Window& window) {
  for (const Window* w = &window; w; w = w->GetParent()) {
    if (w->Impl().keyboardCues) return true;
  }
  return false;
}

bool ShowsFocusMark(const Window& focused) {
  if (KeyboardCuesShown(focused)) return true;
  const std::shared_ptr<Mailbox>& placed = TopOf(focused)->Impl().placedFocus;
  return Alive(placed) != &focused;
}

FocusReturn::FocusReturn(Window* owner) {
  Window* top = owner ? owner->GetTopLevel() : WindowOfWidget(QApplication::activeWindow());
  QWidget* topWidget = WidgetOf(top);
  if (!topWidget) return;
  top_ = top->Impl().mailbox;
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != topWidget) focus = topWidget->focusWidget();
  if (Window* control = WindowOfWidget(focus)) control_ = control->Impl().mailbox;
}

FocusReturn::~FocusReturn() {
  Window* top = Alive(top_);
  QWidget* topWidget = WidgetOf(top);
  if (!topWidget || !topWidget->isVisible()) return;
  topWidget->activateWindow();
  Window* control = Alive(control_);
  if (QWidget* widget = WidgetOf(control); IsSensibleFocus(widget) && widget->window() == topWidget) {
    widget->setFocus(Qt::OtherFocusReason);
  } else if (QWidget* first = FirstSensibleControl(topWidget)) {
    // Not where the toolkit's Tab order happened to leave it meanwhile.
    PlaceFocus(topWidget, first);
  }
}

}  // namespace fw::detail
