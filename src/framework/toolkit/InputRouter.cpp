/*
 * Filters the application's widget events, turns them into Msg values and offers them to the
 * framework window they belong to. Mouse, wheel and key messages first climb the container chain
 * through PreTranslateMessage and then reach the target's OnInput; focus messages skip the climb.
 * A message nobody takes goes back to the toolkit as the same event, with g_passing marking it so
 * the filter lets it through. g_dispatches stacks the running dispatches, so a hook can ask for
 * the toolkit's processing early without it running twice. Hooks may destroy the window, so these
 * handlers hold its mailbox and check it afterwards.
 */
#include "framework/toolkit/InputRouter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <memory>
#include <vector>

#include "framework/Dialog.h"
#include "framework/Window.h"
#include "framework/accessibility/FocusNews.h"
#include "framework/toolkit/Convert.h"
#include "framework/toolkit/FocusKeeper.h"
#include "framework/toolkit/Host.h"
#include "framework/toolkit/WindowImpl.h"

namespace fw::detail {

namespace {

// An input event being dispatched to a window now.
struct Dispatch {
  QObject* receiver;
  QEvent* event;
  Window* window;
  // Set once the toolkit has had its turn at the event, so that it gets no second one when OnInput
  // then returns false.
  bool defaultDone;
};

// An event handed back to the toolkit for its own processing: the toolkit may pass it on to parent
// widgets, as the same event or a copy of the same type, which must not be dispatched again.
struct Passing {
  QObject* receiver;
  QEvent* event;
  // Kept by value because a copy made for a parent widget has another address and can be
  // recognised by its type alone.
  QEvent::Type type;
};

// A stack, since a hook can cause further input to be dispatched before it returns; the innermost
// dispatch is at the back.
std::vector<Dispatch*> g_dispatches;
std::vector<Passing> g_passing;
// Whether the application's override cursor is currently the one set here. Override cursors stack,
// so each set must be paired with one restore.
bool g_waitCursorShown = false;

bool IsAncestorOrSelf(const QObject* ancestor, const QObject* of) {
  for (const QObject* o = of; o; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

// Matches the very event being passed, or one of the same type arriving at the passed receiver or
// an ancestor of it. A wheel event passed to a child and copied to its parent is let through; a
// wheel event for an unrelated widget is still dispatched.
bool IsPassing(QObject* receiver, QEvent* event) {
  for (const Passing& p : g_passing) {
    if (p.event == event) return true;
    if (p.type == event->type() && IsAncestorOrSelf(receiver, p.receiver)) return true;
  }
  return false;
}

// sendEvent runs the application's event filters again, so the entry must be in place before the
// call. Nested passes finish in reverse order, which is why removing the last entry removes this
// one.
void PassToToolkit(QObject* receiver, QEvent* event) {
  g_passing.push_back({receiver, event, event->type()});
  QCoreApplication::sendEvent(receiver, event);
  g_passing.pop_back();
}

// Gives the Windows key code for a toolkit key, or 0 for one without a mapping. A message with key
// 0 is still delivered, and any text the key produces follows as a Char message.
unsigned VirtualKey(int key) {
  // The toolkit's codes for A to Z and 0 to 9 are the upper-case ASCII values, which are also the
  // Windows codes, so they need no table.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return static_cast<unsigned>(key);
  // Both ranges are consecutive: Key_F4 lies 3 above Key_F1 and becomes VK_F1 + 3, which is VK_F4.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + static_cast<unsigned>(key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Menu: return VK_APPS;
    default: return 0;
  }
}

unsigned Flags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  unsigned flags = 0;
  if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
  if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
  if (mods & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (mods & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

// Buttons other than left and right are all reported as the middle one. Event types that are not
// mouse input give nullopt, which leaves the event to the toolkit.
std::optional<MsgKind> MouseKind(const QMouseEvent& e) {
  const Qt::MouseButton b = e.button();
  switch (e.type()) {
    case QEvent::MouseButtonPress:
      return b == Qt::LeftButton ? MsgKind::LButtonDown : b == Qt::RightButton ? MsgKind::RButtonDown : MsgKind::MButtonDown;
    case QEvent::MouseButtonDblClick:
      // Only the left button has a double-click message here; the second press of another button
      // arrives as one more ordinary press.
      return b == Qt::LeftButton ? MsgKind::LButtonDblClk : b == Qt::RightButton ? MsgKind::RButtonDown : MsgKind::MButtonDown;
    case QEvent::MouseButtonRelease:
      return b == Qt::LeftButton ? MsgKind::LButtonUp : b == Qt::RightButton ? MsgKind::RButtonUp : MsgKind::MButtonUp;
    case QEvent::MouseMove:
      return MsgKind::MouseMove;
    default:
      return std::nullopt;
  }
}

// Walks the target and its parents; true when one of them swallowed the message. `alive` tells
// whether the target still exists afterwards.
bool PreTranslate(const Msg& msg) {
  for (Window* w = msg.target; w; w = w->GetContainer()) {
    if (w->PreTranslateMessage(msg)) return true;
  }
  return false;
}

// The wait cursor overrides the cursor of the whole application, while the other shapes are set on
// the window's own widget. Moving from a Wait window to a Hand window therefore first removes the
// override and then sets the hand.
void ApplyCursor(Window& over) {
  const CursorShape shape = over.QueryCursor();
  const bool wait = shape == CursorShape::Wait;
  if (wait && !g_waitCursorShown) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (!wait && g_waitCursorShown) {
    QGuiApplication::restoreOverrideCursor();
  }
  g_waitCursorShown = wait;
  if (QWidget* widget = WidgetOf(&over)) {
    if (shape == CursorShape::Hand) {
      widget->setCursor(Qt::PointingHandCursor);
    } else if (shape == CursorShape::Arrow) {
      widget->setCursor(Qt::ArrowCursor);
    } else if (shape == CursorShape::IBeam) {
      widget->setCursor(Qt::IBeamCursor);
    } else if (widget->testAttribute(Qt::WA_SetCursor) && !wait) {
      widget->unsetCursor();
    }
  }
}

// Runs the hooks for one message; true when the message was taken (no default processing).
bool Deliver(Dispatch& d, const Msg& msg) {
  g_dispatches.push_back(&d);
  const bool handled = msg.target->OnInput(msg);
  g_dispatches.pop_back();
  // A hook that ran the default itself and then returned false still counts as having taken the
  // message; otherwise the caller would pass the event to the toolkit again.
  return handled || d.defaultDone;
}

class InputRouter : public QObject {
 public:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    // An application-wide filter also sees objects that are not widgets, and the events
    // PassToToolkit sends. Returning false lets both continue to their receiver.
    if (!receiver->isWidgetType() || IsPassing(receiver, event)) return false;
    if (event->type() == QEvent::FocusIn) FocusArriving(static_cast<QWidget*>(receiver));
    WatchFocus(receiver, event);
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        return Mouse(receiver, static_cast<QMouseEvent*>(event));
      case QEvent::Wheel:
        return Wheel(receiver, static_cast<QWheelEvent*>(event));
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return Key(receiver, static_cast<QKeyEvent*>(event));
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        return Focus(receiver, static_cast<QFocusEvent*>(event));
      case QEvent::ContextMenu:
        return ContextMenu(receiver, static_cast<QContextMenuEvent*>(event));
      case QEvent::Close:
        return Close(receiver, event);
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::Resize:
      case QEvent::EnabledChange:
        // These are notifications, not requests: the hook runs first and the widget still gets the
        // event, whatever the hook did.
        Lifecycle(receiver, event);
        return false;
      default:
        return false;
    }
  }

 private:
  // WindowOfWidget also answers for widgets inside the host, so the comparison keeps an inner
  // widget's show, resize or close from being taken for the window's own.
  static Window* HostWindow(QObject* receiver) {
    Window* w = WindowOfWidget(receiver);
    return w && WidgetOf(w) == receiver ? w : nullptr;
  }

  static void Lifecycle(QObject* receiver, QEvent* event) {
    Window* w = HostWindow(receiver);
    if (!w) return;
    auto* widget = static_cast<QWidget*>(receiver);
    switch (event->type()) {
      case QEvent::Show:
        w->OnShowWindow(true);
        break;
      case QEvent::Hide:
        w->OnShowWindow(false);
        break;
      case QEvent::Resize: {
        WindowImpl& impl = w->Impl();
        // A bordered window's inner client widget is fitted before OnSize runs. The offset counts
        // on both sides: a widget 100 wide with an offset of 2 gives a client 96 wide at x = 2.
        if (impl.client && impl.client != widget) {
          impl.client->setGeometry(impl.clientOffset.x, impl.clientOffset.y,
                                   widget->width() - 2 * impl.clientOffset.x,
                                   widget->height() - 2 * impl.clientOffset.y);
        }
        w->OnSize(w->GetClientRect().GetSize());
        break;
      }
      case QEvent::EnabledChange:
        w->OnEnable(widget->isEnabled());
        break;
      default:
        break;
    }
  }

  static bool Mouse(QObject* receiver, QMouseEvent* e) {
    Window* w = WindowOfWidget(receiver);
    const std::optional<MsgKind> kind = MouseKind(*e);
    if (!w || !kind) return false;
    // Remembered because the message may move to a container below, while the event still belongs
    // to the receiver's own window.
    const Window* original = w;
    // A disabled window or a static that does not notify lets the mouse through to its parent.
    while (w->GetContainer() && w->IsMouseTransparent()) w = w->GetContainer();
    Msg msg;
    msg.kind = *kind;
    msg.target = w;
    msg.targetId = w->GetDlgCtrlID();
    msg.screenPoint = FromQt(e->globalPosition().toPoint());
    // Computed from the screen position, as the event's local position is relative to the
    // receiver, which may be neither the target nor its client area.
    msg.point = w->ScreenToClient(msg.screenPoint);
    msg.flags = Flags(e->buttons(), e->modifiers());
    // The shared mailbox outlives the window and reads null once it is gone. After any hook, `w`
    // may be used only if this still holds a window.
    std::shared_ptr<Mailbox> alive = w->Impl().mailbox;
    // The toolkit offers an ignored mouse event to the parent widget, where it would be dispatched
    // a second time. It is accepted again at the end because the toolkit's own processing can
    // ignore it.
    e->accept();
    if (PreTranslate(msg) || !alive->window.load()) return true;
    if (msg.kind == MsgKind::MouseMove) ApplyCursor(*w);
    Dispatch d{receiver, e, w, false};
    // The toolkit's processing is skipped when the message went to a container: the receiver is
    // then disabled or transparent and should not react itself.
    if (!Deliver(d, msg) && w == original && alive->window.load()) PassToToolkit(receiver, e);
    e->accept();
    return true;
  }

  static bool Wheel(QObject* receiver, QWheelEvent* e) {
    Window* w = WindowOfWidget(receiver);
    if (!w) return false;
    Msg msg;
    msg.kind = MsgKind::MouseWheel;
    msg.target = w;
    msg.targetId = w->GetDlgCtrlID();
    msg.screenPoint = FromQt(e->globalPosition().toPoint());
    msg.point = w->ScreenToClient(msg.screenPoint);
    msg.flags = Flags(e->buttons(), e->modifiers());
    // The vertical turn in eighths of a degree, so a usual 15-degree notch gives 120 or -120;
    // purely sideways scrolling gives 0.
    msg.wheelDelta = e->angleDelta().y();
    std::shared_ptr<Mailbox> alive = w->Impl().mailbox;
    if (PreTranslate(msg) || !alive->window.load()) return true;
    Dispatch d{receiver, e, w, false};
    if (!Deliver(d, msg) && alive->window.load()) PassToToolkit(receiver, e);
    e->accept();
    return true;
  }

  static bool Key(QObject* receiver, QKeyEvent* e) {
    Window* w = WindowOfWidget(receiver);
    if (!w) return false;
    const bool press = e->type() == QEvent::KeyPress;
    Msg msg;
    msg.kind = press ? MsgKind::KeyDown : MsgKind::KeyUp;
    msg.target = w;
    msg.targetId = w->GetDlgCtrlID();
    msg.key = VirtualKey(e->key());
    msg.flags = Flags(Qt::NoButton, e->modifiers());
    msg.autoRepeat = e->isAutoRepeat();
    std::shared_ptr<Mailbox> alive = w->Impl().mailbox;
    e->accept();
    if (PreTranslate(msg) || !alive->window.load()) return true;
    // Tested after PreTranslate, so a hook up the chain can still claim the menu key. The key is
    // used up even when no window opens a menu.
    if (press && IsMenuKey(msg)) {
      // The keyboard's way to the context menu: at the focused control, as a right click there
      // opens it, and ahead of the control's own keys, all of which the grid takes.
      const Rect client = w->GetClientRect();
      OfferContextMenu(*w, w->ClientToScreen({client.Width() / 2, client.Height() / 2}));
      return true;
    }
    Dispatch d{receiver, e, w, false};
    bool taken = Deliver(d, msg);
    // The text follows as a Char message even if KeyDown was handled. It shares the same Dispatch,
    // so a default already run for KeyDown is not run again for Char.
    if (press && !e->text().isEmpty() && alive->window.load()) {
      Msg ch = msg;
      ch.kind = MsgKind::Char;
      ch.text = FromQt(e->text());
      if (!PreTranslate(ch) && alive->window.load()) {
        // Deliver stands first so that it runs even when `taken` is already true.
        taken = Deliver(d, ch) || taken;
      } else {
        // A swallowed character keeps the whole key from the toolkit, which would otherwise insert
        // the text.
        taken = true;
      }
    }
    if (!alive->window.load()) return true;
    if (!taken) PassToToolkit(receiver, e);
    // Alt+F4 is the close request where no window manager turns it into one.
    if (press && msg.key == VK_F4 && (e->modifiers() & Qt::AltModifier) && alive->window.load()) {
      if (auto* dialog = dynamic_cast<Dialog*>(w->GetTopLevel())) dialog->OnClose();
    }
    e->accept();
    return true;
  }

  static bool Focus(QObject* receiver, QFocusEvent* e) {
    Window* w = WindowOfWidget(receiver);
    if (!w) return false;
    Msg msg;
    msg.kind = e->type() == QEvent::FocusIn ? MsgKind::SetFocus : MsgKind::KillFocus;
    msg.target = w;
    msg.targetId = w->GetDlgCtrlID();
    Window* other = WindowOfWidget(QApplication::focusWidget());
    // Null when focus moves between widgets of the same window, or when the focus widget belongs
    // to no window.
    msg.other = other == w ? nullptr : other;
    if (msg.kind == MsgKind::SetFocus) {
      // Tells the control from which end the focus came: 1 for Tab, -1 for Shift+Tab, 0 for a
      // click or a call.
      msg.tabStep = e->reason() == Qt::TabFocusReason ? 1 : e->reason() == Qt::BacktabFocusReason ? -1 : 0;
    }
    std::shared_ptr<Mailbox> alive = w->Impl().mailbox;
    Dispatch d{receiver, e, w, false};
    if (!Deliver(d, msg) && alive->window.load()) PassToToolkit(receiver, e);
    return true;
  }

  // The menu key with any modifiers, or Shift+F10 as long as Control is not held.
  static bool IsMenuKey(const Msg& msg) {
    return msg.key == VK_APPS || (msg.key == VK_F10 && (msg.flags & MK_SHIFT) && !(msg.flags & MK_CONTROL));
  }

  // Asks `clicked` and then its containers for a context menu; true when one took it.
  static bool OfferContextMenu(Window& clicked, Point at) {
    // The containers are told which window was clicked, not which one passed the request on.
    for (Window* x = &clicked; x; x = x->GetContainer()) {
      if (x->OnContextMenu(clicked, at)) return true;
    }
    return false;
  }

  static bool ContextMenu(QObject* receiver, QContextMenuEvent* e) {
    Window* w = WindowOfWidget(receiver);
    if (!w) return false;
    // The menu key reaches the windows as a key (above); the platform's own copy of it, where it
    // sends one, would open a second menu.
    if (e->reason() == QContextMenuEvent::Keyboard) {
      e->accept();
      return true;
    }
    Window* clicked = w;
    while (clicked->GetContainer() && clicked->IsMouseTransparent()) clicked = clicked->GetContainer();
    // With no taker the event is neither accepted nor stopped, so the receiver handles it in the
    // toolkit's way.
    if (!OfferContextMenu(*clicked, FromQt(e->globalPos()))) return false;
    e->accept();
    return true;
  }

  // Handles the close of a Dialog's own widget; other receivers keep the toolkit's behaviour.
  static bool Close(QObject* receiver, QEvent* e) {
    auto* dialog = dynamic_cast<Dialog*>(HostWindow(receiver));
    if (!dialog) return false;
    // The window stays unless the dialog ends itself; ending hides it.
    e->ignore();
    dialog->OnClose();
    return true;
  }
};

}  // namespace

void InstallInputRouter() {
  // A child of the application, so installed again in each application a process runs.
  static QPointer<InputRouter> router;
  // Does nothing before the application object exists, so it must be called after that. The
  // QPointer turns null when the application deletes its child, which lets a later application get
  // a new router.
  if (router || !QCoreApplication::instance()) return;
  router = new InputRouter;
  router->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(router);
}

// Meant to be called from within OnInput. It acts only if the innermost dispatch is for `window`,
// and at most once per dispatch.
void RunDefaultForCurrentInput(Window* window) {
  if (g_dispatches.empty()) return;
  Dispatch* d = g_dispatches.back();
  if (d->window != window || d->defaultDone) return;
  // Set before passing, so that a repeated call made during the toolkit's processing returns at
  // once.
  d->defaultDone = true;
  // When a container received the message in place of a transparent child, the receiver is not its
  // widget, and the toolkit's processing is left out as in Mouse.
  if (WindowOfWidget(d->receiver) == window) PassToToolkit(d->receiver, d->event);
}

}  // namespace fw::detail
