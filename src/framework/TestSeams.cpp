/*
 * Stands in for the user in headless runs. A script object installs itself in a process-wide
 * pointer for its lifetime; tests queue answers on it, and a dialog, menu or file dialog run
 * through it takes the front answer of its queue and leaves a record. The input helpers find the
 * Qt widget behind a window and hand it events with sendEvent, so the handlers have finished when
 * a helper returns. Scripts must be destroyed in reverse order of construction, because each
 * restores the pointer it found.
 */
#include "framework/TestSeams.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <cstdio>
#include <optional>

#include "framework/Dialog.h"
#include "framework/painting/BitmapAccess.h"
#include "framework/toolkit/Convert.h"
#include "framework/toolkit/Host.h"
#include "framework/toolkit/Usable.h"

namespace fw {

namespace {

// Neither script pointer owns its object; null means that no script of that kind is installed.
ModalScript* g_modalScript = nullptr;
FileDialogScript* g_fileScript = nullptr;
std::function<void(const std::string&)> g_reporter;

// Depth-first search for a control id among the dialog's descendants (a page's controls too).
Window* FindControl(Window& root, int id) {
  // The window's own lookup goes before its children's subtrees, so an id used both in a dialog
  // and in one of its pages resolves to the dialog's control.
  if (Window* direct = root.GetDlgItem(id)) return direct;
  for (Window* child : root.GetChildren()) {
    if (Window* found = FindControl(*child, id)) return found;
  }
  return nullptr;
}

// Copies everything by value, so the record outlives the dialog. Only controls named in the
// dialog's template are listed, in template order; Run fills in the answered flag and the result
// later.
ShownDialog Snapshot(Dialog& dialog) {
  ShownDialog shown;
  shown.templateId = dialog.TemplateId();
  shown.title = dialog.GetWindowText();
  shown.size = dialog.GetClientRect().GetSize();
  for (const ControlTemplate& item : dialog.Template().controls) {
    Window* control = dialog.GetDlgItem(item.id);
    if (!control) continue;
    shown.controls.push_back(
        {item.id, item.kind, control->GetWindowText(), control->IsWindowVisible(), control->IsWindowEnabled()});
  }
  return shown;
}

// Names a dialog in failure messages by its id and visible texts: template 12 showing the text
// Save? gives dialog 12 "Save?".
std::string Describe(const ShownDialog& d) {
  std::string out = "dialog " + std::to_string(d.templateId);
  for (const std::string& text : d.VisibleTexts()) out += " \"" + text + "\"";
  return out;
}

int QtKey(unsigned vk) {
  // Virtual key codes of letters and digits are their ASCII codes, and Qt's key values for them
  // are the same numbers ('A' is 0x41 in both), so they need no table.
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<int>(vk);
  // Both sides number the function keys consecutively: VK_F1 + 4 becomes Qt::Key_F1 + 4, which is
  // F5.
  if (vk >= VK_F1 && vk < VK_F1 + 24) return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
  switch (vk) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_SHIFT: return Qt::Key_Shift;
    case VK_CONTROL: return Qt::Key_Control;
    case VK_MENU: return Qt::Key_Alt;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_APPS: return Qt::Key_Menu;
    // A key without a mapping is still sent by PressKey, with key value 0.
    default: return 0;
  }
}

// Text input in Qt reads the event's text rather than its key value, so the text a keyboard would
// supply has to be given here. Keys that type nothing, such as the arrows, get an empty string.
QString KeyText(unsigned vk, unsigned modifiers) {
  switch (vk) {
    case VK_RETURN: return QStringLiteral("\r");
    case VK_ESCAPE: return QString(QChar(0x1B));
    case VK_TAB: return QStringLiteral("\t");
    case VK_BACK: return QString(QChar(0x08));
    case VK_SPACE: return QStringLiteral(" ");
    default: break;
  }
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
    QChar c(static_cast<char16_t>(vk));
    return (modifiers & MK_SHIFT) ? QString(c) : QString(c.toLower());
  }
  return {};
}

Qt::KeyboardModifiers QtModifiers(unsigned modifiers) {
  Qt::KeyboardModifiers mods;
  if (modifiers & MK_SHIFT) mods |= Qt::ShiftModifier;
  if (modifiers & MK_CONTROL) mods |= Qt::ControlModifier;
  return mods;
}

void SendKey(QWidget* receiver, int key, Qt::KeyboardModifiers mods, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(receiver, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(receiver, &release);
}

}  // namespace

// --- ShownDialog -----------------------------------------------------------------------------------

