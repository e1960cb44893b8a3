/*
 * Answers the work area from a process-wide override while a scope has set one, otherwise from
 * Qt's primary screen; nested scopes must end in reverse order, since each puts back what it
 * found.
 */
#include "framework/SystemMetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <optional>

#include "framework/toolkit/Convert.h"

namespace fw {

namespace {
std::optional<Rect> g_workArea;
}  // namespace

Rect GetScreenWorkArea() {
  if (g_workArea) return *g_workArea;
  QScreen* screen = QGuiApplication::primaryScreen();
  // Without any screen a fixed area is answered.
  return screen ? detail::FromQt(screen->availableGeometry()) : Rect{0, 0, 1024, 768};
}

ScopedScreenWorkArea::ScopedScreenWorkArea(const Rect& area)
    : hadPrevious_(g_workArea.has_value()), previous_(g_workArea.value_or(Rect{})) {
  g_workArea = area;
}

ScopedScreenWorkArea::~ScopedScreenWorkArea() {
  if (hadPrevious_) {
    g_workArea = previous_;
  } else {
    g_workArea.reset();
  }
}

}  // namespace fw
