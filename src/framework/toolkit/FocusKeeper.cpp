#include "framework/toolkit/FocusKeeper.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "framework/Dialog.h"
#include "framework/Edit.h"
#include "framework/Window.h"
#include "framework/accessibility/FocusNews.h"
#include "framework/toolkit/Host.h"
#include "framework/toolkit/Later.h"
#include "framework/toolkit/WindowImpl.h"

namespace fw::detail {

namespace {

// A window whose focus is looked at once the event that may have lost it is over: the toolkit
// moves the focus itself after some of them (a control hidden), and only where it fails does the
// framework step in.
struct Pending {
  QPointer<QWidget> top;
  QPointer<QWidget> page;  // a page shown meanwhile
  // The toolkit moved the focus on by its Tab order (its control hidden or disabled), which may
  // reach a frame's extra: the framework chooses again.
  bool rechoose = false;
};

std::vector<Pending> g_pending;

// A Tab key of the user's is being handled: the focus it moves is the user's choice.
bool g_tabKeyDown = false;

// The focus news of a move the toolkit made by its Tab order without a Tab key are held until the
// look at the focus that move asked for is taken: a reader hears where the focus ends, not the
// control it passed (page 4's list on the way to BACK).
bool g_passHeld = false;

void ReleasePassHeld() {
  if (std::exchange(g_passHeld, false)) ReleaseFocusNewsLater();
}

// A window a modal dialog is open over (the dialog's FocusReturn), and whether that window was
// activated while the dialog was closing.
struct Returning {
  const void* focusReturn;
  QPointer<QWidget> top;
  bool activated = false;
};

std::vector<Returning> g_returning;

Dialog* DialogOf(QWidget* top);

// `top`'s activation as a move of the user's: the framework no longer answers for where its focus
// is, which shows its mark.
void TakeActivation(QWidget* top) {
  Dialog* dialog = DialogOf(top);
  if (!dialog || !std::exchange(dialog->Impl().placedFocus, nullptr)) return;
  if (QWidget* focus = top->focusWidget()) focus->update();
}

void Settle(QWidget* top, QWidget* page, bool rechoose);

void SettlePending() {
  std::vector<Pending> due;
  due.swap(g_pending);
  for (const Pending& p : due) {
    if (p.top) Settle(p.top, p.page, p.rechoose);
  }
  ReleasePassHeld();
}

void Schedule(QWidget* top, QWidget* page = nullptr, bool rechoose = false) {
  // What was pending under an application gone since (a process may run several; tests do) went
  // with its posted call.
  static QPointer<QCoreApplication> application;
  if (application != QCoreApplication::instance()) {
    application = QCoreApplication::instance();
    g_pending.clear();
  }
  for (Pending& p : g_pending) {
    if (p.top != top) continue;
    if (page) p.page = page;
    p.rechoose = p.rechoose || rechoose;
    return;
  }
  if (g_pending.empty()) AfterTheTurn(&SettlePending);
  g_pending.push_back({top, page, rechoose});
}

// `top`'s pending look at its focus taken now, not after the current event. A pass held with it is
// let go by the look already posted for it (one is posted whenever a look is pending).
void SettleNow(QWidget* top) {
  const auto pending = std::find_if(g_pending.begin(), g_pending.end(), [top](const Pending& p) { return p.top == top; });
  if (pending == g_pending.end()) return;
  const Pending due = *pending;
  g_pending.erase(pending);
  Settle(top, due.page, due.rechoose);
}

bool RechoosePending(const QWidget* top) {
  for (const Pending& p : g_pending) {
    if (p.top == top && p.rechoose) return true;
  }
  return false;
}

void KeepChoice(const QWidget* top) {
  for (Pending& p : g_pending) {
    if (p.top == top) p.rechoose = false;
  }
}

// A control the focus may stay on: visible, enabled, of non-zero size and taking the focus by Tab.
bool IsSensibleFocus(const QWidget* widget) {
  return widget && !widget->isWindow() && widget->isVisible() && widget->isEnabled() && widget->width() > 0 &&
         widget->height() > 0 && (widget->focusPolicy() & Qt::TabFocus);
}

bool IsReadOnlyText(const QWidget* widget) {
  const auto* edit = dynamic_cast<const Edit*>(WindowOfWidget(widget));
  return edit && WidgetOf(edit) == widget && edit->IsReadOnly();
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

bool IsLastChoice(const QWidget* widget) {
  const Window* w = WindowOfWidget(widget);
  return w && w->Impl().focusLastChoice;
}

// The page on show in `top`, nullptr for none: the outermost, where pages hold pages.
QWidget* ShownPage(QWidget* top) {
  for (QWidget* w : top->findChildren<QWidget*>()) {
    const Window* window = WindowOfWidget(w);
    if (IsPage(window) && WidgetOf(window) == w && w->isVisible()) return w;
  }
  return nullptr;
}

// Whether `widget`, outside the page, lies over the place the page is shown in: the page's own
// buttons (a wizard's BACK and NEXT), not the frame around it.
bool OverPage(const QWidget* widget, const QWidget* page) {
  if (!page) return false;
  const Window* pageWindow = WindowOfWidget(page);
  const QWidget* place = pageWindow && pageWindow->GetContainer() ? WidgetOf(pageWindow->GetContainer()) : page;
  const QWidget* top = page->window();
  const QRect area(place->mapTo(top, QPoint(0, 0)), place->size());
  return area.intersects(QRect(widget->mapTo(top, QPoint(0, 0)), widget->size()));
}

// The first sensible control inside `root`, in Tab order; with `pagesFirst`, one inside a page
// wins over one that lies over the page on show, which wins over any other; for a keyboard user a
// last choice loses to every other.
QWidget* FirstSensibleIn(QWidget* root, bool pagesFirst, bool keyboard) {
  QWidget* best[4] = {};
  QWidget* page = pagesFirst ? ShownPage(root->window()) : nullptr;
  for (QWidget* w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain()) {
    if (!root->isAncestorOf(w) || !IsSensibleFocus(w)) continue;
    const int rank = keyboard && IsLastChoice(w) ? 3 : (!pagesFirst || InPage(w)) ? 0 : OverPage(w, page) ? 1 : 2;
    if (!best[rank]) best[rank] = w;
    if (rank == 0) break;
  }
  for (QWidget* w : best) {
    if (w) return w;
  }
  return nullptr;
}

// The first sensible control of the page on show in `top`, else of `top` itself.
QWidget* FirstSensibleControl(QWidget* top) {
  const Dialog* dialog = DialogOf(top);
  return FirstSensibleIn(top, true, dialog && KeyboardCuesShown(*dialog));
}

void PlaceFocus(QWidget* top, QWidget* target) {
  target->setFocus(Qt::OtherFocusReason);
  Window* window = WindowOfWidget(target);
  if (Dialog* dialog = DialogOf(top); dialog && window) dialog->Impl().placedFocus = window->Impl().mailbox;
}

// Whether the framework, not the user, put `top`'s focus on `focus`.
bool IsPlaced(QWidget* top, const QWidget* focus) {
  const Dialog* dialog = DialogOf(top);
  return dialog && focus && Alive(dialog->Impl().placedFocus) == WindowOfWidget(focus);
}

// A busy window's focus passed on by the toolkit to a read-only text (page 3's path of the image, the
// one control left taking it): a screen reader read that text whole as a dialog over the window
// closed, and again as it changed. The window itself holds the focus until the duty gives it back.
// Taken as the pass is made, before the text is told it has the focus: taken after the turn, the text
// held it meanwhile (under load for a second and more), and a reader asking then found it focused.
void KeepOffReadOnlyText(QWidget* top, QWidget* focus) {
  const Dialog* dialog = DialogOf(top);
  if (dialog && dialog->Impl().busy && focus && focus != top && focus->window() == top && IsReadOnlyText(focus)) {
    top->setFocus(Qt::OtherFocusReason);
  }
}

void Settle(QWidget* top, QWidget* page, bool rechoose) {
  if (!top->isVisible()) return;
  QWidget* focus = top->focusWidget();
  QWidget* target = nullptr;
  Dialog* dialog = DialogOf(top);
  // A busy window's focus is where the toolkit passed it (nowhere, as a rule) until the duty ends:
  // pages passed through and controls granted for a moment do not take the claim of the control
  // the duty started from.
  if (dialog && dialog->Impl().busy) {
    if (const Window* came = page ? WindowOfWidget(page) : nullptr) dialog->Impl().busyPageCame = came->Impl().mailbox;
    if (rechoose) KeepOffReadOnlyText(top, focus);
    return;
  }
  // A mouse user's window keeps the focus (and the marks) it always had, unless it has none.
  const bool keyboard = dialog && KeyboardCuesShown(*dialog);
  // Return or space starts a duty without showing the cues: the control they pressed is the user's
  // all the same.
  const bool keysUser = keyboard || (dialog && KeysUsedLast(*dialog));
  rechoose = rechoose && keyboard;
  QWidget* displaced = dialog ? WidgetOf(Alive(dialog->Impl().displacedFocus)) : nullptr;
  // A control of the frame or of the page that came, which the focus left (a restore passes
  // through recognition back to its page): it keeps its claim while the page has not the focus.
  const bool pageKeepsDisplaced = page && displaced && !(focus && page->isAncestorOf(focus)) &&
                                  (page->isAncestorOf(displaced) || !InPage(displaced));
  // A keyboard user goes on in the page that came: its first control takes the focus.
  if (page && page->isVisible() && keyboard && !(focus && page->isAncestorOf(focus))) {
    if (!(pageKeepsDisplaced && IsSensibleFocus(displaced))) target = FirstSensibleIn(page, false, true);
    // A last choice (a text a screen reader's user alone stops at) takes no claim from the control
    // the focus left, which has it back once it takes input.
    if (target && pageKeepsDisplaced && IsLastChoice(target)) target = nullptr;
  }
  const bool focusSensible = focus && top->isAncestorOf(focus) && IsSensibleFocus(focus);
  const bool placed = IsPlaced(top, focus);
  if (dialog && page && (!pageKeepsDisplaced || target)) dialog->Impl().displacedFocus.reset();
  bool wentBack = false;
  if (!target && dialog && (keysUser || !focusSensible)) {
    // Back to the control the focus had to leave (forgotten once the user moves it).
    QWidget* back = WidgetOf(Alive(dialog->Impl().displacedFocus));
    if (back && back->window() == top && IsSensibleFocus(back)) {
      target = back;
      wentBack = true;
      dialog->Impl().displacedFocus.reset();
    }
  }
  // A last choice that the framework or the toolkit's Tab order made gives way to another control.
  const bool stopGap = keyboard && (placed || rechoose) && IsLastChoice(focus);
  if (!target && (!focusSensible || stopGap)) target = FirstSensibleControl(top);
  if (!target && rechoose && focusSensible) target = focus;
  if (dialog && page) {
    // The focus waits outside a page that refused every control: nothing else would bring it there
    // once the page takes input.
    const bool owed = keyboard && page->isVisible() && !wentBack && !page->isAncestorOf(target ? target : focus);
    const Window* pageWindow = WindowOfWidget(page);
    dialog->Impl().owedPage = owed && pageWindow ? pageWindow->Impl().mailbox : nullptr;
  }
  if (!target) return;
  if (target != focus) {
    PlaceFocus(top, target);
  } else if (rechoose) {
    // The toolkit's own move looked like the user's: its mark waits for the keyboard as well.
    PlaceFocus(top, target);
    target->update();
  }
}

void Displace(QWidget* top, QWidget* control) {
  Dialog* dialog = DialogOf(top);
  Window* window = WindowOfWidget(control);
  // A stop-gap the framework chose is not what the user had: the control before it keeps its claim.
  if (dialog && Alive(dialog->Impl().displacedFocus) && IsPlaced(top, control)) return;
  // The toolkit passes the focus along a row of controls being disabled, or hidden while a page
  // passes: the first one had it.
  if (QWidget* first = dialog ? WidgetOf(Alive(dialog->Impl().displacedFocus)) : nullptr;
      first && first->window() == top && !IsSensibleFocus(first)) {
    return;
  }
  if (dialog && window && WidgetOf(window) == control) dialog->Impl().displacedFocus = window->Impl().mailbox;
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

// `top` active for the keyboard. A dialog that goes leaves the toolkit with no active window;
// where the window system took no note of the dialog's activation (it still counts `top` as
// active) it reports no change, and nothing would make `top` active again until a click.
void MakeActive(QWidget* top) {
  const QWindow* handle = top->windowHandle();
  if (handle && handle->isActive() && QApplication::activeWindow() != top) QApplication::setActiveWindow(top);
  // Asked even when it counts as active: the dialog's own going may still be on its way.
  if (QWindow* window = top->windowHandle()) window->requestActivate();
}

}  // namespace

void WatchFocus(QObject* receiver, const QEvent* event) {
  if (!receiver->isWidgetType()) return;
  auto* widget = static_cast<QWidget*>(receiver);
  QWidget* top = widget->window();
  switch (event->type()) {
    case QEvent::Hide:
      if (widget != top && HoldsFocus(widget)) Schedule(top, nullptr, true);
      break;
    case QEvent::EnabledChange:
      if (widget == top || !top->isVisible()) break;
      if (!widget->isEnabled()) {
        // The control the framework put the focus on, refused while a dialog over the window is
        // active: the toolkit passed the focus on without a word (no focus-out), so it is taken as
        // the pass an active window tells of, and the control keeps its claim.
        if (!top->isActiveWindow() && IsPlaced(top, widget) && top->focusWidget() != widget) {
          Displace(top, widget);
          Schedule(top, nullptr, true);
          break;
        }
        // The toolkit has moved the focus on already, or dropped it when it found no control.
        if (!IsSensibleFocus(top->focusWidget())) Schedule(top);
      } else if (QWidget* focus = top->focusWidget();
                 !IsSensibleFocus(focus) || (IsLastChoice(focus) && IsPlaced(top, focus))) {
        // A window whose every control was refused (busy) takes input again.
        Schedule(top);
      } else if (const Dialog* dialog = DialogOf(top);
                 dialog && Alive(dialog->Impl().displacedFocus) == WindowOfWidget(widget)) {
        Schedule(top);
      } else if (QWidget* owed = dialog ? WidgetOf(Alive(dialog->Impl().owedPage)) : nullptr;
                 owed && owed->isAncestorOf(widget)) {
        Schedule(top, owed);
      }
      break;
    case QEvent::WindowActivate:
      if (widget == top && !IsSensibleFocus(top->focusWidget())) Schedule(top);
      break;
    case QEvent::Show: {
      const Window* shown = WindowOfWidget(widget);
      if (IsPage(shown) && WidgetOf(shown) == widget && !shown->Impl().showingAgain) Schedule(top, widget);
      // A modal dialog that starts with its cues shown: the toolkit's own controls draw their marks
      // by this flag, which it sets only at a Tab (and clears before the dialog shows).
      const Dialog* dialog = DialogOf(top);
      if (widget == top && dialog && dialog->IsModal() && dialog->Impl().keyboardCues) {
        top->setAttribute(Qt::WA_KeyboardFocusChange);
      }
      break;
    }
    case QEvent::FocusIn: {
      const auto reason = static_cast<const QFocusEvent*>(event)->reason();
      // The user's own move: the framework no longer answers for where the focus is.
      if (reason != Qt::OtherFocusReason) {
        if (Dialog* dialog = DialogOf(top)) dialog->Impl().placedFocus.reset();
      }
      // Told while the dialog over `top` is closing, before the focus its end gives back is in
      // place: the key that closed it came late, through a screen reader that takes each key
      // first. The window system tells it once that focus is in place; so it is taken then too.
      if (reason == Qt::ActiveWindowFocusReason) {
        const QWidget* modal = QApplication::activeModalWidget();
        for (Returning& r : g_returning) {
          if (r.top == top && (!modal || modal == top)) r.activated = true;
        }
      }
      // A key or a click of the user's (not the toolkit passing the focus on by its Tab order from a
      // control it disabled or hid, which it tells as a Tab): the control the focus left gets it
      // back no more.
      const bool tab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
      const bool users = (tab && g_tabKeyDown) || reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
      if (tab && !g_tabKeyDown) {
        Schedule(top, nullptr, true);
        if (!g_passHeld) HoldFocusNews(top);
        g_passHeld = true;
      }
      if (Dialog* dialog = DialogOf(top); dialog && users && !RechoosePending(top)) {
        dialog->Impl().displacedFocus.reset();
        dialog->Impl().owedPage.reset();
      }
      // Not the toolkit's Tab order (which moves the focus off a control it hides or disables) but
      // a choice of the program's or a click: it stands.
      if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) KeepChoice(top);
      if (!IsSensibleFocus(widget)) Schedule(top);
      break;
    }
    case QEvent::FocusOut: {
      const auto reason = static_cast<const QFocusEvent*>(event)->reason();
      if (widget != top && !widget->isEnabled()) {
        Displace(top, widget);
        // The toolkit has made the control the pass goes to the focus already, and tells it next.
        KeepOffReadOnlyText(top, QApplication::focusWidget());
        Schedule(top, nullptr, true);
        break;
      }
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !top->focusWidget()) Schedule(top);
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (Dialog* dialog = DialogOf(top)) dialog->Impl().keysLast = false;
      break;
    case QEvent::KeyRelease:
      g_tabKeyDown = false;
      break;
    case QEvent::KeyPress: {
      const int key = static_cast<const QKeyEvent*>(event)->key();
      g_tabKeyDown = key == Qt::Key_Tab || key == Qt::Key_Backtab;
      Dialog* dialog = DialogOf(top);
      if (dialog) dialog->Impl().keysLast = true;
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

bool KeysUsedLast(const Window& window) { return TopOf(window)->Impl().keysLast; }

void StartKeyboardCues(Dialog& dialog) {
  if (const Window* owner = dialog.GetParent(); owner && KeysUsedLast(*owner)) dialog.Impl().keyboardCues = true;
}

bool ShowsFocusMark(const Window& focused) {
  if (KeyboardCuesShown(focused)) return true;
  const std::shared_ptr<Mailbox>& placed = TopOf(focused)->Impl().placedFocus;
  return Alive(placed) != &focused;
}

Window* OpenerOf(Window* owner) {
  if (owner) return owner->GetTopLevel();
  if (Window* active = WindowOfWidget(QApplication::activeWindow())) return active;
  // No window is active while an activation is on its way (a dialog has just closed): the modal
  // dialog on top, else the program's own window.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && DialogOf(modal)) return DialogOf(modal);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && !w->parentWidget() && DialogOf(w)) return DialogOf(w);
  }
  return nullptr;
}

FocusReturn::FocusReturn(Window* owner) {
  Window* top = OpenerOf(owner);
  QWidget* topWidget = WidgetOf(top);
  if (!topWidget) return;
  top_ = top->Impl().mailbox;
  if (Window* left = WindowOfWidget(topWidget->focusWidget())) left_ = left->Impl().mailbox;
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != topWidget) focus = topWidget->focusWidget();
  // A busy window's focus rests where the toolkit passed it: the control the duty started from is
  // the user's.
  if (const Dialog* dialog = DialogOf(topWidget); dialog && dialog->Impl().busy) {
    if (QWidget* claimed = WidgetOf(Alive(dialog->Impl().displacedFocus))) focus = claimed;
  }
  if (Window* control = WindowOfWidget(focus)) control_ = control->Impl().mailbox;
  g_returning.push_back({this, topWidget});
}

FocusReturn::~FocusReturn() {
  ReleaseFocusNewsLater();
  const auto returning =
      std::find_if(g_returning.begin(), g_returning.end(), [this](const Returning& r) { return r.focusReturn == this; });
  if (returning != g_returning.end()) {
    // After what the dialog's end (and a duty that ended with it) posted: the focus given back.
    if (returning->activated && returning->top) {
      AfterThePaint([top = returning->top] {
        if (top) TakeActivation(top);
      });
    }
    g_returning.erase(returning);
  }
  Window* top = Alive(top_);
  QWidget* topWidget = WidgetOf(top);
  if (!topWidget || !topWidget->isVisible()) return;
  MakeActive(topWidget);
  // Put elsewhere by the framework while the dialog was open (a duty that ended meanwhile gave the
  // focus back where it started): that stands.
  if (QWidget* now = topWidget->focusWidget();
      now && now != WidgetOf(Alive(left_)) && IsPlaced(topWidget, now) && IsSensibleFocus(now)) {
    now->setFocus(Qt::OtherFocusReason);
    return;
  }
  Window* control = Alive(control_);
  QWidget* widget = WidgetOf(control);
  if (IsSensibleFocus(widget) && widget->window() == topWidget) {
    widget->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Refused meanwhile (the window went busy): it takes the focus again once it takes input.
  if (widget && widget->window() == topWidget && widget->isVisible() && !widget->isEnabled()) {
    Displace(topWidget, widget);
  }
  // A busy window's duty gives it back at its end.
  if (const Dialog* dialog = DialogOf(topWidget); dialog && dialog->Impl().busy) return;
  if (QWidget* first = FirstSensibleControl(topWidget)) {
    // Not where the toolkit's Tab order happened to leave it meanwhile.
    PlaceFocus(topWidget, first);
  }
}

bool FocusThroughDuty(QWidget* top, bool busy) {
  Dialog* dialog = top ? DialogOf(top) : nullptr;
  if (!dialog || dialog->Impl().busy == busy) return false;
  WindowImpl& state = dialog->Impl();
  // Where the focus was left for a moment before the duty (passed on from a control hidden a moment
  // ago) is settled first: the duty gives the focus back to where it starts from.
  if (busy) SettleNow(top);
  state.busy = busy;
  if (busy) {
    const Window* page = WindowOfWidget(ShownPage(top));
    state.busyFromPage = page ? page->Impl().mailbox : nullptr;
    state.busyPageCame.reset();
    return true;
  }
  // A page that came meanwhile, not the one the duty started from, is owed the keyboard's focus; and
  // the toolkit's passing may have left it on a frame's extra, which gives way.
  QWidget* came = WidgetOf(Alive(std::exchange(state.busyPageCame, nullptr)));
  const bool pageChanged = came && came->isVisible() && Alive(state.busyFromPage) != WindowOfWidget(came);
  state.busyFromPage.reset();
  Schedule(top, pageChanged ? came : nullptr, true);
  return true;
}

}  // namespace fw::detail
