/*
 * Runs a Qt tree widget as a flat report list: rows are its top-level items, cells their columns,
 * and ListView keeps no copy of either. The list methods reach the widget through List() and give
 * a false, zero, -1 or empty result when there is none. Events travel the other way: owner-drawn
 * rows go to the container or to DrawItem, scroll bar actions to SendMessage, header changes to
 * the virtual hooks. Client coordinates include the header while Qt's item geometry starts at the
 * viewport, so ViewportOffset() is added or taken away wherever the two meet.
 */
#include "framework/ListView.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <optional>

#include "framework/accessibility/ListViewAccessible.h"
#include "framework/painting/QtDeviceContext.h"
#include "framework/toolkit/Convert.h"
#include "framework/toolkit/Host.h"

namespace fw {

// Friend of ListView through which the header's signal handlers call its protected hooks.
struct ListViewAccess {
  static void HeaderLayout(ListView& v) { v.OnHeaderLayout(); }
  static bool DividerDoubleClick(ListView& v, int column) { return v.OnHeaderDividerDoubleClick(column); }
};

namespace {

// Item data sits under this role in column 0 of the row, whichever cell is meant, and is deleted
// with the row.
constexpr int kDataRole = Qt::UserRole + 1;

class RowHeightDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Zero or less keeps the height Qt works out; a greater value replaces it. The width always
  // stays Qt's, since fitting a column to its contents depends on it.
  int height = 0;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (height > 0) size.setHeight(height);
    return size;
  }
};

class ListWidget : public detail::Host<QTreeWidget> {
 public:
  ListWidget(ListView* owner, QWidget* parent, bool ownerDraw)
      : detail::Host<QTreeWidget>(owner, parent), owner_(owner), ownerDraw_(ownerDraw) {
    // setItemDelegate does not take ownership, so the widget is made the parent and frees the
    // delegate.
    delegate = new RowHeightDelegate(this);
    setItemDelegate(delegate);
  }
  RowHeightDelegate* delegate;

  // Client coordinates of the list are those of the whole control, header included.
  QPoint ViewportOffset() const { return viewport()->pos(); }
  // Rows are measured again before the next use of their geometry (safe while painting).
  void RelayoutRows() { scheduleDelayedItemsLayout(); }

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!ownerDraw_) {
      QTreeWidget::drawRow(painter, option, index);
      return;
    }
    // The painter counts from the viewport's corner, the owner from the control's. Under a header
    // 20 pixels high the offset is (0, 20): a row at viewport y 40 is described with top 60, and
    // the context is given (0, -20) to make up for it.
    const QPoint offset = ViewportOffset();
    detail::QtDeviceContext dc(painter, {-offset.x(), -offset.y()}, owner_->GetFont());
    DrawItemStruct item;
    item.ctlId = owner_->GetDlgCtrlID();
    item.itemId = index.row();
    item.control = owner_;
    item.dc = &dc;
    item.rect = detail::FromQt(option.rect.translated(offset));
    // The owner paints the whole row, so the rectangle starts at 0 and reaches at least the
    // viewport's right edge, even where the columns end sooner.
    item.rect.left = 0;
    item.rect.right = std::max(item.rect.right, offset.x() + viewport()->width());
    if (option.state & QStyle::State_Selected) item.state |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus) item.state |= ODS_FOCUS;
    if (!isEnabled()) item.state |= ODS_DISABLED;
    // The container paints when there is one; otherwise the list paints itself. Both item and dc
    // are locals of this call, so the receiver must not keep pointers to them.
    if (Window* parent = owner_->GetContainer()) {
      parent->OnDrawItem(item.ctlId, item);
    } else {
      owner_->DrawItem(item);
    }
  }

 private:
  ListView* owner_;
  bool ownerDraw_;
};

// Unchecked cast, relying on CreateNative having made the widget; a null result is tested by the
// callers.
ListWidget* List(const Window* w) { return static_cast<ListWidget*>(detail::WidgetOf(w)); }

