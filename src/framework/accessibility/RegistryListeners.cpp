#include "framework/accessibility/RegistryListeners.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "framework/accessibility/WayOut.h"

namespace fw::detail {

namespace {

std::vector<std::function<void()>>& Observers() {
  static std::vector<std::function<void()>> observers;
  return observers;
}

std::vector<std::function<void()>>& FocusSentObservers() {
  static std::vector<std::function<void()>> observers;
  return observers;
}

const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRegistryPath = QStringLiteral("/org/a11y/atspi/registry");
// The bridge's connection to the accessibility bus, and where its adaptor is registered on it.
const QString kBridgeConnection = QStringLiteral("a11y");
const QString kAdaptorPath = QStringLiteral("/org/a11y/atspi/accessible");

// Whether a listener registered for `name` hears `wanted` ("object:state-changed:showing"): the
// registry keeps the names as the clients' library gave them ("Object:StateChanged:Showing"), and a
// listener for a class of events ("Object:", "Object:StateChanged:") hears every event in it.
bool Hears(const QString& name, QLatin1StringView wanted) {
  const auto plain = [](QStringView text) {
    QString letters;
    for (const QChar c : text) {
      if (c.isLetterOrNumber()) letters.append(c.toLower());
    }
    return letters;
  };
  return plain(QString(wanted)).startsWith(plain(name));
}

// What a screen reader hears of the window: a notification that shows, a control that takes the
// focus. The clients' library gives a listener to "focus:" alone as "Focus::", and the bridge sends
// it the focus as well.
bool HearsFocus(const QString& name) {
  return Hears(name, QLatin1StringView("object:state-changed:focused")) || Hears(name, QLatin1StringView("focus:"));
}

bool ReaderHears(const QSet<QString>& names) {
  return std::any_of(names.begin(), names.end(), [](const QString& name) {
    return Hears(name, QLatin1StringView("object:state-changed:showing")) || HearsFocus(name);
  });
}

std::optional<bool> g_readerListens;  // unknown until the registry answers
bool g_bridgeToldOfFocus = false;     // the taken-over bridge was told of a listener to the focus

// The event names of the registry's answer: what the bridge makes of it.
QSet<QString> EventNames(const QDBusMessage& answer) {
  QSet<QString> names;
  const auto listeners = answer.arguments().value(0).value<QDBusArgument>();
  listeners.beginArray();
  while (!listeners.atEnd()) {
    QString bus;
    QString name;
    listeners.beginStructure();
    listeners >> bus >> name;
    listeners.endStructure();
    names.insert(name);
  }
  listeners.endArray();
  return names;
}

// The changes of one burst, asked about once. The bridge (Qt 6.4) only ever adds the events it sends
// (a name it was told of stays told, listened to or not), and sends key events while anyone listens:
// it is asked to update itself (its own blocking question) only for a name it has not been told of
// or when the last listener left or the first came, and only once the registry has just answered. A
// client that listens to what others listen to already (a second reader, a test, a poller) costs
// the window's thread nothing. Whether a reader listens follows each answer, names gone included.
// Without an adaptor (the bridge keeps its own handlers) only that is followed.
class ListenerChanges : public QObject {
 public:
  ListenerChanges(QDBusConnection connection, QObject* adaptor)
      : connection_(connection), adaptor_(adaptor), tellsBridge_(adaptor != nullptr) {
    burst_.setSingleShot(true);
    burst_.setInterval(0);
    connect(&burst_, &QTimer::timeout, this, [this] { Ask(); });
  }

  // The registry's signals to the burst's timer (its start() slot takes no arguments, as a slot
  // given fewer than the signal's may).
  bool Watch() {
    for (const char* change : {"EventListenerRegistered", "EventListenerDeregistered"}) {
      if (!connection_.connect(kRegistry, kRegistryPath, kRegistry, QString::fromLatin1(change), &burst_, SLOT(start()))) {
        return false;
      }
    }
    return true;
  }

  // Once, at the take-over: the bridge brought up to date as by its own handler, and what it was
  // told known from then on.
  void CatchUp() { burst_.start(); }

 private:
  void Ask() {
    if (asking_) {
      again_ = true;
      return;
    }
    asking_ = true;
    const QDBusMessage question =
        QDBusMessage::createMethodCall(kRegistry, kRegistryPath, kRegistry, QStringLiteral("GetRegisteredEvents"));
    auto* watcher = new QDBusPendingCallWatcher(connection_.asyncCall(question), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* answered) {
      answered->deleteLater();
      asking_ = false;
      // A registry that did not answer would hold the bridge's own question as long: the
      // bridge keeps what it knew until the next change.
      if (!answered->isError() && (adaptor_ || !tellsBridge_)) Update(EventNames(answered->reply()));
      if (std::exchange(again_, false)) burst_.start();
    });
  }

