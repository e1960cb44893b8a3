#pragma once
// The one way out of the screen-reader layer: an event the gate lets out (NewsGate.h), or one a hold
// tells when its time comes, goes to a test's recorder, else to the toolkit's bridge. The bottom of
// the layer: it calls up into no other file of it. Only the framework's .cpp files use this.
#include <functional>

class QAccessibleEvent;

namespace fw::detail {

// To the recorder, else to the toolkit's bridge.
void Emit(QAccessibleEvent& event);
// The toolkit's own way on to its bridge, past the update handler.
void PassToBridge(QAccessibleEvent& event);
// Test seam: while set, events are handed to `recorder` instead of the toolkit; empty ends it.
void RecordTo(std::function<void(QAccessibleEvent&)> recorder);
// Whether a test's recorder takes the events.
bool Recording();

}  // namespace fw::detail
