#pragma once
// What a screen reader reads of the framework's own windows: an interface factory for the toolkit
// (which asks at some changes of a widget even with no assistive technology) answering for the
// buttons (owner-drawn or not), statics and dialogs; edits, lists and the grid keep the toolkit's
// interfaces, or those their own code installs (which windows are ours: OwnWindows.h). Only the
// framework's .cpp files use this.
class QObject;

namespace fw {
class Window;
}

namespace fw::detail {

// Installs the factory once; harmless to call again.
void InstallWindowInterfaces();

// The window of `object`, also while its widget is being made: then it is the one widget made that
// is no child of another widget of the same window.
const Window* WindowBeingMade(const QObject* object);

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

}  // namespace fw::detail