  void Update(const QSet<QString>& names) {
    const bool listens = ReaderHears(names);
    if (std::exchange(g_readerListens, listens) != listens) ListeningMayHaveChanged();
    if (!tellsBridge_) return;
    const bool news = !told_ || names.isEmpty() != toldNone_ || !told_->contains(names);
    if (!news) return;
    QMetaObject::invokeMethod(adaptor_, "eventListenerRegistered", Qt::DirectConnection, Q_ARG(QString, {}),
                              Q_ARG(QString, {}));
    told_ = told_ ? *told_ | names : names;
    toldNone_ = names.isEmpty();
    if (!g_bridgeToldOfFocus && std::any_of(names.begin(), names.end(), HearsFocus)) {
      g_bridgeToldOfFocus = true;
      for (const std::function<void()>& observer : FocusSentObservers()) observer();
    }
  }

  QDBusConnection connection_;
  QPointer<QObject> adaptor_;
  const bool tellsBridge_;
  std::optional<QSet<QString>> told_;  // every name the bridge was told of since it was taken over
  bool toldNone_ = false;  // the bridge passes keys on to the registry only while told a client listens
  QTimer burst_;
  bool asking_ = false;
  bool again_ = false;
};

// The bridge's pieces, looked for once it has come up: it makes its adaptor only after it told
// the observers that it is active, so the look waits for the event loop.
class BridgeWatch : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    ListeningMayHaveChanged();
    if (!active || looked_) return;
    looked_ = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { TakeOver(); }, Qt::QueuedConnection);
  }

  bool hooked = false;  // the listener changes are ours
  bool heard = false;   // the registry's answers reach us, hooked or not
  bool refused = false;

 private:
  static void TakeOver();

  bool looked_ = false;
};

BridgeWatch& Watch() {
  static BridgeWatch watch;
  return watch;
}

void BridgeWatch::TakeOver() {
  QDBusConnection connection(kBridgeConnection);
  if (!connection.isConnected()) return;
  QObject* adaptor = Watch().refused ? nullptr : connection.objectRegisteredAt(kAdaptorPath);
  if (adaptor && adaptor->metaObject()->indexOfSlot("eventListenerRegistered(QString,QString)") < 0) adaptor = nullptr;
  // The bridge's own handlers, each a blocking question, leave only when ours are in place; a
  // toolkit whose bridge is made otherwise keeps its own, and the registry is still listened to, so
  // that the reader-only stops stay off with no reader as they do when hooked.
  auto* changes = new ListenerChanges(connection, adaptor);
  changes->setParent(adaptor ? adaptor : QCoreApplication::instance());
  if (!changes->Watch()) {
    delete changes;
    return;
  }
  if (adaptor) {
    connection.disconnect(kRegistry, kRegistryPath, kRegistry, QStringLiteral("EventListenerRegistered"), adaptor,
                          SLOT(eventListenerRegistered(QString,QString)));
    connection.disconnect(kRegistry, kRegistryPath, kRegistry, QStringLiteral("EventListenerDeregistered"), adaptor,
                          SLOT(eventListenerDeregistered(QString,QString)));
    Watch().hooked = true;
  }
  Watch().heard = true;
  changes->CatchUp();
}

}  // namespace

void WatchRegistry() {
  static bool installed = false;
  if (installed || !QCoreApplication::instance()) return;
  installed = true;
  QAccessible::installActivationObserver(&Watch());
  if (QAccessible::isActive()) Watch().accessibilityActiveChanged(true);
}

bool ReaderMayListen() { return !Watch().heard || g_readerListens.value_or(true); }

bool RegistryHooked() { return Watch().hooked; }

bool RegistryAnswered() { return g_readerListens.has_value(); }

bool BridgeSendsFocus() { return !Watch().hooked || g_bridgeToldOfFocus; }

void WhenBridgeStartsSendingFocus(std::function<void()> observer) { FocusSentObservers().push_back(std::move(observer)); }

void RefuseRegistryHook() { Watch().refused = true; }

bool Listening() { return Recording() || (QAccessible::isActive() && ReaderMayListen()); }

void WhenListeningMayChange(std::function<void()> observer) { Observers().push_back(std::move(observer)); }

void ListeningMayHaveChanged() {
  for (const std::function<void()>& observer : Observers()) observer();
}

}  // namespace fw::detail
