#include "framework/accessibility/StateNews.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/accessibility/AccessibleNames.h"
#include "framework/accessibility/BusyWindows.h"
#include "framework/accessibility/NewsGate.h"
#include "framework/accessibility/OwnWindows.h"
#include "framework/accessibility/RegistryListeners.h"
#include "framework/accessibility/WayOut.h"
#include "framework/accessibility/WindowSide.h"
#include "framework/toolkit/Later.h"

namespace fw::detail {

namespace {

// A control whose news waits, with its states as a reader last heard of them.
struct Held {
  QPointer<QWidget> widget;
  std::optional<bool> enabledBefore{};
  std::optional<bool> shownBefore{};
  bool named = false;  // its name changed
  std::optional<std::string> nameBefore{};  // as a reader knew it then
  // Never on show when its news began (a page made ahead): no reader has read it, and one reads it
  // as it is once it shows.
  bool neverShown = false;
  // A radio button's: its name is told as it takes the focus (RadioNameWaits).
  bool namedForFocus = false;
};

// A window whose news waits for its announcement.
struct Waiting {
  QPointer<QWidget> top;
  bool announcement = false;
};

std::vector<Held> g_held;  // in the order first changed

// Any other news of a window whose announcement is due (a list's selection, a value, a cell's
// name), told once it has been made: by the object it is of, once per kind.
struct AfterAnnouncement {
  QAccessible::Id object;
  QPointer<QWidget> window;
  QAccessible::Event type;
  QAccessible::State changed;  // of a state change
  QVariant value;  // of a value change, as its sender told it (a cell has no value interface)
};

std::vector<AfterAnnouncement> g_later;
std::vector<Waiting> g_waiting;
bool g_flushPosted = false;

// The editors of a list or table are shown and hidden as the toolkit tells them: its interface
// finds them among its children only while they are where the change left them, and the focus
// goes to them at once. Its scroll bars and their frames take no focus: they are told at the turn's
// end like any control, and not at all when the turn hid and showed them again (rows refilled).
bool EditorOfAnItemView(const QWidget* widget) {
  if (widget->focusPolicy() == Qt::NoFocus) return false;
  for (const QWidget* w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
    if (qobject_cast<const QAbstractItemView*>(w)) return true;
  }
  return false;
}

Waiting* WaitingOf(const QWidget* top) {
  g_waiting.erase(std::remove_if(g_waiting.begin(), g_waiting.end(), [](const Waiting& w) { return !w.top; }),
                  g_waiting.end());
  const auto found = std::find_if(g_waiting.begin(), g_waiting.end(), [top](const Waiting& w) { return w.top == top; });
  return found == g_waiting.end() ? nullptr : &*found;
}

Waiting& MakeWaiting(QWidget* top) {
  if (Waiting* found = WaitingOf(top)) return *found;
  return g_waiting.emplace_back(Waiting{top, false});
}

bool AwaitsAnnouncement(const QWidget* top) {
  const Waiting* waiting = WaitingOf(top);
  return waiting && waiting->announcement;
}

bool Waits(const QWidget* top) { return IsBusy(top) || AwaitsAnnouncement(top); }

// Whether the application's focus (not only its window's) is on `widget` or inside it.
bool HoldsApplicationFocus(const QWidget* widget) {
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == widget || widget->isAncestorOf(focus));
}

// A hidden control of ours that no assistive technology ever read: none holds a state of it (page
// 5's hidden switch panel, enabled and disabled with every duty).
bool Unseen(const QWidget* widget) {
  const Window* window = OwnWindowOf(widget);
  return window && IsOurs(*window) && !Windows().MemoryOf(*window).nameKnown;
}

// A reader hears a radio button as the arrows reach it, and a choice that words its dialog anew (a
// language) renames every one of them at each arrow, more news at once than a reader's queue takes.
// The name of one out of the focus waits for its focus, and is told just before it.
bool IsRadioButton(QWidget* widget) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  return iface && iface->role() == QAccessible::RadioButton;
}

bool RadioNameWaits(QWidget* widget) { return !HoldsApplicationFocus(widget) && IsRadioButton(widget); }

bool IsAnnouncer(const QWidget* widget) {
  const Window* window = OwnWindowOf(widget);
  return window && IsOurs(*window) && Windows().TraitsOf(*window).announced;
}

// A pane that neither names itself nor does anything: its enabled state is nobody's news.
bool IsUnnamedFiller(QWidget* widget) {
  if (const Window* window = OwnWindowOf(widget); window && IsOurs(*window)) return false;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  return iface && iface->role() == QAccessible::Client && iface->text(QAccessible::Name).isEmpty();
}

// Whether `widget` has been on show while a reader listened: a reader may hold its states since.
constexpr char kSeenByReader[] = "fwSeenByReader";

bool SeenByReader(const QWidget* widget) { return widget->property(kSeenByReader).toBool(); }

