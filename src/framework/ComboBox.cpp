/*
 * Drives a Qt combo box as a drop-down list. Methods look the widget up through Combo and give an
 * error, zero or empty value while there is none. Changes made by program code, such as SetCurSel,
 * stay silent towards the parent; CBN_SELCHANGE comes from Qt's activated signal and from
 * SelectAsUser. Opening and closing are reported by the widget's popup overrides, so ShowDropDown
 * reports them too.
 */
#include "framework/ComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>

#include "framework/accessibility/ComboBoxAccessible.h"
#include "framework/accessibility/ListBoxAccessible.h"
#include "framework/toolkit/Convert.h"
#include "framework/toolkit/Host.h"
#include "framework/toolkit/Usable.h"

namespace fw {

namespace {

class ComboWidget : public detail::Host<QComboBox> {
 public:
  ComboWidget(ComboBox* owner, QWidget* parent) : detail::Host<QComboBox>(owner, parent), owner_(owner) {}
  void showPopup() override {
    // Sent before the list opens, so that the parent can still change the entries it will show.
    owner_->NotifyParent(CBN_DROPDOWN);
    QComboBox::showPopup();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    owner_->NotifyParent(CBN_CLOSEUP);
  }

 protected:
  // A key that changes the choice of the closed list (an arrow, a letter) is the one change a
  // screen reader would not say: one chosen in the open list is said as the focus comes back.
  void keyPressEvent(QKeyEvent* e) override {
    // The base handler makes the change, so the index is taken before it and compared afterwards;
    // a key that leaves the choice alone announces nothing.
    const int before = currentIndex();
    QComboBox::keyPressEvent(e);
    if (currentIndex() != before && !view()->isVisible()) {
      detail::AnnounceComboBoxChoice(*owner_, owner_->GetLBText(owner_->GetCurSel()));
    }
  }

 private:
  ComboBox* owner_;
};

QComboBox* Combo(const Window* w) { return qobject_cast<QComboBox*>(detail::WidgetOf(w)); }
// One past the role QComboBox uses by default for item data, so the two do not overwrite each
// other.
constexpr int kDataRole = Qt::UserRole + 1;

}  // namespace

ComboBox::ComboBox() = default;
ComboBox::~ComboBox() = default;

detail::Native* ComboBox::CreateNative(detail::Native* parent, const ControlTemplate&) {
  detail::InstallComboBoxAccessible();
  detail::InstallListBoxAccessible();  // for its list
  auto* combo = new ComboWidget(this, detail::AsWidget(parent));
  // Qt emits activated for a user's choice, even of the entry already chosen, but not for
  // setCurrentIndex.
  QObject::connect(combo, &QComboBox::activated, combo, [this](int) { NotifyParent(CBN_SELCHANGE); });
  return detail::AsNative(combo);
}

void ComboBox::OnCreated() {
  detail::ClaimComboBoxAccessible(*this);
  // As on the classic platform, the height a template gives a drop-down list is that of its open
  // list: the closed box keeps the height of one line.
  if (QComboBox* combo = Combo(this)) combo->setMaximumHeight(combo->sizeHint().height());
}

int ComboBox::AddString(const std::string& text) {
  QComboBox* combo = Combo(this);
  if (!combo) return CB_ERR;
  int index = combo->count();
  if (GetStyle() & CS_SORT) {
    const QString q = detail::ToQt(text);
    // The scan passes entries that compare less or equal without regard to case, so an equal text
    // goes after those present: "apple" added to "Apple", "Pear" gets index 1. It relies on the
    // entries being in order already.
    index = 0;
    while (index < combo->count() && QString::compare(combo->itemText(index), q, Qt::CaseInsensitive) <= 0) ++index;
  }
  return InsertString(index, text);
}

// Takes the position as given, even with CS_SORT. -1 appends, and so does the count itself: with 3
// entries, 0 to 3 are valid.
int ComboBox::InsertString(int index, const std::string& text) {
  QComboBox* combo = Combo(this);
  if (!combo) return CB_ERR;
  if (index == -1) index = combo->count();
  if (index < 0 || index > combo->count()) return CB_ERR;
  // Qt chooses an entry by itself when the first one goes into an empty box, so the earlier state
  // has to be remembered.
  const int selected = combo->currentIndex();
  combo->insertItem(index, detail::ToQt(text));
  // A classic drop-down list keeps "no selection" when entries are added.
  if (selected == -1) combo->setCurrentIndex(-1);
  return index;
}

// Returns how many entries are left, so 0 is a success.
int ComboBox::DeleteString(int index) {
  QComboBox* combo = Combo(this);
  if (!combo || index < 0 || index >= combo->count()) return CB_ERR;
  combo->removeItem(index);
  return combo->count();
}

void ComboBox::ResetContent() {
  if (QComboBox* combo = Combo(this)) combo->clear();
}

int ComboBox::GetCount() const {
  QComboBox* combo = Combo(this);
  return combo ? combo->count() : 0;
}

std::string ComboBox::GetLBText(int index) const {
  QComboBox* combo = Combo(this);
  if (!combo || index < 0 || index >= combo->count()) return {};
  return detail::FromQt(combo->itemText(index));
}

int ComboBox::GetCurSel() const {
  QComboBox* combo = Combo(this);
  return combo ? combo->currentIndex() : CB_ERR;
}

int ComboBox::SetCurSel(int index) {
  QComboBox* combo = Combo(this);
  // -1 passes the check and clears the choice; the value returned is then -1 too, the same number
  // as CB_ERR.
  if (!combo || index < -1 || index >= combo->count()) return CB_ERR;
  combo->setCurrentIndex(index);
  return index;
}

void ComboBox::SetItemData(int index, intptr_t data) {
  QComboBox* combo = Combo(this);
  if (combo && index >= 0 && index < combo->count()) combo->setItemData(index, QVariant::fromValue<qlonglong>(data), kDataRole);
}

intptr_t ComboBox::GetItemData(int index) const {
  QComboBox* combo = Combo(this);
  if (!combo || index < 0 || index >= combo->count()) return 0;
  // An entry that was never given data yields 0, as an index out of range does.
  return static_cast<intptr_t>(combo->itemData(index, kDataRole).toLongLong());
}

int ComboBox::FindStringExact(const std::string& text) const {
  QComboBox* combo = Combo(this);
  if (!combo) return CB_ERR;
  // MatchFixedString compares the whole text without regard to case; Qt's -1 for no match equals
  // CB_ERR.
  return combo->findText(detail::ToQt(text), Qt::MatchFixedString);
}

void ComboBox::ShowDropDown(bool show) {
  QComboBox* combo = Combo(this);
  if (!combo) return;
  if (show) {
    combo->showPopup();
  } else {
    combo->hidePopup();
  }
}

bool ComboBox::GetDroppedState() const {
  QComboBox* combo = Combo(this);
  return combo && combo->view() && combo->view()->isVisible();
}

bool ComboBox::SelectAsUser(int index) {
  QComboBox* combo = Combo(this);
  if (!combo || !detail::IsUsable(*this) || index < 0 || index >= combo->count()) return false;
  combo->setCurrentIndex(index);
  // Sent by hand because setCurrentIndex does not emit activated.
  NotifyParent(CBN_SELCHANGE);
  return true;
}

// While the list is open it keeps Enter and Esc; otherwise Dialog::PreTranslateMessage would press
// a button or cancel the dialog.
bool ComboBox::WantsKey(unsigned vk) const { return (vk == VK_RETURN || vk == VK_ESCAPE) && GetDroppedState(); }

}  // namespace fw
