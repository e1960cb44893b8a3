/*
 * Presents a tree widget used as a grid of text, check box, combo box and button cells, together
 * with the pop-up list of a combo cell, to assistive technologies. The factory makes a table or a
 * pop-up interface for a widget; these make cells and options on request and keep them by
 * position. Nothing about a cell's content is stored: each answer asks `Windows()` for a fresh
 * description, so an object kept by a reader follows the list as it changes. Actions travel the
 * other way, from a cell to `DoCellAction`, after the query has been answered. The Send functions
 * at the end find the same cell objects through the table and deliver events for them.
 */
#include "framework/accessibility/ListViewAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHeaderView>
#include <QPointer>
#include <QTreeWidget>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "framework/accessibility/NewsGate.h"
#include "framework/accessibility/OwnInterface.h"
#include "framework/accessibility/RegistryListeners.h"
#include "framework/accessibility/ValueText.h"
#include "framework/accessibility/WindowSide.h"
#include "framework/toolkit/Convert.h"

namespace fw::detail {

namespace {

// The list view whose widget is `widget`.
Window* ViewOf(const QWidget* widget) {
  Window* view = Windows().WindowOf(widget);
  // `WindowOf` may answer for a widget inside the list as well, so the last comparison accepts the
  // list's own widget alone.
  return view && Windows().KindOf(*view) == WindowKind::ListView && Windows().WidgetOf(view) == widget ? view : nullptr;
}

// The list view pop-up whose widget is `widget` or holds it.
Window* PopupOf(const QObject* widget) {
  Window* window = widget ? Windows().WindowOf(widget) : nullptr;
  return window && Windows().KindOf(*window) == WindowKind::ListViewPopup ? window : nullptr;
}

// A plain text cell leaves the switch and gets the generic cell role. The role chosen here also
// decides in `interface_cast` whether a cell offers text.
QAccessible::Role RoleOf(CellRole role) {
  switch (role) {
    case CellRole::CheckBox: return QAccessible::CheckBox;
    case CellRole::ComboBox: return QAccessible::ComboBox;
    case CellRole::PushButton: return QAccessible::PushButton;
    case CellRole::Text: break;
  }
  return QAccessible::Cell;
}

// One option of a combo-box cell, under the cell or under its open pop-up list.
class OptionAccessible : public ChildlessInterface {
 public:
  // `parent` is the cell when `inPopup` is false and the pop-up's interface when it is true;
  // `rect`, `state` and `PopupWindow` depend on that pairing.
  OptionAccessible(QAccessibleInterface* parent, QTreeWidget* view, int row, int column, int index, bool inPopup)
      : ChildlessInterface(parent), view_(view), row_(row), column_(column), index_(index), inPopup_(inPopup) {}

  bool isValid() const override { return Description().has_value(); }
  QString text(QAccessible::Text t) const override {
    // A description that exists has already had `index_` checked against its options, so the
    // indexing below needs no check of its own.
    const std::optional<CellDescription> d = Description();
    return t == QAccessible::Name && d ? ToQt(d->options[size_t(index_)]) : QString();
  }
  QRect rect() const override {
    // An option under its cell has no place of its own on the screen and reports the cell's
    // rectangle.
    if (!inPopup_) return parent() ? parent()->rect() : QRect();
    const Window* popup = PopupWindow();
    return popup ? Windows().PopupOptionOf(*popup, index_).onScreen : QRect();
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.selectable = true;
    const std::optional<CellDescription> d = Description();
    if (!d) return s;
    s.selected = d->current == index_;
    if (inPopup_) {
      // A closed pop-up is only hidden: its options must stop reading as shown and focused.
      const Window* popup = PopupWindow();
      // `popup` is dereferenced further down only when `shown` is true, so a default `PopupOption`
      // has to count as not shown.
      const PopupOption option = popup ? Windows().PopupOptionOf(*popup, index_) : PopupOption{};
      const bool shown = option.shown;
      s.focusable = true;
      s.invisible = !shown;
      s.focused = shown && Windows().PopupCellOf(*popup).highlighted == index_;
      // An option cut off at the edge of the pop-up counts as off screen although it is shown; a
      // hidden one is reported as invisible instead.
      s.offscreen = shown && !option.whole;
    } else {
      // Under the cell, the options count as visible just while the cell is expanded, whatever
      // part of the pop-up is scrolled into view.
      s.invisible = !d->expanded;
    }
    return s;
  }