// `shown` and what shows with it.
void MarkSeenByReader(QWidget* shown) {
  if (!shown->isVisible()) return;
  if (!SeenByReader(shown)) shown->setProperty(kSeenByReader, true);
  for (QWidget* widget : shown->findChildren<QWidget*>()) {
    if (widget->isVisible() && !SeenByReader(widget)) widget->setProperty(kSeenByReader, true);
  }
}

// Whether `widget` is shown or hidden with one of its ancestors in `changed` (it shows with it).
bool ChangesWithAncestor(const QWidget* widget, const std::vector<QWidget*>& changed) {
  for (const QWidget* w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
    if (std::find(changed.begin(), changed.end(), w) != changed.end()) return true;
  }
  return false;
}

void TellShown(QWidget* widget) {
  QAccessibleEvent event(widget, widget->isVisible() ? QAccessible::ObjectShow : QAccessible::ObjectHide);
  Emit(event);
}

void TellEnabled(QWidget* widget) {
  QAccessible::State enabledOnly;
  enabledOnly.disabled = true;
  QAccessibleStateChangeEvent event(widget, enabledOnly);
  Emit(event);
}

void TellName(QWidget* widget) {
  QAccessibleEvent event(widget, QAccessible::NameChanged);
  Emit(event);
}

// Tells what waits of the windows that wait no more (of `top` alone, when given): first which
// controls came and went, then the names and states of those on show. A control not on show keeps
// its news until it shows.
void Flush(const QWidget* top) {
  std::vector<Held> due;
  std::vector<Held> kept;
  for (Held& h : std::exchange(g_held, {})) {
    if (!h.widget) continue;
    const QWidget* window = h.widget->window();
    if ((top && window != top) || !Waits(window)) {
      (top && window != top ? kept : due).push_back(std::move(h));
      continue;
    }
    // Through a duty, the line that announces keeps its name true for any client that reads it
    // meanwhile; else its announcement comes within moments, and its name news right after.
    if (h.named && IsBusy(window) && IsAnnouncer(h.widget) && h.widget->isVisible()) {
      if (NameNewsSince(h.widget, h.nameBefore)) TellName(h.widget);
      h.named = false;
      h.nameBefore.reset();
    }
    kept.push_back(std::move(h));
  }
  std::vector<QWidget*> changed;
  for (const Held& h : due) {
    if (h.widget && h.shownBefore && *h.shownBefore != h.widget->isVisible()) changed.push_back(h.widget);
  }
  for (QWidget* widget : changed) {
    if (!ChangesWithAncestor(widget, changed)) TellShown(widget);
    MarkSeenByReader(widget);
  }
  for (Held& h : due) {
    if (!h.widget) continue;
    h.shownBefore.reset();
    if (!h.widget->isVisible()) {
      if (h.enabledBefore && *h.enabledBefore != h.widget->isEnabled() && !Unseen(h.widget)) {
        kept.push_back(std::move(h));
      } else if (h.named) {
        kept.push_back(
            Held{.widget = h.widget, .named = true, .nameBefore = h.nameBefore, .neverShown = h.neverShown});
      }
      continue;
    }
    if (h.neverShown) continue;
    if (h.named && h.namedForFocus && RadioNameWaits(h.widget)) {
      kept.push_back(Held{.widget = h.widget, .named = true, .nameBefore = h.nameBefore, .namedForFocus = true});
      h.named = false;
    }
    // A name that waited may have been read meanwhile (the dialog's tree, by a reader's review).
    if (h.named && h.namedForFocus) h.nameBefore = KnownNameOf(h.widget);
    if (h.named && NameNewsSince(h.widget, h.nameBefore)) TellName(h.widget);
    if (h.enabledBefore && *h.enabledBefore != h.widget->isEnabled() && !IsUnnamedFiller(h.widget)) {
      TellEnabled(h.widget);
    }
  }
  // What changed meanwhile (a name told above may have made a control change) comes after.
  kept.insert(kept.end(), std::make_move_iterator(g_held.begin()), std::make_move_iterator(g_held.end()));
  g_held = std::move(kept);
}

// Tells the later news of `top` (of every window that awaits no announcement, when null).
void TellLater(const QWidget* top) {
  std::vector<AfterAnnouncement> due;
  std::vector<AfterAnnouncement> kept;
  for (AfterAnnouncement& l : std::exchange(g_later, {})) {
    if (!l.window) continue;
    ((top ? l.window == top : !AwaitsAnnouncement(l.window)) ? due : kept).push_back(l);
  }
  g_later = std::move(kept);
  for (const AfterAnnouncement& l : due) {
    QAccessibleInterface* iface = QAccessible::accessibleInterface(l.object);
    if (!iface || !iface->isValid()) continue;
    if (l.type == QAccessible::StateChanged) {
      QAccessibleStateChangeEvent event(iface, l.changed);
      Emit(event);
    } else if (l.type == QAccessible::ValueChanged) {
      QAccessibleValueInterface* value = iface->valueInterface();
      QAccessibleValueChangeEvent event(iface, value ? value->currentValue() : l.value);
      Emit(event);
    } else {
      QAccessibleEvent event(iface, l.type);
      Emit(event);
    }
  }
}

