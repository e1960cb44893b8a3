/*
 * Counts nested holds per top-level window in one list, dropping entries of deleted windows at
 * each lookup.
 */
#include "framework/accessibility/BusyWindows.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "framework/accessibility/RegistryListeners.h"

namespace fw::detail {

namespace {

struct Busy {
  QPointer<QWidget> top;
  int count = 0;
};

std::vector<Busy> g_busy;

std::vector<Busy>::iterator BusyOf(const QWidget* top) {
  // Swept before the search, so a null `top` matches no entry.
  g_busy.erase(std::remove_if(g_busy.begin(), g_busy.end(), [](const Busy& b) { return !b.top; }), g_busy.end());
  return std::find_if(g_busy.begin(), g_busy.end(), [top](const Busy& b) { return b.top == top; });
}

}  // namespace

void HoldBusy(QWidget* top) {
  if (!top || !Listening()) return;
  auto busy = BusyOf(top);
  if (busy == g_busy.end()) busy = g_busy.insert(g_busy.end(), Busy{top, 0});
  ++busy->count;
}

// After two holds the first release returns false, the second true; a release that finds no entry
// returns false too.
bool ReleaseBusy(QWidget* top) {
  const auto busy = BusyOf(top);
  if (busy == g_busy.end() || --busy->count > 0) return false;
  g_busy.erase(busy);
  return true;
}

bool IsBusy(const QWidget* top) { return BusyOf(top) != g_busy.end(); }

}  // namespace fw::detail