 private:
  std::optional<CellDescription> Description() const {
    Window* view = view_ ? ViewOf(view_) : nullptr;
    if (!view) return std::nullopt;
    CellDescription d = Windows().DescribeCell(*view, row_, column_);
    // The options can change after this object was made. With three options left, index 3 yields
    // no description, and the option reads as invalid instead of reaching past the end.
    if (index_ < 0 || index_ >= int(d.options.size())) return std::nullopt;
    return d;
  }
  // The pop-up list this option is read under, while it lives.
  Window* PopupWindow() const {
    // The parent's `object()` is the pop-up widget, from which the window is looked up anew each
    // time, so no pointer to it has to be kept.
    QAccessibleInterface* list = inPopup_ ? parent() : nullptr;
    return list ? PopupOf(list->object()) : nullptr;
  }

  // Readers can hold an option longer than the list lives; the guarded pointer turns null when the
  // widget is destroyed.
  QPointer<QTreeWidget> view_;
  int row_;
  int column_;
  int index_;
  bool inPopup_;
};

class TableAccessible;

// A cell of the list (row >= 0) or a column's header (row -1). A combo box's value is its text
// too (read only), where screen readers look for a drop-down's current choice.
class CellAccessible : public QAccessibleInterface,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface,
                       public ValueText {
 public:
  CellAccessible(QTreeWidget* view, int row, int column) : view_(view), row_(row), column_(column) {}

  bool isValid() const override {
    // A header's row of -1 passes the row test even in an empty list, so headers stay valid as
    // long as their column exists.
    return view_ && ViewOf(view_) && row_ < view_->topLevelItemCount() && column_ < view_->columnCount();
  }
  // A cell has no QObject behind it, so it must name its window itself for the bridge to place it.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      if (child(i)->rect().contains(x, y)) return child(i);
    }
    return nullptr;
  }
  // Asked for by widget on each call instead of stored, so the answer is the interface the toolkit
  // currently has for the list.
  QAccessibleInterface* parent() const override { return view_ ? QAccessible::queryAccessibleInterface(view_) : nullptr; }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    return options_.Get(index, [&] {
      return new OptionAccessible(const_cast<CellAccessible*>(this), view_, row_, column_, index, false);
    });
  }
  int childCount() const override {
    const CellDescription d = Description();
    // Check boxes, buttons, texts and headers have no children; a combo box has one child per
    // option, whether its list is open or closed.
    return d.role == CellRole::ComboBox ? int(d.options.size()) : 0;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < childCount(); ++i) {
      if (this->child(i) == child) return i;
    }
    return -1;
  }
  QString text(QAccessible::Text t) const override {
    // A header has no cell description, so its name comes from the column and its other texts stay
    // empty.
    if (row_ < 0) {
      Window* view = view_ ? ViewOf(view_) : nullptr;
      return t == QAccessible::Name && view ? ToQt(Windows().DescribeColumn(*view, column_)) : QString();
    }
    const CellDescription d = Description();
    if (t == QAccessible::Name) return ToQt(d.name);
    if (t == QAccessible::Value) return ToQt(d.value);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!view_) return {};
    if (row_ < 0) {
      QHeaderView* header = view_->header();
      // `sectionViewportPosition` allows for horizontal scrolling, so the rectangle moves with the
      // header; its left edge can be negative for a column scrolled partly out.
      const QRect r(header->sectionViewportPosition(column_), 0, header->sectionSize(column_), header->height());
      return QRect(header->mapToGlobal(r.topLeft()), r.size());
    }
    const QRect r = view_->visualRect(view_->model()->index(row_, column_));
    return QRect(view_->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override {
    return row_ < 0 ? QAccessible::ColumnHeader : RoleOf(Description().role);
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (row_ < 0) {
      // Headers remain children while hidden, which keeps the child numbers stable; this flag is
      // what tells a reader that they are not on show.
      s.invisible = view_ && view_->isHeaderHidden();
      return s;
    }
    const CellDescription d = Description();
    s.disabled = d.disabled || !view_ || !view_->isEnabled();
    // Text cells are not marked focusable; the cells with a control are, unless the cell or the
    // whole list is disabled.
    if (d.role != CellRole::Text) s.focusable = !s.disabled;
    // The list keeps an active cell while the focus is elsewhere, so being active is not enough:
    // the widget must have the focus too.
    s.focused = d.active && view_ && view_->hasFocus();
    s.checkable = d.role == CellRole::CheckBox;
    s.checked = s.checkable && d.checked;
    s.hasPopup = s.expandable = d.role == CellRole::ComboBox;
    s.expanded = s.expandable && d.expanded;
    if (view_) {
      const QRect r = view_->visualRect(view_->model()->index(row_, column_));
      // One pixel inside the viewport is enough to count as on screen, unlike a pop-up option,
      // which must show whole.
      s.offscreen = !view_->viewport()->rect().intersects(r);
    }
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // What a cell offers depends on what it is: a header is a table cell and no more, a row's cell
    // adds actions, and a combo box adds the text of its value. The casts are needed because each
    // base has its own address within the object.
    if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface && row_ >= 0) return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::TextInterface && role() == QAccessible::ComboBox) {
      return static_cast<QAccessibleTextInterface*>(this);
    }
    return nullptr;
  }

  // QAccessibleTableCellInterface
  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  // QAccessibleActionInterface
  QStringList actionNames() const override {
    const CellDescription d = Description();
    // `doAction` looks the name up in this list, so leaving it empty for a disabled cell also
    // blocks the action itself.
    if (d.disabled) return {};
    switch (d.role) {
      case CellRole::CheckBox: return {toggleAction()};
      case CellRole::ComboBox: return {showMenuAction()};
      case CellRole::PushButton: return {pressAction()};
      case CellRole::Text: break;
    }
    return {};
  }
  void doAction(const QString& name) override {
    Window* view = view_ ? ViewOf(view_) : nullptr;
    if (!view || !actionNames().contains(name)) return;
    // The name is already known to fit the cell's role, so what is neither toggle nor show menu
    // can only be press.
    const CellAction action = name == toggleAction()     ? CellAction::Toggle
                              : name == showMenuAction() ? CellAction::Open
                                                         : CellAction::Press;
    // The lambda carries the position and a guarded pointer instead of `this`, since the cell
    // object or the list may be gone when it runs; the list is therefore looked up again.
    AfterTheCall(view_, [view = view_, row = row_, column = column_, action] {
      if (Window* list = view ? ViewOf(view) : nullptr) Windows().DoCellAction(*list, row, column, action);
    });
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == toggleAction()) return {QStringLiteral("Space")};
    if (name == showMenuAction()) return {QStringLiteral("F4")};
    if (name == pressAction()) return {QStringLiteral("Space")};
    return {};
  }

 protected:
  // Feeds the `ValueText` base with the same string that is given as the cell's value, so the two
  // cannot differ.
  QString Value() const override { return text(QAccessible::Value); }

 private:
  CellDescription Description() const {
    Window* view = view_ ? ViewOf(view_) : nullptr;
    // Headers and lists that are gone get a default description, so callers can read its fields
    // without checking first.
    if (!view || row_ < 0) return {};
    return Windows().DescribeCell(*view, row_, column_);
  }

  QPointer<QTreeWidget> view_;
  int row_;
  int column_;
  mutable OwnedInterfaces<int> options_;
};

