#pragma once
// The names a screen reader reads of the framework's windows, and the news of their changes. Only
// the framework's .cpp files use this.
#include <optional>
#include <string>

class QWidget;

namespace fw {
class Window;
}

namespace fw::detail {

// The window's name may have changed (its text, its explicit name, its label's text): tells an
// assistive technology that listens, and the native controls it names. Nothing runs otherwise.
void AccessibleTextChanged(Window* window);
// The window's explicit name changed: the native control it names takes it, and a reader hears it.
void ExplicitNameChanged(Window* window);
// A native control names itself from its explicit name or its label (the toolkit reads the widget).
void NameNative(Window* window);
// `label` names `control` no more.
void UntieNative(const Window* label, const Window* control);
// A button that opens a list opened or closed it: a reader hears it expanded or collapsed.
void ListOpenChanged(Window* window);
// The window's widget has just been made: a native control takes its explicit name.
void AccessibleWidgetMade(Window* window);
// The name a reader last read or was told of `widget`, a window of ours; none for the toolkit's.
std::optional<std::string> KnownNameOf(const QWidget* widget);
// Whether telling of `widget`'s name now is news to a reader that knew it as `before`: for a window
// of ours, whether its name is another, which it knows from now on; the toolkit's own controls tell
// theirs always.
bool NameNewsSince(QWidget* widget, const std::optional<std::string>& before);
// The same, to a reader that knows what it last read or was told.
inline bool TakeNameNews(QWidget* widget) { return NameNewsSince(widget, KnownNameOf(widget)); }

}  // namespace fw::detail
