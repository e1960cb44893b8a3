#include "framework/toolkit/Later.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <utility>

namespace fw::detail {

namespace {

// The toolkit posts its repaints at low priority, after the turn's own posted work; so once that
// work is over, a call posted at the same low priority comes after them.
class PaintedEvent : public QEvent {
 public:
  explicit PaintedEvent(std::function<void()> call) : QEvent(Type()), call_(std::move(call)) {}

  static QEvent::Type Type() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  void Call() const { call_(); }

 private:
  std::function<void()> call_;
};

class Caller : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() != PaintedEvent::Type()) return QObject::event(event);
    static_cast<PaintedEvent*>(event)->Call();
    return true;
  }
};

// One per application, gone with it.
QObject* Receiver() {
  static QPointer<QObject> receiver;
  if (!receiver) receiver = new Caller{};
  if (receiver->parent() != QCoreApplication::instance()) receiver->setParent(QCoreApplication::instance());
  return receiver;
}

}  // namespace

void AfterTheTurn(std::function<void()> call, QObject* context) {
  QMetaObject::invokeMethod(context ? context : QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
}

void AfterWhatTheTurnPosts(std::function<void()> call) {
  AfterTheTurn([call = std::move(call)] { AfterTheTurn(call); });
}

void AfterThePaint(std::function<void()> call) {
  AfterTheTurn([call = std::move(call)] {
    QCoreApplication::postEvent(Receiver(), new PaintedEvent(call), Qt::LowEventPriority);
  });
}

}  // namespace fw::detail
