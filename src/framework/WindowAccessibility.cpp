// The window's accessibility members: what it says of itself to a screen reader. The screen-reader
// layer (accessibility/) does the telling, and reads the windows through the interface it owns
// (accessibility/WindowSide.h), provided here.
#include <QWidget>
#include <algorithm>

#include "framework/Button.h"
#include "framework/ComboBox.h"
#include "framework/Dialog.h"
#include "framework/Edit.h"
#include "framework/ListBox.h"
#include "framework/ListView.h"
#include "framework/Static.h"
#include "framework/Window.h"
#include "framework/accessibility/AccessibleNames.h"
#include "framework/accessibility/Announcements.h"
#include "framework/accessibility/NewsGate.h"
#include "framework/accessibility/RegistryListeners.h"
#include "framework/accessibility/StateNews.h"
#include "framework/accessibility/WindowSide.h"
#include "framework/toolkit/Convert.h"
#include "framework/toolkit/Host.h"
#include "framework/toolkit/WindowImpl.h"

namespace fw {

// An unchanged name returns early, so nothing is told twice. The new name is stored before the
// change is passed on, so a name computed from then on already uses it. An empty string drops the
// explicit name and GetAccessibleName falls back to its other sources.
void Window::SetAccessibleName(const std::string& name) {
  if (name == impl_->accessibleName) return;
  impl_->accessibleName = name;
  detail::ExplicitNameChanged(this);
}

// The first source that answers wins: the explicit name, a top-level dialog's title, the window's
// own text, then the tied label's text. Nothing is cached, so a later change of text or label
// shows at the next call.
std::string Window::GetAccessibleName() const {
  if (!impl_->accessibleName.empty()) return impl_->accessibleName;
  // A top-level dialog reads as titled: its title may be its owner's, not its own text.
  if (dynamic_cast<const Dialog*>(this) && impl_->widget && impl_->widget->isWindow() &&
      !impl_->widget->windowTitle().isEmpty()) {
    return detail::FromQt(impl_->widget->windowTitle());
  }
  // With CS_NOPREFIX an '&' is ordinary text and must stay: "R&D" reads "R&D". Without it the '&'
  // only marks a mnemonic, so "&Save" reads "Save".
  const auto readable = [](const Window& w) {
    return (w.GetStyle() & CS_NOPREFIX) ? w.GetWindowText() : detail::StripMnemonic(w.GetWindowText());
  };
  std::string own = readable(*this);
  const Window* label = GetAccessibleLabel();
  // The label's own text is used, not its GetAccessibleName, so an explicit name on the label does
  // not reach the control, and two windows that label each other cannot recurse.
  return own.empty() && label ? readable(*label) : own;
}

// The tie is kept on both sides: this window remembers its label, and the label lists the windows
// it names. Both must change together, since LabelledBy reads the label's list. Passing nullptr
// only unties.
void Window::SetAccessibleLabel(Window* label) {
  // The old label has to be looked up before accessibleLabel is overwritten below. A label that no
  // longer exists comes back as null and needs no untying.
  if (Window* previous = GetAccessibleLabel()) {
    detail::UntieNative(previous, this);
    auto& list = previous->impl_->accessibleLabelled;
    // Taking the old entry out first also means that setting the same label again leaves one
    // entry, not two.
    list.erase(std::remove(list.begin(), list.end(), impl_->mailbox), list.end());
  }
  // The mailbox is kept rather than the Window pointer, so a label destroyed later is noticed
  // through Alive instead of leaving a dangling pointer.
  impl_->accessibleLabel = label ? label->impl_->mailbox : nullptr;
  if (label) label->impl_->accessibleLabelled.push_back(impl_->mailbox);
  detail::NameNative(this);
}

Window* Window::GetAccessibleLabel() const { return detail::Alive(impl_->accessibleLabel); }

void Window::SetAccessibleOpensList(bool opens) { impl_->accessibleOpensList = opens; }

// Only a real change is passed on; opening a list already marked open does nothing.
void Window::SetAccessibleListOpen(bool open) {
  if (open == impl_->accessibleListOpen) return;
  impl_->accessibleListOpen = open;
  detail::ListOpenChanged(this);
}

void Window::SetAccessibleRole(AccessibleRole role) { impl_->accessibleRole = static_cast<int>(role); }

AccessibleRole Window::GetAccessibleRole() const { return static_cast<AccessibleRole>(impl_->accessibleRole); }

void Window::SetAccessibleAnnounced(bool announced) { impl_->accessibleAnnounced = announced; }

bool Window::IsAccessibleAnnounced() const { return impl_->accessibleAnnounced; }

void Window::Announce(const std::string& text) { detail::Announce(*this, text); }

// The wait is set on the top-level widget, so it covers the whole window and not just this status
// line. Before the on-screen part exists there is nothing to hold back.
void Window::ExpectAnnouncement() {
  if (impl_->widget) detail::ExpectAnnouncement(impl_->widget->window());
}

}  // namespace fw

namespace fw {

// The constructor adds one and the destructor takes it back, so these scopes can be nested.
UnseenWindowsQuiet::UnseenWindowsQuiet() { detail::QuietUnseenWindows(+1); }

UnseenWindowsQuiet::~UnseenWindowsQuiet() { detail::QuietUnseenWindows(-1); }

bool AssistiveTechnologyListens() { return detail::Listening(); }

}  // namespace fw

