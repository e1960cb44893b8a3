// Started by registry_hook.sh under a display server with an accessibility bus and the toolkit's
// bridge on: waits (30 s at most) for the bridge to come up and the registry to answer, then prints
// "hooked=H listens=L", H whether the bridge's listener changes were taken over and L whether the
// window would act for a reader (its reader-only Tab stops among it). With "refuse" the bridge keeps
// its own handlers, as a toolkit whose bridge is made otherwise does; with "late" the framework's
// watch comes only once the bridge is up, as in a program whose first window follows a turn of the
// event loop. With "names" a toolkit widget of no window of the framework's is renamed on show and
// " named" follows once its news went by; with "arrival FILE" it shows a window of two buttons,
// writes FILE, and moves the focus to the second as the registry tells of a client's new listener
// (as a key a user presses before the window has heard the registry's answer would), then prints
// " told" once a file FILE.heard appears (the client heard it) or " untold" after 30 s; with "nested" an object the bridge reads while it handles
// an event raises a text change of a hidden widget, and " raised=R unfiltered=U" follows: R whether
// the bridge's read raised it, U whether the bridge read the hidden widget for it (as it would
// without the gate, which drops text news of what is not on show). Exits 1 on the time-out.
// Usage: registry-hook [refuse|late|names|nested|arrival FILE]
#include <QAccessible>
#include <QAccessibleObject>
#include <QApplication>
#include <QDBusConnection>
#include <QFile>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <utility>

#include "framework/Window.h"
#include "framework/accessibility/AccessibleEvents.h"
#include "framework/accessibility/RegistryListeners.h"

namespace {

void RunEvents(int ms) {
  const QDeadlineTimer until(ms);
  while (!until.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
}

// A bare interface whose reads by the bridge are counted, and which may raise an event when read.
class ProbeAccessible : public QAccessibleObject {
 public:
  explicit ProbeAccessible(QObject* object) : QAccessibleObject(object) {}

  QAccessibleInterface* parent() const override { return nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text) const override { return QStringLiteral("probe"); }
  QAccessible::State state() const override { return {}; }
  QAccessible::Role role() const override {
    ++reads;
    if (auto* raise = std::exchange(raiseOnRead, nullptr)) raise();
    return QAccessible::Client;
  }
  void* interface_cast(QAccessible::InterfaceType) override {
    ++reads;
    return nullptr;
  }

  mutable int reads = 0;
  mutable void (*raiseOnRead)() = nullptr;
};

ProbeAccessible* g_hiddenProbe = nullptr;

void RaiseHiddenTextNews() {
  QAccessibleTextUpdateEvent news(g_hiddenProbe, 0, QString(), QStringLiteral("new"));
  QAccessible::updateAccessibility(&news);
}

// What the bridge raises while it handles an event goes through the gate as any other.
void Nested() {
  QWidget hidden;
  g_hiddenProbe = new ProbeAccessible(&hidden);
  QAccessible::registerAccessibleInterface(g_hiddenProbe);
  QObject shown;
  auto* outer = new ProbeAccessible(&shown);
  QAccessible::registerAccessibleInterface(outer);
  outer->raiseOnRead = &RaiseHiddenTextNews;
  QAccessibleEvent showing(outer, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&showing);
  RunEvents(200);
  std::printf(" raised=%d unfiltered=%d", outer->raiseOnRead == nullptr, g_hiddenProbe->reads > 0);
}

// The toolkit tells of a name change of a widget of its own, which no window of the framework's
// stands for; held news of it comes out once the turn is over.
void ToolkitName() {
  QWidget top;
  auto* label = new QLabel(QStringLiteral("before"), &top);
  (new QVBoxLayout(&top))->addWidget(label);
  top.show();
  RunEvents(200);
  label->setAccessibleName(QStringLiteral("after"));
  RunEvents(200);
  std::printf(" named");
}

// A reader comes and the focus moves before the window has heard the registry's answer about the
// reader's listeners: the move is told once the bridge sends focus events.
void Arrival(const char* file) {
  QWidget top;
  auto* first = new QPushButton(QStringLiteral("first"), &top);
  auto* second = new QPushButton(QStringLiteral("second"), &top);
  auto* layout = new QVBoxLayout(&top);
  layout->addWidget(first);
  layout->addWidget(second);
  top.show();
  top.activateWindow();
  first->setFocus();
  const QDeadlineTimer shown(10000);
  while (!first->hasFocus() && !shown.hasExpired()) RunEvents(50);
  QDBusConnection(QStringLiteral("a11y"))
      .connect(QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
               QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("EventListenerRegistered"), second,
               SLOT(setFocus()));
  QFile(QString::fromLocal8Bit(file)).open(QIODevice::WriteOnly);
  const QString heard = QString::fromLocal8Bit(file) + QStringLiteral(".heard");
  const QDeadlineTimer waited(30000);
  while (!QFile::exists(heard) && !waited.hasExpired()) RunEvents(50);
  std::fputs(QFile::exists(heard) ? " told" : " untold", stdout);
}

}  // namespace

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
  std::printf("hooked=%d listens=%d", fw::detail::RegistryHooked(), fw::AssistiveTechnologyListens());
  if (std::strcmp(mode, "names") == 0) ToolkitName();
  if (std::strcmp(mode, "nested") == 0) Nested();
  if (std::strcmp(mode, "arrival") == 0 && argc > 2) Arrival(argv[2]);
  std::printf("\n");
  return 0;
}