const ShownControl* ShownDialog::Find(int id) const {
  for (const ShownControl& c : controls) {
    // The first match wins when an id occurs twice. The pointer leads into the controls vector and
    // is good only while that vector is unchanged.
    if (c.id == id) return &c;
  }
  return nullptr;
}

std::string ShownDialog::Text(int id) const {
  const ShownControl* c = Find(id);
  // An absent control and one with an empty text look alike here; Find tells them apart.
  return c ? c->text : std::string();
}

bool ShownDialog::IsVisible(int id) const {
  const ShownControl* c = Find(id);
  return c && c->visible;
}

bool ShownDialog::IsEnabled(int id) const {
  const ShownControl* c = Find(id);
  return c && c->enabled;
}

std::vector<std::string> ShownDialog::VisibleTexts() const {
  std::vector<std::string> texts;
  for (const ShownControl& c : controls) {
    if (c.kind == ControlKind::Text && c.visible) texts.push_back(c.text);
  }
  return texts;
}

std::vector<int> ShownDialog::VisibleButtons() const {
  std::vector<int> ids;
  for (const ShownControl& c : controls) {
    if (c.kind == ControlKind::PushButton && c.visible) ids.push_back(c.id);
  }
  return ids;
}

// --- ModalScript -----------------------------------------------------------------------------------

ModalScript::ModalScript() : previous_(g_modalScript) { g_modalScript = this; }

ModalScript::~ModalScript() { g_modalScript = previous_; }

ModalScript* ModalScript::Current() { return g_modalScript; }

ModalScript& ModalScript::Press(int id) {
  // Only queues the click. The id is looked up when Run calls the answer, so the dialog need not
  // exist while the script is being written.
  answers_.push_back([id](Dialog& dialog) {
    Window* control = FindControl(dialog, id);
    if (!control) {
      ReportFailure("dialog " + std::to_string(dialog.TemplateId()) + " has no control " + std::to_string(id));
    } else if (!Click(*control)) {
      ReportFailure("control " + std::to_string(id) + " of dialog " + std::to_string(dialog.TemplateId()) +
                    " cannot be clicked (hidden or disabled)");
    }
  });
  return *this;
}

ModalScript& ModalScript::Key(unsigned vk) {
  answers_.push_back([vk](Dialog& dialog) {
    if (vk == VK_F4) {
      RequestClose(dialog);
      return;
    }
    Window* focus = Window::GetFocus();
    // When the focus is outside the dialog, or nowhere, the key goes to the dialog itself.
    PressKey(focus && focus->IsDescendantOf(&dialog) ? *focus : dialog, vk);
  });
  return *this;
}

ModalScript& ModalScript::Do(Action action) {
  answers_.push_back(std::move(action));
  return *this;
}

ModalScript& ModalScript::ChooseMenu(int id) {
  // Menu choices have a queue of their own, so a menu opened during a dialog's answer does not use
  // up an answer meant for the next dialog.
  menuAnswers_.push_back(id);
  return *this;
}

const ShownDialog& ModalScript::Last() const {
  // A static empty record lets the function return a reference even when nothing was shown. A
  // reference to a real record may dangle once another dialog is recorded.
  static const ShownDialog none;
  return dialogs_.empty() ? none : dialogs_.back();
}

int ModalScript::Unanswered() const {
  int count = 0;
  for (const ShownDialog& d : dialogs_) count += d.answered ? 0 : 1;
  for (const ShownMenu& m : menus_) count += m.answered ? 0 : 1;
  return count;
}

void ModalScript::SetFailureReporter(std::function<void(const std::string&)> reporter) {
  g_reporter = std::move(reporter);
}

bool ModalScript::HasFailureReporter() { return static_cast<bool>(g_reporter); }

void ModalScript::ReportFailure(const std::string& message) {
  if (g_reporter) {
    g_reporter(message);
  } else {
    std::fprintf(stderr, "corvale framework: %s\n", message.c_str());
  }
}

