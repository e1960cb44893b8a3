#pragma once
// The one register of windows busy with a duty, as the screen-reader layer sees them: while one is,
// its focus and its controls' news wait for the duty's end (FocusNews.h, StateNews.h).
class QWidget;

namespace fw::detail {

// `top` turns busy (counted), while a reader listens.
void HoldBusy(QWidget* top);
// One hold of `top` released; true when it was the last.
bool ReleaseBusy(QWidget* top);
bool IsBusy(const QWidget* top);

}  // namespace fw::detail
