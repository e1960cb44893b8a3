// The window's accessibility members: what it says of itself to a screen reader. The screen-reader
// layer (accessibility/) does the telling.
#include <QWidget>
#include <algorithm>

#include "framework/Dialog.h"
#include "framework/Window.h"
#include "framework/accessibility/AccessibleNames.h"
#include "framework/accessibility/Announcements.h"
#include "framework/accessibility/NewsGate.h"
#include "framework/accessibility/RegistryListeners.h"
#include "framework/accessibility/StateNews.h"
#include "framework/toolkit/Convert.h"
#include "framework/toolkit/WindowImpl.h"

namespace fw {

void Window::SetAccessibleName(const std::string& name) {
  if (name == impl_->accessibleName) return;
  impl_->accessibleName = name;
  detail::ExplicitNameChanged(this);
}

std::string Window::GetAccessibleName() const {
  if (!impl_->accessibleName.empty()) return impl_->accessibleName;
  // A top-level dialog reads as titled: its title may be its owner's, not its own text.
  if (dynamic_cast<const Dialog*>(this) && impl_->widget && impl_->widget->isWindow() &&
      !impl_->widget->windowTitle().isEmpty()) {
    return detail::FromQt(impl_->widget->windowTitle());
  }
  const auto readable = [](const Window& w) {
    return (w.GetStyle() & CS_NOPREFIX) ? w.GetWindowText() : detail::StripMnemonic(w.GetWindowText());
  };
  std::string own = readable(*this);
  const Window* label = GetAccessibleLabel();
  return own.empty() && label ? readable(*label) : own;
}

void Window::SetAccessibleLabel(Window* label) {
  if (Window* previous = GetAccessibleLabel()) {
    detail::UntieNative(previous, this);
    auto& list = previous->impl_->accessibleLabelled;
    list.erase(std::remove(list.begin(), list.end(), impl_->mailbox), list.end());
  }
  impl_->accessibleLabel = label ? label->impl_->mailbox : nullptr;
  if (label) label->impl_->accessibleLabelled.push_back(impl_->mailbox);
  detail::NameNative(this);
}

Window* Window::GetAccessibleLabel() const { return detail::Alive(impl_->accessibleLabel); }

void Window::SetAccessibleOpensList(bool opens) { impl_->accessibleOpensList = opens; }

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

void Window::ExpectAnnouncement() {
  if (impl_->widget) detail::ExpectAnnouncement(impl_->widget->window());
}

}  // namespace fw

namespace fw {

UnseenWindowsQuiet::UnseenWindowsQuiet() { detail::QuietUnseenWindows(+1); }

UnseenWindowsQuiet::~UnseenWindowsQuiet() { detail::QuietUnseenWindows(-1); }

bool AssistiveTechnologyListens() { return detail::Listening(); }

}  // namespace fw
