#pragma once
// What a screen reader reads of the framework's windows: an interface factory for the toolkit (which
// asks at some changes of a widget even with no assistive technology), and the events that tell a
// listening one of changes. Only the framework's .cpp files use this.
#include <functional>

class QAccessibleEvent;
class QObject;
class QWidget;

namespace fw {
class Window;
}

namespace fw::detail {

struct WindowImpl;

// Installs the factory once; harmless to call again.
void InstallAccessibility();
// The window's name may have changed (its text, its explicit name, its label's text): tells an
// assistive technology that listens, and the native controls it names. Nothing runs otherwise.
void AccessibleTextChanged(Window* window);
// An assistive technology listens, or a test stands in for one: only then are events worth making.
bool Listening();
// The one way out for every accessibility event: to the toolkit, or to the test's recorder.
void Deliver(QAccessibleEvent& event);
// Runs `action` once the assistive technology's call that asked for it has been answered: a click
// may open a dialog, whose loop would keep that call (and the screen reader) waiting until it
// closed. Dropped when `context` is gone by then.
void AfterTheCall(QObject* context, std::function<void()> action);
// Test seam: while set, events are made as if an assistive technology listened (the offscreen
// platform has none to switch on) and handed to `recorder` instead of the toolkit; empty ends it.
void RecordAccessibleEvents(std::function<void(QAccessibleEvent&)> recorder);
// While it lives, the widget being made is `window`'s: the toolkit asks for interfaces already
// while a widget's own constructor runs, before the window knows its widget, and keeps the first.
class AccessibleMaking {
 public:
  explicit AccessibleMaking(Window* window);
  ~AccessibleMaking();
  AccessibleMaking(const AccessibleMaking&) = delete;
  AccessibleMaking& operator=(const AccessibleMaking&) = delete;

 private:
  Window* previous_;
};
// The window's widget has just been made: a native control takes its explicit name.
void AccessibleWidgetMade(Window* window);
// The window's widget goes: so does what it announced through.
void AccessibleWidgetGone(WindowImpl& impl);

}  // namespace fw::detail
