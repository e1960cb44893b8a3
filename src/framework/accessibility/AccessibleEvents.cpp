#include "framework/accessibility/AccessibleEvents.h"

#include <utility>

#include "framework/accessibility/FocusNews.h"
#include "framework/accessibility/NewsGate.h"
#include "framework/accessibility/RegistryListeners.h"
#include "framework/accessibility/StateNews.h"
#include "framework/accessibility/WayOut.h"
#include "framework/accessibility/WindowAccessible.h"

namespace fw::detail {

namespace {

// The gate asks the holds, which send what they release through it again.
void HandTheGateItsHolds() {
  HandNewsHolds({.focusHeld = &FocusNewsHeld,
                 .stateHeld = &StateNewsHeld,
                 .laterHeld = &LaterNewsHeld,
                 .focusToldAlready = &FocusToldAlready,
                 .beforeFocus = &TellNameBeforeFocus});
}

}  // namespace

void InstallAccessibility() {
  InstallWindowInterfaces();
  HandTheGateItsHolds();
  InstallNewsGate();
  WatchWhatReadersSee();
  WatchRegistry();
  TellFocusToLateReaders();
}

void RecordAccessibleEvents(std::function<void(QAccessibleEvent&)> recorder) {
  // A test may record with no window made yet, and nothing installed.
  HandTheGateItsHolds();
  RecordTo(std::move(recorder));
  ForgetFocusTold();
  ListeningMayHaveChanged();
}

}  // namespace fw::detail
