#pragma once
// The names a screen reader reads of the framework's windows, and the news of their changes. Only
// the framework's .cpp files use this.
class QWidget;

namespace fw {
class Window;
}

namespace fw::detail {

// The window's name may have changed (its text, its explicit name, its label's text): tells an
// assistive technology that listens, and the native controls it names. Nothing runs otherwise.
void AccessibleTextChanged(Window* window);
// The window's widget has just been made: a native control takes its explicit name.
void AccessibleWidgetMade(Window* window);
// Whether telling of `widget`'s name now is news: for a window of ours, whether its name is not the
// one a reader last knew of it, which it is from now on; the toolkit's own controls tell theirs.
bool TakeNameNews(QWidget* widget);

}  // namespace fw::detail