// Qt reports the wheel as SliderMove, like a dragged thumb, so both come out as SB_THUMBTRACK. An
// action without a classic code gives nullopt, and no message is sent for it.
std::optional<unsigned> ScrollCodeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return std::nullopt;
  }
}

}  // namespace

ListView::ListView() = default;
ListView::~ListView() = default;

detail::Native* ListView::CreateNative(detail::Native* parent, const ControlTemplate& t) {
  detail::InstallListViewAccessible();
  auto* list = new ListWidget(this, detail::AsWidget(parent), (t.style & CS_OWNERDRAW) != 0);
  // This and the next settings flatten the tree: no branch marks, no indentation, nothing to
  // expand. Uniform heights let Qt measure one row for all, which fits the single height that
  // SetRowHeight gives.
  list->setRootIsDecorated(false);
  list->setIndentation(0);
  list->setUniformRowHeights(true);
  list->setItemsExpandable(false);
  // A QTreeWidget starts with one column of its own. Dropping it lets InsertColumn see a count of
  // 0 and number the first real column 0.
  list->setColumnCount(0);
  list->setHeaderHidden(t.style & CS_NOCOLUMNHEADER);
  // Otherwise Qt would widen the last column to fill the control and override the width set for
  // it.
  list->header()->setStretchLastSection(false);
  list->header()->setMinimumSectionSize(0);  // a column may be as narrow as its owner sets it
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setFrameShape((t.style & CS_BORDER) ? QFrame::Box : QFrame::NoFrame);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  for (QScrollBar* bar : {list->verticalScrollBar(), list->horizontalScrollBar()}) {
    const unsigned msg = bar == list->verticalScrollBar() ? WM_VSCROLL : WM_HSCROLL;
    // Qt emits actionTriggered after moving sliderPosition but before updating value, so
    // sliderPosition is the new position and value() would still be the old one.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, list, [this, bar, msg](int action) {
      if (const std::optional<unsigned> code = ScrollCodeOf(action)) {
        SendMessage(msg, MakeScrollParam(*code, bar->sliderPosition()), 0);
      }
    });
  }
  // Widths set by SetColumnWidth also raise this signal, not only the user's dragging. An
  // OnHeaderLayout override that changes a width is therefore entered again.
  QObject::connect(list->header(), &QHeaderView::sectionResized, list,
                   [this](int, int, int) { ListViewAccess::HeaderLayout(*this); });
  // A true result from the hook means the owner has dealt with the double click; false leaves Qt
  // to fit the column to its contents.
  QObject::connect(list->header(), &QHeaderView::sectionHandleDoubleClicked, list, [this, list](int column) {
    if (!ListViewAccess::DividerDoubleClick(*this, column)) list->resizeColumnToContents(column);
  });
  return detail::AsNative(list);
}

int ListView::InsertColumn(int index, const std::string& heading, int format, int width) {
  ListWidget* list = List(this);
  if (!list) return -1;
  const int count = list->columnCount();
  // An index out of range appends: with 3 columns, both -1 and 7 become 3, and 3 is returned. With
  // no columns the index is always 0.
  if (index < 0 || index > count) index = count;
  if (count == 0) {
    list->setColumnCount(1);
  } else {
    list->model()->insertColumn(index);
  }
  QTreeWidgetItem* header = list->headerItem();
  header->setText(index, detail::ToQt(heading));
  // The format aligns the heading only; the cells below keep their own alignment. An unknown
  // format counts as left.
  const Qt::Alignment align = format == LVCFMT_RIGHT ? Qt::AlignRight : format == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
  header->setTextAlignment(index, align | Qt::AlignVCenter);
  list->setColumnWidth(index, width);
  return index;
}

bool ListView::DeleteColumn(int index) {
  ListWidget* list = List(this);
  if (!list || index < 0 || index >= list->columnCount()) return false;
  return list->model()->removeColumn(index);
}

int ListView::GetColumnCount() const {
  ListWidget* list = List(this);
  return list ? list->columnCount() : 0;
}