int ModalScript::Run(Dialog& dialog, Window* parent) {
  // A dialog that cannot be created returns -1 without leaving a record or using up an answer.
  if (!dialog.CreateWindowAndControls(parent, true)) return -1;
  if (QWidget* widget = detail::WidgetOf(&dialog); widget && !dialog.HasEnded()) {
    widget->show();
    // Active at once, so that focus and keys behave as in a window the user looks at.
    QApplication::setActiveWindow(widget);
  }
  // Kept as an index, not a reference: the answer may open another dialog, whose own Run appends
  // to dialogs_ and may move its elements. The outer dialog then still finds its record at, say, 0
  // while the nested one has 1.
  const size_t index = dialogs_.size();
  dialogs_.push_back(Snapshot(dialog));
  // A dialog that ended itself during creation counts as answered and leaves the queue untouched.
  bool answered = true;
  if (!dialog.HasEnded()) {
    if (answers_.empty()) {
      answered = false;
      ReportFailure(Describe(dialogs_[index]) + " opened with no scripted answer");
    } else {
      // Taken off the queue before it runs, so that a nested dialog gets the answer after it. With
      // Press(1).Press(2), a second dialog opened by the click on 1 is answered by the click on 2.
      Action answer = std::move(answers_.front());
      answers_.pop_front();
      answer(dialog);
      if (!dialog.HasEnded()) ReportFailure(Describe(dialogs_[index]) + " is still open after its scripted answer");
    }
    // Nothing else will close the dialog, so one left open is cancelled here. If its answer ran,
    // it still counts as answered, though the failure was reported.
    if (!dialog.HasEnded()) dialog.EndDialog(IDCANCEL);
  }
  dialogs_[index].answered = answered;
  dialogs_[index].result = dialog.Result();
  const int result = dialog.Result();
  dialog.DestroyWindow();
  return result;
}

int ModalScript::RunMenu(const PopupMenu& menu, Point at) {
  ShownMenu shown{menu.Items(), at, 0, false};
  if (menuAnswers_.empty()) {
    ReportFailure("pop-up menu shown with no scripted choice");
  } else {
    shown.chosen = menuAnswers_.front();
    shown.answered = true;
    menuAnswers_.pop_front();
    // 0 means dismissed and is accepted for any menu. Another id must belong to an enabled item:
    // choosing 5 while item 5 is disabled is reported and returns 0, yet the menu is recorded as
    // answered.
    bool offered = shown.chosen == 0;
    for (const PopupMenu::Item& item : menu.Items()) offered = offered || (item.id == shown.chosen && item.enabled);
    if (!offered) {
      ReportFailure("pop-up menu has no enabled item " + std::to_string(shown.chosen));
      shown.chosen = 0;
    }
  }
  menus_.push_back(shown);
  return shown.chosen;
}

// --- FileDialogScript ------------------------------------------------------------------------------

FileDialogScript::FileDialogScript() : previous_(g_fileScript) { g_fileScript = this; }

FileDialogScript::~FileDialogScript() { g_fileScript = previous_; }

FileDialogScript* FileDialogScript::Current() { return g_fileScript; }

FileDialogScript& FileDialogScript::Choose(std::string path) {
  answers_.push_back([path = std::move(path)]() -> std::optional<std::string> { return path; });
  return *this;
}

FileDialogScript& FileDialogScript::Cancel() {
  answers_.push_back([] { return std::nullopt; });
  return *this;
}

FileDialogScript& FileDialogScript::Do(WhileOpen whileOpen) {
  answers_.push_back([whileOpen = std::move(whileOpen)] {
    QWidget standIn;
    standIn.setWindowModality(Qt::ApplicationModal);
    standIn.show();
    return whileOpen();
  });
  return *this;
}

std::optional<std::string> FileDialogScript::Answer(const FileDialogRequest& request) {
  // Recorded before the queue is checked, so a request that finds no answer is listed too. The
  // caller then gets the same empty result as after Cancel().
  requests_.push_back(request);
  if (answers_.empty()) {
    ModalScript::ReportFailure("file dialog \"" + request.title + "\" shown with no scripted answer");
    return std::nullopt;
  }
  // Moved out and popped before the call, so that a file dialog opened by the answer takes the
  // next one.
  const WhileOpen answer = std::move(answers_.front());
  answers_.pop_front();
  return answer();
}

// --- Input helpers ---------------------------------------------------------------------------------

bool Click(Window& control) {
  if (!detail::IsUsable(control)) return false;
  // The true that follows means that the events were sent, not that a handler acted on them.
  ClickAt(control, control.GetClientRect().CenterPoint());
  return true;
}

namespace {

// The widget under `point` of the window's client area, and the point in its and the screen's
// coordinates.
struct PointerTarget {
  QWidget* receiver = nullptr;
  QPointF at;
  QPointF global;
};

// Empty when the window has no client widget. Qt's childAt gives the deepest visible child at the
// point, or null where only the client itself lies there, which then receives the event. For a
// child placed at (10, 20), the client point (15, 25) becomes (5, 5) in the child.
std::optional<PointerTarget> PointerTargetAt(Window& window, Point point) {
  QWidget* client = detail::ClientWidgetOf(&window);
  if (!client) return std::nullopt;
  const QPoint local = detail::ToQt(point);
  QWidget* receiver = client->childAt(local);
  if (!receiver) receiver = client;
  return PointerTarget{receiver, receiver->mapFrom(client, local), client->mapToGlobal(local)};
}

}  // namespace

