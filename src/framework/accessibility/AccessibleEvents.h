#pragma once
// The accessibility events of the framework's windows: whether any are worth making, and the one
// way out for them (to the toolkit's bridge, or to a test's recorder). Only the framework's .cpp
// files use this.
#include <functional>

class QAccessibleEvent;
class QObject;

namespace fw::detail {

// Installs what the framework answers and routes (the interface factory, the update handler, the
// watch on the registry) once; harmless to call again.
void InstallAccessibility();
// A screen reader listens (the bridge is on and the registry has not said that no client listens to
// what a reader hears), or a test stands in for one: only then are events worth making.
bool Listening();
// Calls `observer` each time Listening() may have changed (the bridge switched, a reader came or
// left), for what follows it (a Tab stop for readers alone). Once per observer, for the process.
void WhenListeningMayChange(std::function<void()> observer);
// Tells those observers: the bridge or the registry's answers changed.
void ListeningMayHaveChanged();
// The framework's own events on their way: through the same gate as the toolkit's (NewsGate.h).
void Deliver(QAccessibleEvent& event);
// Runs `action` once the assistive technology's call that asked for it has been answered: a click
// may open a dialog, whose loop would keep that call (and the screen reader) waiting until it
// closed. Dropped when `context` is gone by then.
void AfterTheCall(QObject* context, std::function<void()> action);
// Test seam: while set, events are made as if an assistive technology listened (the offscreen
// platform has none to switch on) and handed to `recorder` instead of the toolkit; empty ends it.
void RecordAccessibleEvents(std::function<void(QAccessibleEvent&)> recorder);
// Whether a test's recorder takes the events.
bool Recording();
// An event the gate lets out: to the recorder, else to the toolkit's bridge.
void Emit(QAccessibleEvent& event);

}  // namespace fw::detail
