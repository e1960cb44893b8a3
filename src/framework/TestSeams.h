#pragma once
// Seams for headless tests: a script that answers modal dialogs, message boxes and pop-up menus and
// records what they showed; a script that answers file dialogs; and helpers that click, type and
// take screenshots through the same paths the user's input takes.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/Bitmap.h"
#include "framework/DialogTemplate.h"
#include "framework/FileDialog.h"
#include "framework/Geometry.h"
#include "framework/PopupMenu.h"

class QObject;

namespace fw {

class Dialog;
class Window;

struct ShownControl {
  int id = 0;
  ControlKind kind = ControlKind::Text;
  std::string text;
  bool visible = false;
  bool enabled = false;
};

// What a modal dialog showed right after OnInitDialog.
struct ShownDialog {
  int templateId = 0;
  std::string title;
  Size size;  // client size in pixels
  std::vector<ShownControl> controls;
  bool answered = false;  // false: the script had no answer left; the dialog returned IDCANCEL
  int result = 0;

  const ShownControl* Find(int id) const;
  std::string Text(int id) const;  // empty when absent
  bool IsVisible(int id) const;
  bool IsEnabled(int id) const;
  // Texts of the visible static texts, in template order.
  std::vector<std::string> VisibleTexts() const;
  // Ids of the visible push buttons, in template order.
  std::vector<int> VisibleButtons() const;
};

struct ShownMenu {
  std::vector<PopupMenu::Item> items;
  Point at;
  int chosen = 0;
  bool answered = false;
};

// Installed for its scope. While installed, Dialog::DoModal does not run a nested loop: it creates
// the dialog (off screen), runs OnInitDialog, records what it shows, then applies the next scripted
// answer and returns the dialog's result. A modal dialog with no answer left is recorded as
// unanswered, ends with IDCANCEL and is reported through the failure reporter (tests turn that into
// a test failure). Pop-up menus are answered from their own queue the same way (no answer: nothing
// chosen, reported too).
class ModalScript {
 public:
  using Action = std::function<void(Dialog&)>;

  ModalScript();
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // The next dialog: click control `id` (as the user would: a disabled or hidden one fails).
  ModalScript& Press(int id);
  // The next dialog: a key (VK_RETURN, VK_ESCAPE) to the focused control, or VK_F4 for Alt+F4.
  ModalScript& Key(unsigned vk);
  // The next dialog: run `action`; when the dialog is still open afterwards it is reported.
  ModalScript& Do(Action action);
  // The next pop-up menu: choose command `id` (0 dismisses it).
  ModalScript& ChooseMenu(int id);

  const std::vector<ShownDialog>& Dialogs() const { return dialogs_; }
  const ShownDialog& Last() const;  // the last dialog shown (a default record when none)
  const std::vector<ShownMenu>& Menus() const { return menus_; }
  int PendingAnswers() const { return static_cast<int>(answers_.size() + menuAnswers_.size()); }
  int Unanswered() const;

  // Where unanswered dialogs and failed presses are reported. The default writes to stderr. With a
  // reporter installed (a test program) on the offscreen platform, a modal dialog, menu or file
  // dialog shown with no script is reported and cancelled instead of waiting for input forever.
  static void SetFailureReporter(std::function<void(const std::string&)> reporter);
  static bool HasFailureReporter();
  static void ReportFailure(const std::string& message);

  // Framework internals.
  static ModalScript* Current();
  int Run(Dialog& dialog, Window* parent);
  int RunMenu(const PopupMenu& menu, Point at);

 private:
  std::deque<Action> answers_;
  std::deque<int> menuAnswers_;
  std::vector<ShownDialog> dialogs_;
  std::vector<ShownMenu> menus_;
  ModalScript* previous_ = nullptr;
};

// Installed for its scope: answers open and save dialogs in order and records the requests.
class FileDialogScript {
 public:
  FileDialogScript();
  ~FileDialogScript();
  FileDialogScript(const FileDialogScript&) = delete;
  FileDialogScript& operator=(const FileDialogScript&) = delete;

