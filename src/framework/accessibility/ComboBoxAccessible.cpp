/*
 * Gives the framework's drop-down lists an accessible object that reports the current choice as
 * value and as text, and the popup's view as its one child. The factory makes it only for a combo
 * box that a framework window owns, so the claim has to come once that ownership stands. Choices
 * to be announced take another path: a visible status bar is searched for from the combo's window
 * outwards, and the words are handed to it.
 */
#include "framework/accessibility/ComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

#include "framework/accessibility/Announcements.h"
#include "framework/accessibility/OwnInterface.h"
#include "framework/accessibility/RegistryListeners.h"
#include "framework/accessibility/ValueText.h"
#include "framework/accessibility/WindowSide.h"

namespace fw::detail {

namespace {

// Null for a combo box that is not the very widget its window owns; the factory then declines and
// the toolkit falls back to its own interface.
QComboBox* OwnCombo(const QObject* object) {
  auto* combo = qobject_cast<QComboBox*>(const_cast<QObject*>(object));
  Window* window = combo ? Windows().WindowOf(combo) : nullptr;
  return window && Windows().KindOf(*window) == WindowKind::ComboBox && Windows().WidgetOf(window) == combo ? combo
                                                                                                          : nullptr;
}

class ComboBoxAccessible : public QAccessibleWidget, public ValueText {
 public:
  explicit ComboBoxAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  // Named by its label or a name of its own (see Window::SetAccessibleLabel); without either, by
  // its choice, as the toolkit names it.
  QString text(QAccessible::Text t) const override {
    // Labelled "Region" with "Worldwide" chosen, the name is "Region" and the value "Worldwide";
    // with no label both are "Worldwide".
    if (t == QAccessible::Value) return Combo()->currentText();
    const QString own = QAccessibleWidget::text(t);
    return t == QAccessible::Name && own.isEmpty() ? Combo()->currentText() : own;
  }
  // Its list, open or not, as the toolkit's own interface has it.
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Compares the objects behind the interfaces, so any interface of the view counts as child 0.
    return child && child->object() == Combo()->view() ? 0 : -1;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = Combo()->view()->isVisible();
    s.collapsed = !s.expanded;
    return s;
  }
  QStringList actionNames() const override {
    if (!widget()->isEnabled()) return QAccessibleWidget::actionNames();
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name != showMenuAction() && name != pressAction()) {
      QAccessibleWidget::doAction(name);
      return;
    }
    // Whether the list is open is read inside the step, so the same action opens a closed list and
    // closes an open one.
    AfterTheCall(widget(), [combo = Combo()] {
      if (combo->view()->isVisible()) {
        combo->hidePopup();
      } else {
        combo->showPopup();
      }
    });
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The caller gets a bare void*, so the cast must pick the text interface's own base; `this`
    // unconverted could point at another one.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

 protected:
  QString Value() const override { return Combo()->currentText(); }

 private:
  QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  QComboBox* combo = object ? OwnCombo(object) : nullptr;
  return combo ? new ComboBoxAccessible(combo) : nullptr;
}

// The status bar that speaks for the window `widget` is in, else for the window that owns that one.
Window* AnnouncerFor(const QWidget* widget) {
  // For a dialog without a visible status bar, the second round searches the window its parent
  // widget is in; a window without a parent ends the walk.
  for (QWidget* top = widget->window(); top; top = top->parentWidget() ? top->parentWidget()->window() : nullptr) {
    for (QWidget* candidate : top->findChildren<QWidget*>()) {
      Window* window = Windows().WindowOf(candidate);
      if (window && Windows().WidgetOf(window) == candidate && Windows().TraitsOf(*window).announced &&
          candidate->isVisible()) {
        return window;
      }
    }
  }
  return nullptr;
}

}  // namespace

// The toolkit keeps one copy of a factory installed again.
void InstallComboBoxAccessible() { QAccessible::installFactory(Factory); }

void ClaimComboBoxAccessible(Window& combo) { DropToolkitInterface<ComboBoxAccessible>(Windows().WidgetOf(&combo)); }

// An empty choice shows nothing, yet Announce still tells the held news that its announcement
// came.
void AnnounceComboBoxChoice(Window& combo, const std::string& choice) {
  QWidget* widget = Windows().WidgetOf(&combo);
  if (!widget || !Listening()) return;
  if (Window* announcer = AnnouncerFor(widget)) Announce(*announcer, choice);
}

}  // namespace fw::detail