void PostFlush() {
  if (g_flushPosted || !QCoreApplication::instance()) return;
  g_flushPosted = true;
  AfterTheTurn([] {
    g_flushPosted = false;
    Flush(nullptr);
    TellLater(nullptr);
  });
}

}  // namespace

bool LaterNewsHeld(QAccessibleEvent& event) {
  if (event.type() == QAccessible::Focus || !QCoreApplication::instance()) return false;
  QAccessibleInterface* iface = event.accessibleInterface();
  QWidget* widget = WidgetRead(iface);
  if (!widget || widget->isWindow() || HoldsApplicationFocus(widget)) return false;
  // A text nobody is in is read afresh when someone asks; its changes are no news while an
  // announcement is due.
  if (IsTextNews(event.type())) return AwaitsAnnouncement(widget->window());
  // A table's rows changing: what a reader holds of its cells must change before it hears of one.
  if (event.type() == QAccessible::TableModelChanged) return false;
  const QAccessible::Id id = QAccessible::uniqueId(iface);
  QAccessible::State changed;
  if (event.type() == QAccessible::StateChanged) changed = static_cast<QAccessibleStateChangeEvent&>(event).changedStates();
  QVariant value;
  if (event.type() == QAccessible::ValueChanged) value = static_cast<QAccessibleValueChangeEvent&>(event).value();
  const auto told = std::find_if(g_later.begin(), g_later.end(), [&](const AfterAnnouncement& l) {
    return l.object == id && l.type == event.type() && l.changed == changed;
  });
  if (told == g_later.end()) {
    g_later.push_back({id, widget->window(), event.type(), changed, value});
  } else {
    told->value = value;  // the latest
  }
  PostFlush();
  return true;
}

bool StateNewsHeld(QAccessibleEvent& event) {
  auto* widget = qobject_cast<QWidget*>(event.object());
  if (widget && widget->isWindow() && event.type() == QAccessible::ObjectShow) MarkSeenByReader(widget);
  if (!widget || widget->isWindow() || event.child() >= 0 || !QCoreApplication::instance()) return false;
  Held change{.widget = widget};
  switch (event.type()) {
    case QAccessible::StateChanged: {
      QAccessible::State enabledOnly;
      enabledOnly.disabled = true;
      if (static_cast<QAccessibleStateChangeEvent&>(event).changedStates() != enabledOnly) return false;
      change.enabledBefore = !widget->isEnabled();
      break;
    }
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide:
      if (EditorOfAnItemView(widget)) return false;
      change.shownBefore = event.type() == QAccessible::ObjectHide;
      break;
    case QAccessible::NameChanged:
      // Said by a reader when it is the focus'; a radio button's at the turn's end, as the arrow that
      // renamed it may move the focus off it.
      if (HoldsApplicationFocus(widget) && !IsRadioButton(widget)) return !TakeNameNews(widget);
      change.named = true;
      break;
    default:
      return false;
  }
  auto found = std::find_if(g_held.begin(), g_held.end(), [widget](const Held& h) { return h.widget == widget; });
  if (found == g_held.end()) {
    const bool neverShown = !widget->isVisible() && !SeenByReader(widget);
    found = g_held.insert(g_held.end(), Held{.widget = widget, .neverShown = neverShown});
  }
  if (!found->enabledBefore) found->enabledBefore = change.enabledBefore;
  if (!found->shownBefore) found->shownBefore = change.shownBefore;
  if (change.named && !std::exchange(found->named, true)) found->nameBefore = KnownNameOf(widget);
  if (change.named) found->namedForFocus = IsRadioButton(widget);
  PostFlush();
  return true;
}

void TellNameBeforeFocus(QWidget* widget) {
  const auto found = std::find_if(g_held.begin(), g_held.end(),
                                  [widget](const Held& h) { return h.widget == widget && h.namedForFocus && h.named; });
  if (found == g_held.end()) return;
  found->named = false;
  found->namedForFocus = false;
  found->nameBefore.reset();
  // Against what a reader last read or heard: it may have read the new name meanwhile.
  if (TakeNameNews(widget)) TellName(widget);
}

void WatchWhatReadersSee() {
  static bool watching = false;
  if (std::exchange(watching, true)) return;
  // What is on show as a reader comes is what it may read from then on.
  WhenListeningMayChange([] {
    if (!Listening()) return;
    for (QWidget* top : QApplication::topLevelWidgets()) MarkSeenByReader(top);
  });
}

void StateNewsAfterDuty() { PostFlush(); }

void ExpectAnnouncement(QWidget* top) {
  if (top && Listening()) MakeWaiting(top).announcement = true;
}

void AnnouncementMade(QWidget* top) {
  Waiting* waiting = WaitingOf(top);
  if (!waiting || !std::exchange(waiting->announcement, false)) return;
  if (!IsBusy(top)) Flush(top);
  TellLater(top);
}

}  // namespace fw::detail
