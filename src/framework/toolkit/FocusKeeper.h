#pragma once
// Keeps the keyboard focus of each dialog window on a control the user can see and use, and keeps
// the window's keyboard cues (focus marks hidden until the keyboard is used in it). The input
// router hands it the events that can lose the focus; it never polls.
#include <memory>

#include "framework/toolkit/WindowImpl.h"

class QEvent;
class QObject;
class QWidget;

namespace fw {
class Dialog;
class Window;
}

namespace fw::detail {

// Sees every event the router sees, before the router handles it: a control hidden or disabled, a
// focus gone nowhere or to a control nobody can see, a page shown, a key that shows the cues. The
// focus is put right by a posted event, once the toolkit's own handling is over.
void WatchFocus(QObject* receiver, const QEvent* event);

// Whether `window`'s top-level window (or a window that owns it) shows keyboard cues.
bool KeyboardCuesShown(const Window& window);
// Whether the user's last input in `window`'s top-level window was a key rather than a mouse button.
bool KeysUsedLast(const Window& window);
// A modal dialog opened by keys (its owner's last input a key) shows its cues from the start; one
// opened by the mouse waits for a key in it, as the classic dialog manager starts a dialog's cues
// from the input that opened it.
void StartKeyboardCues(Dialog& dialog);
// Whether a focused owner-drawn control draws its focus mark: always once the cues show; before,
// unless the framework itself put the focus there (so that a mouse user sees what they saw before).
bool ShowsFocusMark(const Window& focused);

// `top` (a dialog window) turns busy with a duty, or its duty ends; false when it was so already.
// Turning busy, its focus is settled where it was left and the page on show noted; at the end, the
// focus is owed to a page that came meanwhile, or put right where the toolkit passed it, once the
// current event is over.
bool FocusThroughDuty(QWidget* top, bool busy);

// The window a modal dialog opens over: `owner`'s top-level window, else the active one, else (an
// activation still on its way) the modal dialog on top or the program's own window.
Window* OpenerOf(Window* owner);

// The focus of the window a modal dialog opens over (`owner`'s, else the active one's), given back
// when the dialog has closed: that window active again (without a window manager nobody else makes
// it so), its focus on the control that had it (while busy, the one the duty started from), or
// where the framework put it meanwhile, or on its first sensible control when that one can no
// longer take it (once the window is no longer busy). The window's activation, told while the
// dialog is closing, is taken once that focus is in place, as the window system tells it.
class FocusReturn {
 public:
  explicit FocusReturn(Window* owner);
  ~FocusReturn();
  FocusReturn(const FocusReturn&) = delete;
  FocusReturn& operator=(const FocusReturn&) = delete;

 private:
  std::shared_ptr<Mailbox> top_;
  std::shared_ptr<Mailbox> left_;  // the window's focus as the dialog opened
  std::shared_ptr<Mailbox> control_;
};

}  // namespace fw::detail