namespace fw::detail {

namespace {

// Casts are tried in order and the first match decides, so a subclass of a listed control gets
// that control's kind. A new kind derived from one of them must be tested before its base.
WindowKind KindOfWindow(const Window& window) {
  if (const auto* button = dynamic_cast<const Button*>(&window)) {
    switch (button->Kind()) {
      case ControlKind::CheckBox:
        return WindowKind::CheckBox;
      case ControlKind::RadioButton:
        return WindowKind::RadioButton;
      case ControlKind::GroupBox:
        return WindowKind::GroupBox;
      default:
        return WindowKind::PushButton;
    }
  }
  if (const auto* still = dynamic_cast<const Static*>(&window)) {
    return still->IsPicture() ? WindowKind::Picture : WindowKind::Text;
  }
  if (const auto* dialog = dynamic_cast<const Dialog*>(&window)) {
    // DS_CHILD is tested first: a template with both DS_CHILD and DS_APPWINDOW is a Page.
    if (dialog->Template().style & DS_CHILD) return WindowKind::Page;
    return (dialog->Template().style & DS_APPWINDOW) ? WindowKind::AppWindow : WindowKind::Dialog;
  }
  if (dynamic_cast<const ComboBox*>(&window)) return WindowKind::ComboBox;
  if (dynamic_cast<const ListBox*>(&window)) return WindowKind::ListBox;
  if (dynamic_cast<const ListView*>(&window)) return WindowKind::ListView;
  if (dynamic_cast<const ListViewPopup*>(&window)) return WindowKind::ListViewPopup;
  if (dynamic_cast<const Edit*>(&window)) return WindowKind::Edit;
  return WindowKind::Other;
}

// It has no data of its own: each answer is read from the window when asked, so one shared const
// object serves all callers.
class ProvidedSide final : public WindowSide {
 public:
  Window* WindowOf(const QObject* object) const override { return WindowOfWidget(object); }
  Window* MadeFor(const QObject* object) const override { return RegisteredWindow(object); }
  QWidget* WidgetOf(const Window* window) const override { return detail::WidgetOf(window); }

  WindowKind KindOf(const Window& window) const override { return KindOfWindow(window); }
  WindowTraits TraitsOf(const Window& window) const override {
    const WindowImpl& impl = window.Impl();
    const auto* button = dynamic_cast<const Button*>(&window);
    // A snapshot, not a live view. A window that is not a Button is never checked, and only
    // BST_CHECKED counts as checked. It is bare when it has no child windows and its client widget
    // is its own widget.
    return {.role = window.GetAccessibleRole(),
            .notifies = (window.GetStyle() & CS_NOTIFY) != 0,
            .defaultButton = (window.GetStyle() & CS_DEFAULT) != 0,
            .checked = button && button->GetCheck() == BST_CHECKED,
            .announced = impl.accessibleAnnounced,
            .opensList = impl.accessibleOpensList,
            .listOpen = impl.accessibleListOpen,
            .bare = window.GetChildren().empty() && ClientWidgetOf(&window) == detail::WidgetOf(&window)};
  }
  AccessibleMemory& MemoryOf(const Window& window) const override { return window.Impl().accessibleMemory; }

  std::string NameOf(const Window& window) const override { return window.GetAccessibleName(); }
  std::string ExplicitNameOf(const Window& window) const override { return window.Impl().accessibleName; }
  std::string TextOf(const Window& window) const override { return window.GetWindowText(); }
  Window* LabelOf(const Window& window) const override { return window.GetAccessibleLabel(); }
  // Entries of destroyed controls are skipped, not removed, so the list may be longer than the
  // result.
  std::vector<Window*> LabelledBy(const Window& label) const override {
    std::vector<Window*> controls;
    for (const auto& labelled : label.Impl().accessibleLabelled) {
      if (Window* control = Alive(labelled)) controls.push_back(control);
    }
    return controls;
  }

  // The control's own Click does the work; a window that is neither a Button nor a Static ignores
  // the request.
  void Click(Window& window) const override {
    if (auto* button = dynamic_cast<Button*>(&window)) {
      button->Click();
    } else if (auto* still = dynamic_cast<Static*>(&window)) {
      still->Click();
    }
  }

  // The cast is to a reference, so a window that is not a ListView throws std::bad_cast. Check
  // KindOf first; the same holds for the column, cell action and popup members below.
  CellDescription DescribeCell(const Window& list, int row, int column) const override {
    return dynamic_cast<const ListView&>(list).DescribeCell(row, column);
  }
  std::string DescribeColumn(const Window& list, int column) const override {
    return dynamic_cast<const ListView&>(list).DescribeColumn(column);
  }
  void DoCellAction(Window& list, int row, int column, CellAction action) const override {
    dynamic_cast<ListView&>(list).DoCellAction(row, column, action);
  }
  PopupCell PopupCellOf(const Window& popup) const override {
    const auto& cell = dynamic_cast<const ListViewPopup&>(popup);
    return {.list = cell.PopupList(),
            .row = cell.PopupRow(),
            .column = cell.PopupColumn(),
            .highlighted = cell.HighlightedOption()};
  }
  PopupOption PopupOptionOf(const Window& popup, int index) const override {
    // The rectangle is in the popup's client pixels; only its corner is converted to screen
    // pixels, the size stays.
    const Rect r = dynamic_cast<const ListViewPopup&>(popup).OptionRect(index);
    const Point at = popup.ClientToScreen(r.TopLeft());
    // Only whole rows are drawn.
    return {.onScreen = ToQt(Rect::FromXYWH(at.x, at.y, r.Width(), r.Height())),
            .shown = popup.IsWindowVisible(),
            .whole = popup.GetClientRect().Intersect(r) == r};
  }
};

}  // namespace

const WindowSide& Windows() {
  // Built at the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const ProvidedSide side;
  return side;
}

}  // namespace fw::detail
