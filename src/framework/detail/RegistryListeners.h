#pragma once
// The toolkit's accessibility bridge asks the registry which events its clients listen to each
// time a client adds or drops a listener, and blocks the window's thread until the registry answers
// (up to the bus's 25 s time-out), handling nothing else meanwhile: no input, no paint, no close
// request. A registry slow to answer (starved on a loaded machine, when it leaves key events
// unanswered too) held a close for that long. Here those changes reach the bridge only once the
// registry has just answered a question asked without waiting, one question for a burst of them.

namespace fw::detail {

// Takes the bridge's listener updates over once the bridge is up; called with each event on its
// way to the bridge, it does nothing once that is done or cannot be.
void RelayListenerChanges();

}  // namespace fw::detail