// The list: a table of its column headers (first, shown or hidden) and its cells, row by row, as
// the toolkit's own tree views number their children: the events they send count that way.
class TableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  // Child numbers run through the headers, then the rows. With 3 columns and 2 rows there are 3 +
  // 2 * 3 = 9 children; child 7 is 7 - 3 = 4 among the cells, so row 4 / 3 = 1, column 4 % 3 = 1.
  // `indexOfChild` turns it back: 3 + 1 * 3 + 1 = 7. `child` and `indexOfChild` must change
  // together.
  explicit TableAccessible(QTreeWidget* view) : QAccessibleWidget(view, QAccessible::Table) {}

  QTreeWidget* View() const { return static_cast<QTreeWidget*>(widget()); }
  int HeaderChildren() const { return columnCount(); }

  QAccessibleInterface* Cell(int row, int column) const {
    // Row -1 is let through for the headers. Positions outside the list give null, which the event
    // functions rely on when a row has gone.
    if (row < -1 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    return cells_.Get({row, column}, [&] { return new CellAccessible(View(), row, column); });
  }

  int childCount() const override { return HeaderChildren() + rowCount() * columnCount(); }
  QAccessibleInterface* child(int index) const override {
    const int columns = columnCount();
    // Without columns the division below would be by zero.
    if (index < 0 || columns == 0) return nullptr;
    const int headers = HeaderChildren();
    if (index < headers) return Cell(-1, index);
    index -= headers;
    return Cell(index / columns, index % columns);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const QAccessibleTableCellInterface* cell = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    // The position is taken from the cell itself, with no search through the children; the table
    // comparison first rejects cells of another list and objects that are no cells.
    if (!cell || cell->table() != this) return -1;
    if (cell->rowIndex() < 0) return cell->columnIndex();
    return HeaderChildren() + cell->rowIndex() * columnCount() + cell->columnIndex();
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint local = View()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = View()->indexAt(local);
    return index.isValid() ? Cell(index.row(), index.column()) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    Window* view = ViewOf(View());
    if (!view) return nullptr;
    for (int row = 0; row < rowCount(); ++row) {
      for (int column = 0; column < columnCount(); ++column) {
        // Finds the active cell whether or not the widget has the focus; the cell's own state
        // tells that. It describes cells row by row until it meets the active one, so a long list
        // without one is walked to its end.
        if (Windows().DescribeCell(*view, row, column).active) return Cell(row, column);
      }
    }
    return nullptr;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    // The widget base answers for the other interfaces; dropping this call would take them away
    // from the table.
    return QAccessibleWidget::interface_cast(type);
  }

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  // Headers are refused here: row -1 is this code's own numbering, not a row of the table
  // interface.
  QAccessibleInterface* cellAt(int row, int column) const override { return row < 0 ? nullptr : Cell(row, column); }
  // The list reports no selection of cells, rows or columns, and the select calls below refuse.
  // Where the user is shows in the focused cell.
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override {
    Window* view = ViewOf(View());
    return view ? ToQt(Windows().DescribeColumn(*view, column)) : QString();
  }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return View()->columnCount(); }
  int rowCount() const override { return View()->topLevelItemCount(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  // Keyed by row and column, so a cell object stands for a position and not for the item once
  // shown there: after a row is inserted above, it describes the item that moved into its place.
  mutable OwnedInterfaces<std::pair<int, int>> cells_;
};

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const {
  // Defined after the table because it needs the complete type. The cast fails, and the cell has
  // no headers, if the widget currently answers with another interface.
  auto* table = dynamic_cast<TableAccessible*>(parent());
  QAccessibleInterface* header = table ? table->Cell(-1, column_) : nullptr;
  if (!header) return {};
  return {header};
}

// An open pop-up list of a cell: its options, the highlighted one focused.
class PopupAccessible : public QAccessibleWidget {
 public:
  // `popup` is kept as a plain pointer, so it may be used only after `Live` has confirmed it.
  PopupAccessible(QWidget* widget, Window* popup) : QAccessibleWidget(widget, QAccessible::List), popup_(popup) {}

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? ToQt(Description().name) : QAccessibleWidget::text(t);
  }
  int childCount() const override { return int(Description().options.size()); }
  QAccessibleInterface* child(int index) const override {
    // One snapshot supplies the list, row and column for the new option. `cell.list` is null once
    // the pop-up is gone and must be tested before its widget is asked for.
    const PopupCell cell = Cell();
    if (!cell.list || index < 0 || index >= childCount()) return nullptr;
    auto* view = static_cast<QTreeWidget*>(Windows().WidgetOf(cell.list));
    return options_.Get(index, [&] {
      return new OptionAccessible(const_cast<PopupAccessible*>(this), view, cell.row, cell.column, index, true);
    });
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < childCount(); ++i) {
      if (this->child(i) == child) return i;
    }
    return -1;
  }
  // With nothing highlighted, an index outside the options makes `child` return null.
  QAccessibleInterface* focusChild() const override { return Live() ? child(Cell().highlighted) : nullptr; }

 private:
  // Compares addresses without touching `popup_`, so it can be asked after the window has ended,
  // when the widget no longer leads to it.
  bool Live() const { return PopupOf(widget()) == popup_; }
  // The cell it is open over; no list once it is gone.
  PopupCell Cell() const { return Live() ? Windows().PopupCellOf(*popup_) : PopupCell{}; }
  CellDescription Description() const {
    const PopupCell cell = Cell();
    return cell.list ? Windows().DescribeCell(*cell.list, cell.row, cell.column) : CellDescription{};
  }

  Window* popup_;
  mutable OwnedInterfaces<int> options_;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  // The factory is asked about objects of every kind, and the cast below is valid for widgets
  // alone.
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (auto* view = qobject_cast<QTreeWidget*>(widget); view && ViewOf(view)) return new TableAccessible(view);
  // `PopupOf` also finds the pop-up from widgets inside it; the second test keeps those from each
  // becoming a list of their own.
  if (Window* popup = PopupOf(widget); popup && Windows().WidgetOf(popup) == widget) {
    return new PopupAccessible(widget, popup);
  }
  return nullptr;
}