bool ListView::SetColumnWidth(int index, int width) {
  ListWidget* list = List(this);
  if (!list || index < 0 || index >= list->columnCount()) return false;
  list->setColumnWidth(index, width);
  return true;
}

int ListView::GetColumnWidth(int index) const {
  ListWidget* list = List(this);
  if (!list || index < 0 || index >= list->columnCount()) return 0;
  return list->columnWidth(index);
}

int ListView::InsertItem(int index, const std::string& text) {
  ListWidget* list = List(this);
  if (!list) return -1;
  const int count = list->topLevelItemCount();
  // Appends for an index out of range, as InsertColumn does, so callers should use the returned
  // row. The widget takes ownership of the new item.
  if (index < 0 || index > count) index = count;
  auto* item = new QTreeWidgetItem;
  item->setText(0, detail::ToQt(text));
  list->insertTopLevelItem(index, item);
  return index;
}

bool ListView::SetItemText(int item, int subItem, const std::string& text) {
  ListWidget* list = List(this);
  // Sub-item 0 is accepted even before a column exists, because InsertItem already stores its text
  // there.
  if (!list || item < 0 || item >= list->topLevelItemCount() || subItem < 0 || subItem >= std::max(1, list->columnCount())) return false;
  list->topLevelItem(item)->setText(subItem, detail::ToQt(text));
  return true;
}

std::string ListView::GetItemText(int item, int subItem) const {
  ListWidget* list = List(this);
  // No upper limit on subItem is needed: Qt returns an empty text for a column the item does not
  // have.
  if (!list || item < 0 || item >= list->topLevelItemCount() || subItem < 0) return {};
  return detail::FromQt(list->topLevelItem(item)->text(subItem));
}

bool ListView::DeleteItem(int item) {
  ListWidget* list = List(this);
  if (!list || item < 0 || item >= list->topLevelItemCount()) return false;
  // takeTopLevelItem only detaches the row and passes its ownership here.
  delete list->takeTopLevelItem(item);
  return true;
}

bool ListView::DeleteAllItems() {
  ListWidget* list = List(this);
  if (!list) return false;
  list->clear();
  return true;
}

int ListView::GetItemCount() const {
  ListWidget* list = List(this);
  return list ? list->topLevelItemCount() : 0;
}

void ListView::EnsureVisible(int item) {
  ListWidget* list = List(this);
  // topLevelItem gives null for an index out of range, so nothing scrolls then.
  if (QTreeWidgetItem* row = list ? list->topLevelItem(item) : nullptr) list->scrollToItem(row);
}

