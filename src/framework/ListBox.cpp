/*
 * Puts a classic list box over a Qt list widget, which holds the entries, the selection and the
 * item data; ListBox itself keeps no copy. The list methods fetch the widget through List() and
 * give an error or empty result when there is none. In the other direction Qt's signals and focus
 * events become LBN_ notifications to the parent, sent only with CS_NOTIFY. The settingSelection
 * flag links the two directions: it is raised while the program changes the list, so that its own
 * changes are not reported as a user's choice.
 */
#include "framework/ListBox.h"

#include <QAccessible>
#include <QListWidget>

#include "framework/accessibility/ListBoxAccessible.h"
#include "framework/accessibility/NewsGate.h"
#include "framework/accessibility/OwnInterface.h"
#include "framework/accessibility/RegistryListeners.h"
#include "framework/toolkit/Convert.h"
#include "framework/toolkit/Host.h"
#include "framework/toolkit/Usable.h"

namespace fw {

namespace {

class ListBoxWidget : public detail::Host<QListWidget> {
 public:
  ListBoxWidget(ListBox* owner, QWidget* parent) : detail::Host<QListWidget>(owner, parent), owner_(owner) {}
  // While true, the currentRowChanged handler set up in CreateNative sends nothing.
  bool settingSelection = false;

 protected:
  void focusInEvent(QFocusEvent* e) override {
    detail::Host<QListWidget>::focusInEvent(e);
    // The toolkit tells a screen reader of the list that took the focus, which Orca says as "list
    // with 3 items", and of its highlighted entry only when the highlight moves: that entry is said
    // after the list.
    if (!detail::Listening()) return;
    // Focus and current row are read when the lambda runs, so a list without either by then
    // announces nothing.
    detail::AfterTheCall(this, [this] {
      if (!hasFocus() || currentRow() < 0) return;
      QAccessibleEvent focused(this, QAccessible::Focus);
      focused.setChild(currentRow());
      detail::Deliver(focused);
    });
  }
  void focusOutEvent(QFocusEvent* e) override {
    detail::Host<QListWidget>::focusOutEvent(e);
    if (owner_->GetStyle() & CS_NOTIFY) owner_->NotifyParent(LBN_KILLFOCUS);
  }

