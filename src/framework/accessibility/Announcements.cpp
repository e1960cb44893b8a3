#include "framework/accessibility/Announcements.h"

#include <QAccessible>
#include <QPointer>
#include <QWidget>

#include "framework/accessibility/RegistryListeners.h"
#include "framework/accessibility/StateNews.h"
#include "framework/accessibility/WayOut.h"
#include "framework/accessibility/WindowSide.h"
#include "framework/toolkit/Convert.h"

namespace fw::detail {

namespace {

// What a status bar announces: a notification that shows, with the text as a label inside it.
// Orca 43 speaks a notification that shows (in a status bar without saying the role) by its
// unrelated labels, and puts those same labels on its braille line and into its message history; a
// label with the notification's own name is left out there, so the notification itself stays
// unnamed. It speaks no name change of an object that has not the focus, and the toolkit's bridge
// passes no Alert on. Each announcement is an object of its own whose text never changes: Orca reads
// the text when it comes to the event, and skips a showing event of an object that showed again
// since. Shown only to a screen reader: it has no pixels, and a flat review reads the status bar's
// own text instead.
class AnnouncementAccessible : public QAccessibleInterface {
 public:
  // Made registered, with its text: the toolkit's cache owns both, and Withdraw deletes them.
  static unsigned Make(QWidget* bar, const QString& text) {
    auto* made = new AnnouncementAccessible(bar);
    made->text_ = new Text(made, text);
    made->textId_ = QAccessible::registerAccessibleInterface(made->text_);
    return QAccessible::registerAccessibleInterface(made);
  }
  static void Withdraw(unsigned id) {
    auto* made = dynamic_cast<AnnouncementAccessible*>(QAccessible::accessibleInterface(id));
    if (!made) return;
    QAccessible::deleteAccessibleInterface(made->textId_);
    QAccessible::deleteAccessibleInterface(id);
  }

  bool isValid() const override { return !bar_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return bar_ ? QAccessible::queryAccessibleInterface(bar_.data()) : nullptr;
  }
  QAccessibleInterface* child(int index) const override { return index == 0 ? text_ : nullptr; }
  int childCount() const override { return 1; }
  int indexOfChild(const QAccessibleInterface* child) const override { return child == text_ ? 0 : -1; }
  QString text(QAccessible::Text) const override { return {}; }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return parent() ? parent()->rect() : QRect(); }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return Unseen(); }

 private:
  static QAccessible::State Unseen() {
    QAccessible::State s;
    s.invisible = true;
    return s;
  }

  // The words: a label of the notification's, read by speech and braille alike.
  class Text : public QAccessibleInterface {
   public:
    Text(AnnouncementAccessible* notification, const QString& text) : notification_(notification), text_(text) {}
    bool isValid() const override { return notification_->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return notification_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
      return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return notification_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return notification_->rect(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override { return Unseen(); }

   private:
    AnnouncementAccessible* notification_;
    const QString text_;
  };

  explicit AnnouncementAccessible(QWidget* bar) : bar_(bar) {}

  QPointer<QWidget> bar_;
  Text* text_ = nullptr;
  unsigned textId_ = 0;
};

}  // namespace

QList<QAccessibleInterface*> AnnouncementsOf(const Window& window) {
  QList<QAccessibleInterface*> made;
  for (const unsigned id : Windows().MemoryOf(window).announcements) {
    if (QAccessibleInterface* iface = id ? QAccessible::accessibleInterface(id) : nullptr) made.append(iface);
  }
  return made;
}

namespace {

// The announcements a window keeps: a screen reader behind by a few of them still finds each one it
// was told of; an older one goes.
constexpr size_t kAnnouncementsKept = 4;

void ShowAnnouncement(Window& window, const QString& text) {
  std::vector<unsigned>& made = Windows().MemoryOf(window).announcements;
  while (made.size() >= kAnnouncementsKept) {
    AnnouncementAccessible::Withdraw(made.front());
    made.erase(made.begin());
  }
  made.push_back(AnnouncementAccessible::Make(Windows().WidgetOf(&window), text));
  // Said at once: it is what the news held meanwhile waits behind.
  QAccessibleEvent shown(QAccessible::accessibleInterface(made.back()), QAccessible::ObjectShow);
  Emit(shown);
}

}  // namespace

void Announce(Window& window, const std::string& text) {
  QWidget* widget = Windows().WidgetOf(&window);
  QWidget* top = widget ? widget->window() : nullptr;
  if (Listening() && Windows().TraitsOf(window).announced && top && !text.empty()) {
    ShowAnnouncement(window, ToQt(text));
  }
  AnnouncementMade(top);
}

void AccessibleWidgetGone(AccessibleMemory& memory) {
  for (const unsigned id : std::exchange(memory.announcements, {})) AnnouncementAccessible::Withdraw(id);
}

}  // namespace fw::detail
