#pragma once
// What the accessibility registry says of its clients' listeners, and the toolkit's bridge kept up
// to date with it without blocking.
//
// The bridge (Qt 6.4) asks the registry which events its clients listen to each time a client adds
// or drops a listener, and blocks the window's thread until the registry answers (up to the bus's
// 25 s time-out), handling nothing else meanwhile: no input, no paint, no close request. A registry
// slow to answer (starved on a loaded machine, when it leaves key events unanswered too) held a
// close for that long. Here those changes reach the bridge only once the registry has just answered
// a question asked without waiting, one question for a burst of them.
//
// The same answers say whether a screen reader listens: the bridge is switched on by the desktop's
// accessibility flag, which an on-screen keyboard or a magnifier sets as well, and stays on once a
// reader has gone.
#include <functional>

namespace fw::detail {

// A screen reader listens (the bridge is on and the registry has not said that no client listens to
// what a reader hears), or a test stands in for one: only then are events worth making.
bool Listening();
// Calls `observer` each time Listening() may have changed (the bridge switched, a reader came or
// left), for what follows it (a Tab stop for readers alone). Once per observer, for the process.
void WhenListeningMayChange(std::function<void()> observer);
// Tells those observers: the bridge, the registry's answers or the test's recorder changed.
void ListeningMayHaveChanged();

// Looks for the bridge's pieces when it first comes up (now, if it is up already), once: where one
// is missing the bridge keeps its own way and nothing is looked for again. Harmless to call again.
void WatchRegistry();

// Whether a client of the registry listens to what a screen reader hears (a control that shows or
// takes the focus): false once the registry has said that none does; true while it has not said
// yet, or where its answers cannot be heard (no connection of the bridge's to ask on), as the bridge
// then is the only sign.
bool ReaderMayListen();

// Whether the bridge's listener changes were taken over (true on the toolkit this is built for,
// once the bridge has come up), and whether the registry has answered since.
bool RegistryHooked();
bool RegistryAnswered();

// Whether the bridge sends focus events: it was told that a client listens to them, or it keeps its
// own handlers and knows that itself. A reader that has just come was told of nothing that moved
// before the registry's answer reached the window.
bool BridgeSendsFocus();
// Calls `observer` once the bridge has just been told, for the first time, that a client listens to
// the focus (a reader came; the bridge never forgets it). Once per observer, for the process.
void WhenBridgeStartsSendingFocus(std::function<void()> observer);
// Test seam: the bridge is left its own handlers, as one made otherwise would be. Before the bridge
// comes up.
void RefuseRegistryHook();

}  // namespace fw::detail