 private:
  ListBox* owner_;
};

// The cast is unchecked and relies on CreateNative having made the widget. Null stays null, which
// the callers test for.
ListBoxWidget* List(const Window* w) { return static_cast<ListBoxWidget*>(detail::WidgetOf(w)); }

// Item data lives in the Qt item under this role, so it moves with its entry and goes when the
// entry is deleted.
constexpr int kDataRole = Qt::UserRole + 1;

}  // namespace

ListBox::ListBox() = default;
ListBox::~ListBox() = default;

detail::Native* ListBox::CreateNative(detail::Native* parent, const ControlTemplate& t) {
  detail::InstallListBoxAccessible();
  auto* widget = new ListBoxWidget(this, detail::AsWidget(parent));
  widget->setSelectionMode(QAbstractItemView::SingleSelection);
  widget->setVerticalScrollBarPolicy((t.style & CS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  widget->setHorizontalScrollBarPolicy((t.style & CS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  widget->setFrameShape((t.style & CS_BORDER) ? QFrame::Box : QFrame::NoFrame);
  // The style is read at each signal, not captured here. The widget is also the context object, so
  // the connection ends with it.
  QObject::connect(widget, &QListWidget::currentRowChanged, widget, [this, widget](int) {
    if (!widget->settingSelection && (GetStyle() & CS_NOTIFY)) NotifyParent(LBN_SELCHANGE);
  });
  QObject::connect(widget, &QListWidget::itemDoubleClicked, widget, [this](QListWidgetItem*) {
    if (GetStyle() & CS_NOTIFY) NotifyParent(LBN_DBLCLK);
  });
  return detail::AsNative(widget);
}

void ListBox::OnCreated() { detail::ClaimListBoxAccessible(*this); }

int ListBox::AddString(const std::string& text) {
  ListBoxWidget* list = List(this);
  if (!list) return LB_ERR;
  int index = list->count();
  // The new text goes after entries that compare equal without regard to case: "b" added to "A",
  // "B", "c" gets index 2. The scan expects a list already in order, and InsertString does not
  // sort.
  if (GetStyle() & CS_SORT) {
    const QString q = detail::ToQt(text);
    index = 0;
    while (index < list->count() && QString::compare(list->item(index)->text(), q, Qt::CaseInsensitive) <= 0) ++index;
  }
  return InsertString(index, text);
}

int ListBox::InsertString(int index, const std::string& text) {
  ListBoxWidget* list = List(this);
  if (!list) return LB_ERR;
  if (index == -1) index = list->count();
  if (index < 0 || index > list->count()) return LB_ERR;
  list->settingSelection = true;
  list->insertItem(index, detail::ToQt(text));
  list->settingSelection = false;
  return index;
}

int ListBox::DeleteString(int index) {
  ListBoxWidget* list = List(this);
  if (!list || index < 0 || index >= list->count()) return LB_ERR;
  // Removing the current row makes Qt move to another one, which would otherwise reach the parent
  // as LBN_SELCHANGE. takeItem hands the item over to the caller, hence the delete.
  list->settingSelection = true;
  delete list->takeItem(index);
  list->settingSelection = false;
  return list->count();
}

void ListBox::ResetContent() {
  if (ListBoxWidget* list = List(this)) {
    list->settingSelection = true;
    list->clear();
    list->settingSelection = false;
  }
}

int ListBox::GetCount() const {
  ListBoxWidget* list = List(this);
  return list ? list->count() : 0;
}

std::string ListBox::GetText(int index) const {
  ListBoxWidget* list = List(this);
  if (!list || index < 0 || index >= list->count()) return {};
  return detail::FromQt(list->item(index)->text());
}

int ListBox::GetCurSel() const {
  ListBoxWidget* list = List(this);
  if (!list) return LB_ERR;
  // Asks for the selection and not the current row, because in Qt a row can be current without
  // being selected.
  const auto selected = list->selectedItems();
  return selected.isEmpty() ? LB_ERR : list->row(selected.front());
}

int ListBox::SetCurSel(int index) {
  ListBoxWidget* list = List(this);
  if (!list || index < -1 || index >= list->count()) return LB_ERR;
  list->settingSelection = true;
  if (index == -1) {
    list->clearSelection();
    // clearSelection leaves the current row in place. If it stayed, a user's click on that same
    // row would change no current row and send no LBN_SELCHANGE.
    list->setCurrentRow(-1);
  } else {
    list->setCurrentRow(index);
    list->item(index)->setSelected(true);
  }
  list->settingSelection = false;
  return index;
}

void ListBox::SetItemData(int index, intptr_t data) {
  ListBoxWidget* list = List(this);
  if (list && index >= 0 && index < list->count()) list->item(index)->setData(kDataRole, QVariant::fromValue<qlonglong>(data));
}

intptr_t ListBox::GetItemData(int index) const {
  ListBoxWidget* list = List(this);
  if (!list || index < 0 || index >= list->count()) return 0;
  // An entry whose data was never set also gives 0, as an invalid index does.
  return static_cast<intptr_t>(list->item(index)->data(kDataRole).toLongLong());
}

int ListBox::FindStringExact(const std::string& text) const {
  ListBoxWidget* list = List(this);
  if (!list) return LB_ERR;
  const QString q = detail::ToQt(text);
  for (int i = 0; i < list->count(); ++i) {
    if (QString::compare(list->item(i)->text(), q, Qt::CaseInsensitive) == 0) return i;
  }
  return LB_ERR;
}

bool ListBox::SelectAsUser(int index) {
  ListBoxWidget* list = List(this);
  if (!list || !detail::IsUsable(*this) || index < 0 || index >= list->count()) return false;
  // settingSelection stays false here, so the handler notifies the parent. Choosing the row that
  // is already current changes nothing in Qt and sends nothing, yet still returns true.
  list->setCurrentRow(index);
  list->item(index)->setSelected(true);
  return true;
}

}  // namespace fw
