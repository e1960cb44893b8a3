#include "framework/accessibility/FocusNews.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "framework/accessibility/BusyWindows.h"
#include "framework/accessibility/NewsGate.h"
#include "framework/accessibility/RegistryListeners.h"
#include "framework/toolkit/Later.h"

namespace fw::detail {

namespace {

struct Hold {
  QPointer<QWidget> top;
  QAccessible::Id last = 0;  // the interface of the last focus event held back
  bool releasing = false;
  bool untilDrawn = false;  // held only until the window has drawn the move
  unsigned serial = 0;
};

unsigned g_holdsMade = 0;

std::optional<Hold> g_hold;
bool g_telling = false;  // the hold's one focus event on its way out

// Windows whose duty has ended, their focus told of no more until it is put back.
std::vector<QPointer<QWidget>> g_dutyEnded;

QAccessible::Id g_toldLast = 0;  // the object last told to have the focus
bool g_focusSentNowhere = false;  // a focus event went out before the bridge sent any

QPointer<QWidget> g_arriving;  // the control taking the focus in this turn of the event loop

// One focus event for the control that has `top`'s focus; `told`, when it reads inside that control,
// stands for it. (The gate tells a grid's or a list's focused item in place of the control.)
void TellFocusOf(const QWidget* top, QAccessibleInterface* told) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != top) return;
  if (!told || !told->isValid() || WidgetRead(told) != focus) told = QAccessible::queryAccessibleInterface(focus);
  if (!told) return;
  QAccessibleEvent event(told, QAccessible::Focus);
  Route(event);
}

void Release() {
  const std::optional<Hold> hold = std::exchange(g_hold, std::nullopt);
  if (!hold || !hold->top || !Listening()) return;
  g_telling = true;
  QAccessibleInterface* last = hold->last ? QAccessible::accessibleInterface(hold->last) : nullptr;
  if (hold->untilDrawn && last && last->isValid()) {
    // As it was told: a menu's item has the focus inside a window that has no focus widget.
    QAccessibleEvent event(last, QAccessible::Focus);
    Route(event);
  } else {
    TellFocusOf(hold->top, last);
  }
  g_telling = false;
}

std::vector<QPointer<QWidget>>::iterator DutyEndedOf(const QWidget* top) {
  g_dutyEnded.erase(std::remove(g_dutyEnded.begin(), g_dutyEnded.end(), nullptr), g_dutyEnded.end());
  return std::find(g_dutyEnded.begin(), g_dutyEnded.end(), top);
}

}  // namespace

void HoldFocusNews(QWidget* top) {
  if (!top || !Listening()) return;
  if (g_hold && g_hold->top == top && !g_hold->untilDrawn) return;
  const QAccessible::Id last = g_hold && g_hold->top == top ? g_hold->last : 0;
  g_hold = Hold{.top = top, .last = last, .serial = ++g_holdsMade};
}

void ReleaseFocusNewsLater() {
  if (!g_hold || g_hold->releasing || !QCoreApplication::instance()) return;
  g_hold->releasing = true;
  AfterThePaint(&Release);
}

void FocusNewsAfterDuty(QWidget* top) {
  if (!top || !QCoreApplication::instance()) return;
  if (DutyEndedOf(top) == g_dutyEnded.end()) g_dutyEnded.emplace_back(top);
  // After what the duty's end posted (the focus put back where it belongs).
  AfterWhatTheTurnPosts([top = QPointer<QWidget>(top)] {
    auto ended = DutyEndedOf(top);
    if (ended == g_dutyEnded.end() || IsBusy(top)) return;
    g_dutyEnded.erase(ended);
    if (top && Listening()) TellFocusOf(top, nullptr);
  });
}

bool FocusNewsHeld(QAccessibleEvent& event) {
  const bool focus = event.type() == QAccessible::Focus;
  if (!focus && !IsTextNews(event.type())) return false;
  QAccessibleInterface* iface = event.accessibleInterface();
  QWidget* widget = WidgetRead(iface);
  if (!widget) return false;
  const bool caret = event.type() == QAccessible::TextCaretMoved || event.type() == QAccessible::TextSelectionChanged;
  if (caret && widget == g_arriving) return true;
  if (focus && (IsBusy(widget->window()) || DutyEndedOf(widget->window()) != g_dutyEnded.end())) return true;
  const bool drawnHoldElsewhere = g_hold && g_hold->untilDrawn && g_hold->top != widget->window();
  if (focus && (!g_hold || drawnHoldElsewhere) && !g_telling && QCoreApplication::instance() && Listening()) {
    // (A move on to another window, a closing drop-down's owner, ends the hold of the one before.)
    // A reader asks about the new focus at once; a window still drawing answers late, and under
    // load too late: the reader takes it for gone and drops the news. So it waits for the drawing.
    const unsigned serial = ++g_holdsMade;
    g_hold = Hold{.top = widget->window(),
                  .last = QAccessible::uniqueId(iface),
                  .releasing = true,
                  .untilDrawn = true,
                  .serial = serial};
    AfterThePaint([serial] {
      if (g_hold && g_hold->serial == serial) Release();
    });
    return true;
  }
  if (!g_hold || !g_hold->top || widget->window() != g_hold->top) return false;
  // What is typed meanwhile is echoed: only a dialog's end keeps text news back.
  if (!focus) return !g_hold->untilDrawn;
  g_hold->last = QAccessible::uniqueId(iface);
  return true;
}

bool FocusToldAlready(QAccessibleEvent& event) {
  if (!BridgeSendsFocus()) {
    g_focusSentNowhere = true;
    g_toldLast = 0;
    return false;
  }
  QAccessibleInterface* iface = event.accessibleInterface();
  const QAccessible::Id id = iface ? QAccessible::uniqueId(iface) : 0;
  return std::exchange(g_toldLast, id) == id && id != 0;
}

void ForgetFocusTold() { g_toldLast = 0; }

void TellFocusToLateReaders() {
  static bool watching = false;
  if (std::exchange(watching, true)) return;
  WhenBridgeStartsSendingFocus([] {
    QWidget* focus = QApplication::focusWidget();
    if (!std::exchange(g_focusSentNowhere, false) || !focus || !Listening()) return;
    TellFocusOf(focus->window(), nullptr);
  });
}

void FocusArriving(QWidget* widget) {
  if (!Listening() || !QCoreApplication::instance()) return;
  g_arriving = widget;
  // The toolkit tells of the focus within the same turn; what comes after it is the user's.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [arrived = QPointer<QWidget>(widget)] {
        if (g_arriving == arrived) g_arriving = nullptr;
      },
      Qt::QueuedConnection);
}

}  // namespace fw::detail