  // The next file dialog returns `path`; Cancel() makes it return nothing.
  FileDialogScript& Choose(std::string path);
  FileDialogScript& Cancel();
  // The next file dialog: a toolkit window, modal over the program's windows as the dialog is,
  // stands in for it while `whileOpen` runs; the dialog returns what `whileOpen` returns.
  using WhileOpen = std::function<std::optional<std::string>()>;
  FileDialogScript& Do(WhileOpen whileOpen);
  const std::vector<FileDialogRequest>& Requests() const { return requests_; }
  int PendingAnswers() const { return static_cast<int>(answers_.size()); }

  static FileDialogScript* Current();
  std::optional<std::string> Answer(const FileDialogRequest& request);

 private:
  std::deque<WhileOpen> answers_;
  std::vector<FileDialogRequest> requests_;
  FileDialogScript* previous_ = nullptr;
};

// Clicks `control` with the left button as the user would: press and release at its centre through
// the input path (PreTranslateMessage sees both). Nothing happens, and false is returned, when the
// control or a parent below its top-level window is hidden or disabled.
bool Click(Window& control);
// Presses and releases the left button at `point` of `window` (client coordinates) whatever its
// state; a disabled window or a static without notify passes it to its parent.
void ClickAt(Window& window, Point point, bool right = false);
// Presses the left button at `from` of `window` (client coordinates), moves the pointer to `to`
// with it held, runs `whileHeld`, then releases it at `to`: a drag to select. Every event goes to
// the widget under `from`, as the toolkit's grab of a held button sends them.
void DragAt(Window& window, Point from, Point to, const std::function<void()>& whileHeld = {});
// Turns the mouse wheel over `point` of `window` (client coordinates): `delta` in multiples of 120
// per notch, positive away from the user.
void TurnWheel(Window& window, Point point, int delta);
// A key press and release aimed at `window` (the focused control), with modifiers MK_SHIFT,
// MK_CONTROL; characters are typed for printable keys.
void PressKey(Window& window, unsigned vk, unsigned modifiers = 0);
// Types text into `window` as key presses of its characters.
void TypeText(Window& window, const std::string& text);
// The window manager's close request (Alt+F4) to the top-level window of `window`.
void RequestClose(Window& window);
// Renders `window` as it shows on screen to a PNG file; false on failure.
bool RenderToPng(Window& window, const std::string& path);
// What `window` shows on a screen with device pixel ratio `ratio`: `ratio` pixels across and down
// for each of its own. Null for a window that is not created or a ratio below 1.
Bitmap RenderAtPixelRatio(Window& window, int ratio);
// The toolkit's widget behind `window` (null when not created), for tests that read it through the
// toolkit's own interfaces, such as its accessibility ones.
QObject* ToolkitObjectOf(const Window& window);
// An accessibility event as an assistive technology would get it: the toolkit's event type and
// its object's role (QAccessible::Event and QAccessible::Role values) and name.
struct AccessibilityEvent {
  int type = 0;
  int role = 0;
  std::string name;
  bool checkedChanged = false;  // a state change that includes the checked state
};

// Installed for its scope: the list views make their accessibility events (a cell's change, the
// active cell's move, a pop-up's highlight) as when an assistive technology is active, which the
// offscreen platform never is, and they are recorded here instead of sent. UI thread only.
class ScopedAccessibilityEvents {
 public:
  ScopedAccessibilityEvents();
  ~ScopedAccessibilityEvents();
  ScopedAccessibilityEvents(const ScopedAccessibilityEvents&) = delete;
  ScopedAccessibilityEvents& operator=(const ScopedAccessibilityEvents&) = delete;
  const std::vector<AccessibilityEvent>& Heard() const { return heard_; }
  void Clear() { heard_.clear(); }

 private:
  std::vector<AccessibilityEvent> heard_;
};
// Forgets the resource pictures decoded so far, as if the process had just started: the next
// Bitmap::Load of each decodes it again. What windows show already stays as it is.
void ForgetDecodedPictures();

}  // namespace fw
