/*
 * Backs one button class with a toolkit check box, radio button, group box or push button, picked
 * from the template's kind when the widget is created. Clicks on the widget go to the parent as
 * BN_CLICKED. The state methods look the widget up again on each call and do nothing, or report
 * unchecked or not pushed, when it is no QAbstractButton, as with a group box. The pushed look has
 * two sources, the held pushed_ and the toolkit's own down state, and owner-drawn painting reads
 * both through GetState.
 */
#include "framework/Button.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "framework/toolkit/Convert.h"
#include "framework/toolkit/FocusKeeper.h"
#include "framework/toolkit/Host.h"
#include "framework/toolkit/Usable.h"
#include "framework/toolkit/WindowImpl.h"

namespace fw {

namespace {

// A check box or radio button without CS_AUTO leaves its check to the program, as the classic
// manual styles do.
template <class Base>
class CheckHost : public detail::Host<Base> {
 public:
  CheckHost(Window* w, QWidget* parent, bool automatic) : detail::Host<Base>(w, parent), automatic_(automatic) {}

 protected:
  // The toolkit calls this on a click before it emits clicked. Doing nothing keeps the check as it
  // was, yet BN_CLICKED still goes out, so the parent can set the check itself.
  void nextCheckState() override {
    if (automatic_) Base::nextCheckState();
  }

 private:
  bool automatic_;
};

QAbstractButton* AsButton(const Window* w) { return qobject_cast<QAbstractButton*>(detail::WidgetOf(w)); }

}  // namespace

Button::Button() = default;
Button::~Button() = default;

detail::Native* Button::CreateNative(detail::Native* parentNative, const ControlTemplate& t) {
  QWidget* parent = detail::AsWidget(parentNative);
  kind_ = t.kind;
  const bool automatic = (t.style & CS_AUTO) != 0;
  QWidget* widget = nullptr;
  switch (t.kind) {
    case ControlKind::CheckBox:
      widget = new CheckHost<QCheckBox>(this, parent, automatic);
      break;
    case ControlKind::RadioButton:
      widget = new CheckHost<QRadioButton>(this, parent, automatic);
      // Radio buttons exclude their siblings by default; left on, a SetCheck on a manual one would
      // uncheck the others.
      static_cast<QRadioButton*>(widget)->setAutoExclusive(automatic);
      break;
    case ControlKind::GroupBox:
      widget = new detail::Host<QGroupBox>(this, parent);
      static_cast<QGroupBox*>(widget)->setTitle(detail::ToQt(detail::StripMnemonic(t.text)));
      // Returns early because a QGroupBox is no QAbstractButton: the cast below would be invalid
      // for it, and it has no click to pass on.
      return detail::AsNative(widget);
    default:
      widget = new detail::Host<QPushButton>(this, parent);
      break;
  }
  auto* button = static_cast<QAbstractButton*>(widget);
  if (!(t.style & CS_OWNERDRAW)) button->setText(detail::ToQt(t.text));
  QObject::connect(button, &QAbstractButton::clicked, button, [this] {
    // Cleared before the parent is told, so a handler that calls SetState(true) keeps its pushed
    // look.
    pushed_ = false;  // a click ends the pushed look, as the classic button's release does
    NotifyParent(BN_CLICKED);
  });
  return detail::AsNative(widget);
}

void Button::OnTextChanged() {
  QWidget* widget = detail::WidgetOf(this);
  if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(detail::ToQt(detail::StripMnemonic(GetWindowText())));
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !IsOwnerDraw()) {
    button->setText(detail::ToQt(GetWindowText()));
  }
}

void Button::SetState(bool pushed) {
  const bool changed = pushed != pushed_;
  pushed_ = pushed;
  if (QAbstractButton* b = AsButton(this)) {
    // The toolkit repaints the button when its own pushed state changes; the held one repaints it
    // only when it changes too.
    if (b->isEnabled()) b->setDown(pushed);
    // Needed for a disabled button, where setDown is skipped and only pushed_ changes.
    if (changed) b->update();
  }
}

bool Button::GetState() const {
  QAbstractButton* b = AsButton(this);
  return pushed_ || (b && b->isDown());
}

void Button::SetCheck(int check) {
  QAbstractButton* b = AsButton(this);
  if (!b) return;
  // Push buttons are not checkable by default, and setChecked would be ignored on them.
  b->setCheckable(true);
  b->setChecked(check == BST_CHECKED);
}

int Button::GetCheck() const {
  QAbstractButton* b = AsButton(this);
  return b && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

bool Button::Click() {
  QAbstractButton* b = AsButton(this);
  if (!b || !detail::IsUsable(*this)) return false;
  b->click();
  return true;
}

void Button::DefaultPaint(DeviceContext& dc) {
  if (!IsOwnerDraw()) {
    Window::DefaultPaint(dc);
    return;
  }
  DrawItemStruct item;
  item.ctlId = GetDlgCtrlID();
  item.control = this;
  item.dc = &dc;
  item.rect = GetClientRect();
  // The flags add up: SetState(true) on a disabled button gives ODS_SELECTED and ODS_DISABLED
  // together.
  if (GetState()) item.state |= ODS_SELECTED;
  if (!IsWindowEnabled()) item.state |= ODS_DISABLED;
  if (HasFocus() && detail::ShowsFocusMark(*this)) item.state |= ODS_FOCUS;
  if (!KeyboardCuesShown()) item.state |= ODS_NOFOCUSRECT;
  if (Window* parent = GetContainer()) {
    parent->OnDrawItem(item.ctlId, item);
  } else {
    DrawItem(item);
  }
}

bool Button::IsMouseTransparent() const { return kind_ == ControlKind::GroupBox || Window::IsMouseTransparent(); }

}  // namespace fw