// Null when the list has no widget or the widget answers with another interface. The event
// functions then send nothing.
TableAccessible* TableOf(Window& list) {
  QWidget* widget = Windows().WidgetOf(&list);
  return widget ? dynamic_cast<TableAccessible*>(QAccessible::queryAccessibleInterface(widget)) : nullptr;
}

}  // namespace

// The toolkit keeps one copy of a factory installed again.
void InstallListViewAccessible() { QAccessible::installFactory(Factory); }

void ClaimAccessible(Window& window) {
  const WindowKind kind = Windows().KindOf(window);
  if (kind != WindowKind::ListView && kind != WindowKind::ListViewPopup) return;
  // Both kinds share this call, so both interface types are named as the ones to keep.
  DropToolkitInterface<TableAccessible, PopupAccessible>(Windows().WidgetOf(&window));
}

void SendCellChanged(Window& list, int row, int column) {
  // Leaving early spares building interfaces and describing cells when nobody listens.
  if (!Listening()) return;
  TableAccessible* table = TableOf(list);
  QAccessibleInterface* cell = table ? table->Cell(row, column) : nullptr;
  if (!cell) return;
  if (cell->role() == QAccessible::CheckBox) {
    QAccessible::State changed;
    // In a state change event a set flag means that this state changed, not that it is now on. The
    // same event therefore goes out for checking and unchecking, and the listener reads the new
    // state from the cell.
    changed.checked = true;
    QAccessibleStateChangeEvent event(cell, changed);
    Deliver(event);
  } else {
    // Cells other than check boxes tell of their new value, and the text is read now, so the list
    // must already hold the new value when this is called.
    QAccessibleValueChangeEvent event(cell, cell->text(QAccessible::Value));
    Deliver(event);
  }
}

