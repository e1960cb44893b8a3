#pragma once
// The top of the screen-reader layer: what the framework installs once, and the test seam that
// stands in for a screen reader. The includes of the layer go one way, from here and the window's
// news (the names, the announcements, the interfaces) through the gate (NewsGate.h) and the holds
// (FocusNews.h, StateNews.h) down to the way out (WayOut.h); nothing below includes this. Only the
// framework's .cpp files use this.
#include <functional>

class QAccessibleEvent;

namespace fw::detail {

// Installs what the framework answers and routes (the interface factory, the update handler and the
// holds it asks, the watch on the registry) once; harmless to call again.
void InstallAccessibility();
// Test seam: while set, events are made as if an assistive technology listened (the offscreen
// platform has none to switch on) and handed to `recorder` instead of the toolkit; empty ends it.
void RecordAccessibleEvents(std::function<void(QAccessibleEvent&)> recorder);

}  // namespace fw::detail
