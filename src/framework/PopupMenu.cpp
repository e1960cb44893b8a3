#include "framework/PopupMenu.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include "framework/TestSeams.h"
#include "framework/Window.h"
#include "framework/accessibility/FocusNews.h"
#include "framework/toolkit/Convert.h"
#include "framework/toolkit/FocusKeeper.h"
#include "framework/toolkit/Host.h"

namespace fw {

namespace {

// Space chooses the active item as Return does, as in the classic menus; the toolkit's style lets
// only Return choose.
class SpaceChooses : public QObject {
 public:
  bool eventFilter(QObject* menu, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier) return false;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &enter);
    return true;
  }
};

}  // namespace

PopupMenu::PopupMenu(const MenuTemplate& tmpl) {
  for (const MenuItemTemplate& item : tmpl.items) {
    if (item.id == 0) {
      AppendSeparator();
    } else {
      AppendItem(item.id, item.text);
    }
  }
}

void PopupMenu::AppendItem(int id, const std::string& text) { items_.push_back({id, text, true}); }

void PopupMenu::AppendSeparator() { items_.push_back({0, {}, true}); }

bool PopupMenu::ModifyItem(int id, const std::string& text) {
  for (Item& item : items_) {
    if (item.id == id && id != 0) {
      item.text = text;
      return true;
    }
  }
  return false;
}

void PopupMenu::EnableItem(int id, bool enable) {
  for (Item& item : items_) {
    if (item.id == id) item.enabled = enable;
  }
}

std::string PopupMenu::GetItemText(int id) const {
  for (const Item& item : items_) {
    if (item.id == id && id != 0) return item.text;
  }
  return {};
}

int PopupMenu::TrackPopupMenu(unsigned flags, Point screenPoint, Window& owner) const {
  int chosen = 0;
  if (ModalScript* script = ModalScript::Current()) {
    chosen = script->RunMenu(*this, screenPoint);
  } else if (QGuiApplication::platformName() == QLatin1String("offscreen") && ModalScript::HasFailureReporter()) {
    ModalScript::ReportFailure("pop-up menu shown with no ModalScript");
  } else {
    QMenu menu(detail::WidgetOf(owner.GetTopLevel()));
    SpaceChooses spaceChooses;
    menu.installEventFilter(&spaceChooses);
    for (const Item& item : items_) {
      if (item.id == 0) {
        menu.addSeparator();
        continue;
      }
      QAction* action = menu.addAction(detail::ToQt(item.text));
      action->setData(item.id);
      action->setEnabled(item.enabled);
    }
    if (detail::KeysUsedLast(owner)) {
      // Opened by keys: its first item is chosen at once, as the keys go on from there, and a
      // screen reader says it. Once shown, so that the item reads as on show.
      QMetaObject::invokeMethod(
          &menu,
          [&menu] {
            for (QAction* action : menu.actions()) {
              if (action->isEnabled() && !action->isSeparator()) {
                menu.setActiveAction(action);
                break;
              }
            }
          },
          Qt::QueuedConnection);
    }
    if (QAction* action = menu.exec(detail::ToQt(screenPoint))) chosen = action->data().toInt();
    // The focus is back on the control that had it, which the toolkit tells no screen reader.
    detail::HoldFocusNews(detail::WidgetOf(owner.GetTopLevel()));
    detail::ReleaseFocusNewsLater();
  }
  if (flags & TPM_RETURNCMD) return chosen;
  if (chosen != 0) owner.PostMessage(WM_COMMAND, MakeCommand(chosen, 0));
  return chosen != 0 ? 1 : 0;
}

}  // namespace fw