void ClickAt(Window& window, Point point, bool right) {
  const std::optional<PointerTarget> target = PointerTargetAt(window, point);
  if (!target) return;
  auto [receiver, at, global] = *target;
  const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
  QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
  QApplication::sendEvent(receiver, &press);
  // As in Qt's own events, the held buttons include the button on a press and no longer include it
  // on the release that lets it go.
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(receiver, &release);
  if (right) {
    // Sending mouse events straight to a widget does not make Qt produce a context menu request,
    // so a right click has to send one itself.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at.toPoint(), global.toPoint());
    QApplication::sendEvent(receiver, &menu);
  }
}

void DragAt(Window& window, Point from, Point to, const std::function<void()>& whileHeld) {
  const std::optional<PointerTarget> target = PointerTargetAt(window, from);
  if (!target) return;
  auto [receiver, at, global] = *target;
  // The same offset serves local and global positions: from (10, 10) to (30, 15) it is (20, 5).
  // The pointer gets there in a single move event.
  const QPointF offset = detail::ToQt(to) - detail::ToQt(from);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(receiver, &press);
  QMouseEvent move(QEvent::MouseMove, at + offset, global + offset, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(receiver, &move);
  // The button is still down here, so the callback sees the state in the middle of the drag.
  if (whileHeld) whileHeld();
  QMouseEvent release(QEvent::MouseButtonRelease, at + offset, global + offset, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(receiver, &release);
}

void TurnWheel(Window& window, Point point, int delta) {
  const std::optional<PointerTarget> target = PointerTargetAt(window, point);
  if (!target) return;
  auto [receiver, at, global] = *target;
  QWheelEvent wheel(at, global, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(receiver, &wheel);
}

void PressKey(Window& window, unsigned vk, unsigned modifiers) {
  QWidget* receiver = detail::WidgetOf(&window);
  if (!receiver) return;
  // A widget with a focus proxy passes the focus on to it, so real key presses would arrive at the
  // proxy.
  if (QWidget* proxy = receiver->focusProxy()) receiver = proxy;
  SendKey(receiver, QtKey(vk), QtModifiers(modifiers), KeyText(vk, modifiers));
}

void TypeText(Window& window, const std::string& text) {
  QWidget* receiver = detail::WidgetOf(&window);
  if (!receiver) return;
  if (QWidget* proxy = receiver->focusProxy()) receiver = proxy;
  const QString q = detail::ToQt(text);
  for (int i = 0; i < q.size(); ++i) {
    QString ch(q[i]);
    // A character outside the basic plane takes two UTF-16 units, as U+1F600 does. Both go into
    // one key press, since half a pair is no character.
    if (q[i].isHighSurrogate() && i + 1 < q.size()) ch += q[++i];
    // The key value is 0 because only the text matters when typing; handlers that look at key
    // values see no known key.
    SendKey(receiver, 0, Qt::NoModifier, ch);
  }
}

void RequestClose(Window& window) {
  QWidget* top = detail::WidgetOf(window.GetTopLevel());
  if (!top) return;
  QCloseEvent close;
  // Only the close event's handler runs. Unlike QWidget::close(), sending the event does not hide
  // the window when it is accepted, so closing is up to that handler.
  QApplication::sendEvent(top, &close);
}

bool RenderToPng(Window& window, const std::string& path) {
  QWidget* widget = detail::WidgetOf(&window);
  if (!widget) return false;
  return widget->grab().save(detail::ToQt(path), "PNG");
}

Bitmap RenderAtPixelRatio(Window& window, int ratio) {
  QWidget* widget = detail::WidgetOf(&window);
  if (!widget || ratio < 1) return {};
  // A 100 x 50 widget at ratio 2 needs an image of 200 x 100 pixels. The ratio must be set before
  // rendering, so that the widget still paints in its own 100 x 50 coordinates and fills the whole
  // image.
  QImage image(widget->size() * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  // A new QImage has undefined contents, so whatever the widget leaves unpainted needs a colour
  // first.
  image.fill(Qt::white);
  widget->render(&image);
  // Back to 1 before the conversion, so that the bitmap is made from an image whose size is
  // counted in plain pixels.
  image.setDevicePixelRatio(1);
  return detail::BitmapFromImage(image);
}

void ForgetDecodedPictures() { detail::ForgetKeptPictures(); }

}  // namespace fw