void SendCellEnabled(Window& list, int row, int column) {
  if (!Listening()) return;
  TableAccessible* table = TableOf(list);
  QAccessibleInterface* cell = table ? table->Cell(row, column) : nullptr;
  if (!cell) return;
  QAccessible::State changed;
  // As with `checked` above, the flag marks the change in both directions: enabling a cell sends
  // it as well.
  changed.disabled = true;
  QAccessibleStateChangeEvent event(cell, changed);
  Deliver(event);
}

void SendCellFocus(Window& list, int row, int column) {
  if (!Listening()) return;
  TableAccessible* table = TableOf(list);
  QAccessibleInterface* cell = table ? table->Cell(row, column) : nullptr;
  if (!cell) return;
  // The event names the cell and not the list widget, so a reader hears the cell when the active
  // one moves inside a list whose widget focus stays put.
  QAccessibleEvent event(cell, QAccessible::Focus);
  Deliver(event);
}

void SendPopupHighlight(Window& popup) {
  if (!Listening()) return;
  QWidget* widget = Windows().WidgetOf(&popup);
  QAccessibleInterface* list = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
  // Goes through the pop-up's own `focusChild`, so the highlight must be set before this is
  // called. With no highlight, or with the pop-up gone, there is no item and no event.
  QAccessibleInterface* item = list ? list->focusChild() : nullptr;
  if (!item) return;
  QAccessibleEvent event(item, QAccessible::Focus);
  Deliver(event);
}

}  // namespace fw::detail