// The mask chooses which bits to touch and the state gives their new values. With both bits in the
// mask and only LVIS_FOCUSED in the state, the row is deselected and made current.
bool ListView::SetItemState(int item, unsigned state, unsigned mask) {
  ListWidget* list = List(this);
  if (!list || item < 0 || item >= list->topLevelItemCount()) return false;
  QTreeWidgetItem* row = list->topLevelItem(item);
  if (mask & LVIS_SELECTED) row->setSelected(state & LVIS_SELECTED);
  if (mask & LVIS_FOCUSED) {
    const QModelIndex index = list->model()->index(item, 0);
    if (state & LVIS_FOCUSED) {
      // NoUpdate moves the focus without touching the selection, keeping the two bits independent;
      // Qt's setCurrentItem would select the row as well.
      list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    } else if (list->currentIndex().row() == item) {
      // Reached only when this row is the current one, so clearing the bit on one row never takes
      // the focus from another.
      list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
  }
  return true;
}

unsigned ListView::GetItemState(int item, unsigned mask) const {
  ListWidget* list = List(this);
  if (!list || item < 0 || item >= list->topLevelItemCount()) return 0;
  unsigned state = 0;
  if (list->topLevelItem(item)->isSelected()) state |= LVIS_SELECTED;
  if (list->currentIndex().isValid() && list->currentIndex().row() == item) state |= LVIS_FOCUSED;
  return state & mask;
}

void ListView::SetItemData(int item, intptr_t data) {
  ListWidget* list = List(this);
  if (list && item >= 0 && item < list->topLevelItemCount()) {
    list->topLevelItem(item)->setData(0, kDataRole, QVariant::fromValue<qlonglong>(data));
  }
}

intptr_t ListView::GetItemData(int item) const {
  ListWidget* list = List(this);
  if (!list || item < 0 || item >= list->topLevelItemCount()) return 0;
  return static_cast<intptr_t>(list->topLevelItem(item)->data(0, kDataRole).toLongLong());
}

void ListView::SetRowHeight(int height) {
  ListWidget* list = List(this);
  if (!list) return;
  // A height of 0 or less brings back Qt's own row height.
  list->delegate->height = height;
  list->RelayoutRows();
}

int ListView::GetRowHeight() const {
  ListWidget* list = List(this);
  if (!list) return 0;
  // The height that was set comes first, then the measured first row. An empty list has nothing to
  // measure and gets an estimate: a font 15 pixels high gives 19.
  if (list->delegate->height > 0) return list->delegate->height;
  return list->topLevelItemCount() ? list->visualItemRect(list->topLevelItem(0)).height() : list->fontMetrics().height() + 4;
}

Rect ListView::GetSubItemRect(int item, int subItem, int area) const {
  ListWidget* list = List(this);
  if (!list || item < 0 || item >= list->topLevelItemCount() || subItem < 0 || subItem >= std::max(1, list->columnCount())) return {};
  const QModelIndex index = list->model()->index(item, subItem);
  QRect r = list->visualRect(index);
  // As in the classic control, the bounds of sub-item 0 are the whole row. Other sub-items, and
  // LVIR_LABEL, give the cell alone.
  if (area == LVIR_BOUNDS && subItem == 0) r = list->visualItemRect(list->topLevelItem(item));
  return detail::FromQt(r.translated(list->ViewportOffset()));
}

ListHit ListView::SubItemHitTest(Point clientPoint) const {
  ListWidget* list = List(this);
  if (!list) return {};
  // The reverse of GetSubItemRect: with a header of 20 pixels, client point (5, 50) is looked up
  // at (5, 30). A miss returns -1 for both item and sub-item.
  const QModelIndex index = list->indexAt(detail::ToQt(clientPoint) - list->ViewportOffset());
  if (!index.isValid()) return {};
  return {index.row(), index.column()};
}

int ListView::GetStringWidth(const std::string& text) const {
  ListWidget* list = List(this);
  // The advance of the text alone in the widget's font, with no allowance for cell margins.
  return list ? list->fontMetrics().horizontalAdvance(detail::ToQt(text)) : 0;
}

void ListView::RedrawItems(int, int) {
  // The row range is ignored and the whole viewport repainted. update() only queues the paint, so
  // several calls in a row can merge into one.
  if (ListWidget* list = List(this)) list->viewport()->update();
}

bool ListView::WantsKey(unsigned) const { return false; }

CellDescription ListView::DescribeCell(int item, int subItem) const {
  CellDescription cell;
  // Going through GetItemText means that a cell out of range gets an empty name.
  cell.name = GetItemText(item, subItem);
  return cell;
}

std::string ListView::DescribeColumn(int column) const {
  ListWidget* list = List(this);
  if (!list || column < 0 || column >= list->columnCount()) return {};
  return detail::FromQt(list->headerItem()->text(column));
}

bool ListView::DoCellAction(int, int, CellAction) { return false; }

void ListView::NotifyCellChanged(int item, int subItem) { detail::SendCellChanged(*this, item, subItem); }
void ListView::NotifyCellEnabled(int item, int subItem) { detail::SendCellEnabled(*this, item, subItem); }
void ListView::NotifyCellFocus(int item, int subItem) { detail::SendCellFocus(*this, item, subItem); }
void ListView::NotifyPopupHighlight(Window& popup) { detail::SendPopupHighlight(popup); }

}  // namespace fw
