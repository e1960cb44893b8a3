// Started by registry_hook.sh under a display server with an accessibility bus and the toolkit's
// bridge on: waits (30 s at most) for the bridge to come up and the registry to answer, then prints
// "hooked=H listens=L", H whether the bridge's listener changes were taken over and L whether the
// window would act for a reader (its reader-only Tab stops among it). With "refuse" the bridge keeps
// its own handlers, as a toolkit whose bridge is made otherwise does; with "late" the framework's
// watch comes only once the bridge is up, as in a program whose first window follows a turn of the
// event loop. Exits 1 on the time-out.
// Usage: registry-hook [refuse|late]
#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <cstdio>
#include <cstring>

#include "framework/Window.h"
#include "framework/accessibility/AccessibleEvents.h"
#include "framework/accessibility/RegistryListeners.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const char* mode = argc > 1 ? argv[1] : "";
  if (std::strcmp(mode, "refuse") == 0) fw::detail::RefuseRegistryHook();
  const bool late = std::strcmp(mode, "late") == 0;
  if (!late) fw::detail::InstallAccessibility();
  const QDeadlineTimer deadline(30000);
  while (!(QAccessible::isActive() && fw::detail::RegistryAnswered())) {
    if (late && QAccessible::isActive()) fw::detail::InstallAccessibility();
    if (deadline.hasExpired()) {
      std::printf("no answer: bridge %s, hooked=%d\n", QAccessible::isActive() ? "on" : "off",
                  fw::detail::RegistryHooked());
      return 1;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(10);
  }
  std::printf("hooked=%d listens=%d\n", fw::detail::RegistryHooked(), fw::AssistiveTechnologyListens());
  return 0;
}
