/*
 * Answers accessibility queries about a list and its entries straight from the Qt view and its
 * model, so nothing read here is a stored copy. The factory builds a list interface for a view
 * that passes the ownership test; that interface hands out entries keyed by row, and each entry
 * looks its row up again on every question. Entries outlive changes of the model, so their answers
 * start from a validity check. Choosing an entry is the one change made here, and it is put off
 * until the query is over.
 */
#include "framework/accessibility/ListBoxAccessible.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QListView>
#include <QPointer>

#include "framework/accessibility/OwnInterface.h"
#include "framework/accessibility/WindowSide.h"

namespace fw::detail {

namespace {

// The list widget of a list box of ours, or the list of a drop-down of ours (inside its pop-up).
bool IsOurList(const QListView* view) {
  const auto is = [](const Window* window, WindowKind kind, const QWidget* widget) {
    return window && Windows().KindOf(*window) == kind && Windows().WidgetOf(window) == widget;
  };
  if (is(Windows().WindowOf(view), WindowKind::ListBox, view)) return true;
  // A drop-down's list is two parents below its combo: view, pop-up container, combo. Comparing
  // `combo->view()` with the view keeps out any other list view that happens to sit at that depth.
  const QWidget* popup = view->parentWidget();
  auto* combo = qobject_cast<QComboBox*>(popup ? popup->parentWidget() : nullptr);
  return combo && combo->view() == view && is(Windows().WindowOf(combo), WindowKind::ComboBox, combo);
}

// One entry of a list, by its row.
class EntryAccessible : public ChildlessInterface, public QAccessibleActionInterface {
 public:
  EntryAccessible(QAccessibleInterface* list, QListView* view, int row)
      : ChildlessInterface(list), view_(view), row_(row) {}

  // Rows may be removed while a reader still holds the entry: with `row_` 4, a model cut to 4 rows
  // makes it invalid.
  bool isValid() const override { return view_ && view_->model() && row_ < view_->model()->rowCount(); }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && isValid() ? Index().data(Qt::DisplayRole).toString() : QString();
  }
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = view_->visualRect(Index());
    // `visualRect` is in viewport coordinates, so the viewport, not the view with its frame, has
    // to map it to the screen.
    return QRect(view_->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    s.selectable = true;
    s.focusable = true;
    s.selected = view_->selectionModel() && view_->selectionModel()->isSelected(Index());
    // A list that closed is only hidden: its entries must stop reading as shown and focused.
    const bool shown = view_->isVisible() && view_->viewport()->rect().intersects(view_->visualRect(Index()));
    s.invisible = !shown;
    s.focused = shown && view_->currentIndex() == Index();
    return s;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  // Chosen as a click chooses it, once the call has been answered.
  void doAction(const QString& name) override {
    if (name != pressAction() || !isValid()) return;
    AfterTheCall(view_, [view = view_, row = row_] {
      // The view may be gone or refilled by the time this runs, so what `isValid` checked before
      // the call is checked again.
      if (view && view->model() && row < view->model()->rowCount()) view->setCurrentIndex(view->model()->index(row, 0));
    });
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

 private:
  QModelIndex Index() const { return view_->model()->index(row_, 0); }

  QPointer<QListView> view_;
  int row_;
};

class ListAccessible : public QAccessibleWidget {
 public:
  explicit ListAccessible(QListView* view) : QAccessibleWidget(view, QAccessible::List) {}

  int childCount() const override { return View()->model() ? View()->model()->rowCount() : 0; }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // `indexOfChild` compares addresses, so asking twice for a row must give the same object;
    // `entries_` keeps them by row for that.
    return entries_.Get(index, [&] { return new EntryAccessible(const_cast<ListAccessible*>(this), View(), index); });
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < childCount(); ++i) {
      if (this->child(i) == child) return i;
    }
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    // Without a current entry the row is -1, which `child` turns into null.
    return View()->hasFocus() ? child(View()->currentIndex().row()) : nullptr;
  }

 private:
  QListView* View() const { return static_cast<QListView*>(widget()); }

  mutable OwnedInterfaces<int> entries_;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  auto* view = qobject_cast<QListView*>(object);
  // Null leaves the object to the other factories and the toolkit's own interfaces.
  return view && IsOurList(view) ? new ListAccessible(view) : nullptr;
}

}  // namespace

// The toolkit keeps one copy of a factory installed again.
void InstallListBoxAccessible() { QAccessible::installFactory(Factory); }

void ClaimListBoxAccessible(Window& list) { DropToolkitInterface<ListAccessible>(Windows().WidgetOf(&list)); }

}  // namespace fw::detail
