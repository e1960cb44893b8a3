/*
 * Builds a window and its controls from a template and runs it modally or modelessly.
 * CreateWindowAndControls makes the window, then the controls in template order, then calls
 * OnInitDialog; DoModal adds a nested event loop that EndDialog leaves through quitLoop_.
 * itemControls_ runs parallel to the template's items, which lets held-back controls be found and
 * made later. PreTranslateMessage catches Enter and Esc, which mostly become WM_COMMAND messages,
 * and OnCommand leads IDOK and IDCANCEL to OnOK and OnCancel.
 */
#include "framework/Dialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "framework/Button.h"
#include "framework/ComboBox.h"
#include "framework/Edit.h"
#include "framework/Font.h"
#include "framework/ListBox.h"
#include "framework/ListView.h"
#include "framework/ProgressBar.h"
#include "framework/Static.h"
#include "framework/TestSeams.h"
#include "framework/UpDown.h"
#include "framework/accessibility/FocusNews.h"
#include "framework/accessibility/RegistryListeners.h"
#include "framework/painting/ResourceIcon.h"
#include "framework/toolkit/Convert.h"
#include "framework/toolkit/FocusKeeper.h"
#include "framework/toolkit/Host.h"
#include "framework/toolkit/WindowImpl.h"

namespace fw {

namespace {

std::unique_ptr<Window> DefaultControl(ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::GroupBox:
      return std::make_unique<Button>();
    case ControlKind::Text:
    case ControlKind::Picture:
      return std::make_unique<Static>();
    case ControlKind::Edit:
      return std::make_unique<Edit>();
    case ControlKind::ListBox:
      return std::make_unique<ListBox>();
    case ControlKind::ComboBox:
      return std::make_unique<ComboBox>();
    case ControlKind::ListView:
      return std::make_unique<ListView>();
    case ControlKind::ProgressBar:
      return std::make_unique<ProgressBar>();
    case ControlKind::UpDown:
      return std::make_unique<UpDown>();
  }
  // Reached only for a value outside the kinds listed above.
  return std::make_unique<Static>();
}

bool IsOffscreen() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

// Dialogs inside DoModal now; only the window's thread runs them.
int g_runningModals = 0;

}  // namespace

Dialog::Dialog(const DialogTemplate& tmpl, Window* parent) : template_(&tmpl), defaultParent_(parent) {}

Dialog::~Dialog() {
  if (quitLoop_) quitLoop_();
  DestroyWindow();
}

// Only the pointer is kept, so the caller goes on owning the control; a second call for the same
// id replaces the first.
bool Dialog::BindControl(int id, Window& control) {
  if (IsCreated()) return false;
  bound_[id] = &control;
  return true;
}

// The item must be bound already, so BindControl comes first.
bool Dialog::HoldBackControl(int id) {
  if (IsCreated() || !bound_.contains(id)) return false;
  heldBack_.insert(id);
  return true;
}

bool Dialog::CreateWindowAndControls(Window* parent, bool modal) {
  if (IsCreated()) return false;
  const bool child = (template_->style & DS_CHILD) != 0;
  if (child && !parent) return false;
  // Clears what an earlier run left, so that the same object can be opened again.
  ended_ = false;
  result_ = 0;
  modal_ = modal;
  defaultControls_.clear();
  itemControls_.clear();
  // Owner and font are set before CreateControl because CreateNative reads both. A child has no
  // owner; it gets its parent through CreateControl instead.
  owner_ = child ? nullptr : (parent ? parent->GetTopLevel() : nullptr);
  Impl().font = Font::FromPointSize(template_->fontFace, template_->fontPoints);

  ControlTemplate self;
  self.id = 0;
  self.units = Rect::FromSize(DuToPixels(template_->units));
  // Only a child can be hidden by its style here; a top-level dialog is shown explicitly by
  // DoModal or Create.
  self.style = child && !(template_->style & DS_VISIBLE) ? uint32_t{CS_HIDDEN} : 0u;
  self.text = template_->caption;
  if (!CreateControl(self, child ? parent : nullptr)) return false;
  if (modal) detail::StartKeyboardCues(*this);

  for (const ControlTemplate& item : template_->controls) {
    Window* control = nullptr;
    auto bound = bound_.find(item.id);
    if (bound != bound_.end()) {
      control = bound->second;
    } else {
      defaultControls_.push_back(DefaultControl(item.kind));
      control = defaultControls_.back().get();
    }
    // Added even for a held-back item, so that index i here stays the control of template item i.
    itemControls_.push_back(control);
    if (heldBack_.contains(item.id)) {
      control->impl_->text = item.text;
      continue;
    }
    ControlTemplate pixels = item;
    pixels.units = DuToPixels(item.units);
    control->CreateControl(pixels, this);
  }
  OnInitDialog();
  // OnInitDialog may have destroyed the window, so its existence decides the result; the hook's
  // own return value is not used.
  return IsCreated();
}

bool Dialog::LoadHeldBackFonts() {
  // Before the dialog is made this returns without setting the flag, so an early call does not use
  // up the one load.
  if (heldBackFontsLoaded_ || !HasHeldBackControls()) return false;
  heldBackFontsLoaded_ = true;
  for (size_t i = 0; i < itemControls_.size(); ++i) {
    if (IsHeldBackToMake(i)) LoadFontsFor(itemControls_[i]->GetFont(), itemControls_[i]->impl_->text);
  }
  return true;
}

bool Dialog::CreateHeldBackControls() {
  if (!IsCreated()) return false;
  bool made = false;
  const std::vector<ControlTemplate>& items = template_->controls;
  for (size_t i = 0; i < itemControls_.size(); ++i) {
    if (!IsHeldBackToMake(i)) continue;
    Window* control = itemControls_[i];
    ControlTemplate pixels = items[i];
    pixels.units = DuToPixels(items[i].units);
    pixels.text = control->impl_->text;
    pixels.style |= CS_HIDDEN;
    // A control that fails here still counts as held back, so a later call tries it again.
    if (!control->CreateControl(pixels, this)) continue;
    made = true;
    // Made last, it would lie over every sibling: it goes under the first later one made.
    for (size_t next = i + 1; next < itemControls_.size(); ++next) {
      QWidget* widget = detail::WidgetOf(control);
      // A later item not made yet has no widget and is passed over, and stackUnder needs a common
      // parent. With items 0 to 3 and 1 and 2 held back, 1 goes under 3, then 2 goes directly
      // under 3 and so above 1, which restores the order 0, 1, 2, 3.
      QWidget* above = detail::WidgetOf(itemControls_[next]);
      if (above && above->parentWidget() == widget->parentWidget()) {
        widget->stackUnder(above);
        break;
      }
    }
  }
  return made;
}

bool Dialog::HasHeldBackControls() const {
  if (!IsCreated()) return false;
  for (size_t i = 0; i < itemControls_.size(); ++i) {
    if (IsHeldBackToMake(i)) return true;
  }
  return false;
}

// itemControls_ grows while the controls are being made and can be shorter than the template's
// list, hence both bounds.
bool Dialog::IsHeldBackToMake(size_t item) const {
  return item < template_->controls.size() && item < itemControls_.size() &&
         heldBack_.contains(template_->controls[item].id) && !itemControls_[item]->IsCreated();
}

detail::Native* Dialog::CreateNative(detail::Native* parent, const ControlTemplate& t) {
  const bool child = (template_->style & DS_CHILD) != 0;
  // CreateWindowAndControls passes no parent for a top-level dialog, so its Qt parent comes from
  // owner_.
  QWidget* parentWidget = child ? detail::AsWidget(parent) : detail::WidgetOf(owner_);
  auto* widget = new detail::Host<QWidget>(this, parentWidget);
  widget->setFont(detail::ToQt(GetFont()));
  if (!child) {
    // An owned dialog is the owner's transient: the desktop keeps it over the owner and gives the
    // owner back its focus when it goes.
    Qt::WindowFlags flags = parentWidget ? Qt::Dialog : Qt::Window;
    if (!(template_->style & DS_CAPTION)) flags |= Qt::FramelessWindowHint;
    widget->setWindowFlags(flags);
    widget->setFixedSize(t.units.Width(), t.units.Height());
    // Without a caption of its own it is titled as its owner is, as a classic message box is.
    const std::string title = t.text.empty() && owner_ ? owner_->GetWindowText() : t.text;
    widget->setWindowTitle(detail::ToQt(title));
  }
  return detail::AsNative(widget);
}

int Dialog::RunningModals() { return g_runningModals; }

int Dialog::DoModal(Window* parent) {
  if (!parent) parent = defaultParent_;
  // Owned by the active window when nobody was named, so that it is that window's transient.
  if (!parent) parent = detail::OpenerOf(nullptr);
  // Made before the dialog can take the focus and destroyed on every way out, the scripted and
  // failed ones included.
  const detail::FocusReturn focusBack(parent);
  if (auto* owner = dynamic_cast<Dialog*>(parent ? parent->GetTopLevel() : nullptr)) owner->OnModalOpening();
  ++g_runningModals;
  // Lowers the count on each return below. Declared after focusBack, it is destroyed first, so the
  // count is already down when the focus goes back.
  struct Ended {
    ~Ended() { --g_runningModals; }
  } ended;
  if (ModalScript* script = ModalScript::Current()) return script->Run(*this, parent);
  if (IsOffscreen() && ModalScript::HasFailureReporter()) {
    // Nobody could answer it: say so instead of waiting forever.
    ModalScript::ReportFailure("modal dialog " + std::to_string(TemplateId()) + " opened with no ModalScript");
    return IDCANCEL;
  }
  // -1 tells a dialog that could not be made from one that ended with a result.
  if (!CreateWindowAndControls(parent, true)) return -1;
  QWidget* widget = detail::WidgetOf(this);
  // OnInitDialog may have called EndDialog already; the dialog is then never shown and its result
  // is returned at once.
  if (!ended_ && widget) {
    widget->setWindowModality(Qt::ApplicationModal);
    QWidget* owner = widget->parentWidget();
    const QRect screen = widget->screen()->availableGeometry();
    const QRect over = owner ? owner->geometry() : screen;
    // The point passed is the centre of the owner, or of the available screen area when there is
    // no owner.
    const Point at = PlaceOnScreen({widget->width(), widget->height()}, {over.center().x(), over.center().y()},
                                   detail::FromQt(screen));
    widget->move(at.x, at.y);
    widget->show();
    widget->activateWindow();
    QEventLoop loop;
    quitLoop_ = [&loop] { loop.quit(); };
    // Asked again because showing and activating can run handlers that end the dialog. A quit
    // before exec has no effect on a QEventLoop, so exec would then wait with nothing left to end
    // it.
    if (!ended_) loop.exec(QEventLoop::DialogExec);
    // The function refers to the local loop, so it is dropped before the loop goes out of scope; a
    // later EndDialog would otherwise call into a dead object.
    quitLoop_ = nullptr;
  }
  const int result = result_;
  DestroyWindow();
  return result;
}

void Dialog::SetIcon(int bitmapId) {
  iconId_ = bitmapId;
  if (QWidget* widget = detail::WidgetOf(this); widget && Bitmap::Exists(bitmapId)) {
    // The QIcon takes ownership of the engine.
    widget->setWindowIcon(QIcon(new detail::ResourceIconEngine(bitmapId)));
  }
}

bool Dialog::Create(Window* parent) {
  if (!parent) parent = defaultParent_;
  if (!CreateWindowAndControls(parent, false)) return false;
  // A top-level pop-up appears only now, after OnInitDialog has filled it.
  if (!(template_->style & DS_CHILD) && (template_->style & DS_VISIBLE)) ShowWindow(true);
  return true;
}

void Dialog::ShowToldByOwner() {
  // Set before showing, as Qt reads the attribute then, and set on each call, so that it is
  // switched off again once no reader listens.
  if (QWidget* widget = detail::WidgetOf(this)) widget->setAttribute(Qt::WA_ShowWithoutActivating, detail::Listening());
  ShowWindow(true);
}

// Result and flag are stored before anything that can run other code, since DoModal reads both.
// Before the loop exists quitLoop_ is empty, and the flag alone keeps DoModal from starting it.
// The window is only hidden here; DoModal destroys it after the loop, so a control whose handler
// called this still exists when the handler returns.
void Dialog::EndDialog(int result) {
  result_ = result;
  ended_ = true;
  // What the focus does in the owner until DoModal has returned is told once, at its end.
  if (modal_ && IsCreated()) detail::HoldFocusNews(detail::WidgetOf(owner_));
  if (IsCreated()) ShowWindow(false);
  if (quitLoop_) quitLoop_();
}

bool Dialog::OnInitDialog() { return true; }
void Dialog::OnOK() { EndDialog(IDOK); }
void Dialog::OnCancel() { EndDialog(IDCANCEL); }
// Takes the same way as Esc, so a disabled Cancel button also blocks closing the window.
void Dialog::OnClose() { HandleEscapeKey(); }
std::string Dialog::CloseRefusal() const { return {}; }

void Dialog::OnModalOpening() {}

void Dialog::StartMoveDrag() {
  QWidget* widget = detail::WidgetOf(GetTopLevel());
  // Qt has no window handle until the native window exists; from here the window system does the
  // dragging.
  if (widget && widget->windowHandle()) widget->windowHandle()->startSystemMove();
}

void Dialog::SetWindowText(const std::string& text) {
  // Titled first: the name change Window::SetWindowText tells reads the title.
  QWidget* widget = detail::WidgetOf(this);
  if (widget && widget->isWindow()) widget->setWindowTitle(detail::ToQt(text));
  Window::SetWindowText(text);
}

std::string Dialog::GetWindowText() const { return Window::GetWindowText(); }

// The first such control in template order wins.
int Dialog::GetDefID() const {
  for (const ControlTemplate& c : template_->controls) {
    if (c.style & CS_DEFAULT) return c.id;
  }
  return IDOK;
}

// True means handled; any other id gives false.
bool Dialog::OnCommand(int id, int) {
  if (id == IDOK) {
    OnOK();
    return true;
  }
  if (id == IDCANCEL) {
    OnCancel();
    return true;
  }
  return false;
}

intptr_t Dialog::OnMessage(unsigned msg, uintptr_t, intptr_t) {
  if (msg == WM_CLOSE) OnClose();
  return 0;
}

bool Dialog::PreTranslateMessage(const Msg& msg) {
  // Only the top-level dialog acts as the dialog manager for Enter and Esc.
  if (GetContainer() || msg.kind != MsgKind::KeyDown || !msg.target) return false;
  if (msg.key != VK_RETURN && msg.key != VK_ESCAPE) return false;
  // Returning false leaves the key to the control, as for a combo box whose list is open.
  if (msg.target->WantsKey(msg.key)) return false;
  if (msg.key == VK_RETURN) {
    HandleEnterKey();
  } else {
    HandleEscapeKey();
  }
  return true;
}

void Dialog::HandleEnterKey() {
  // A focused push button is pressed itself; otherwise the default button (IDOK when none).
  Window* focus = Window::GetFocus();
  auto* button = dynamic_cast<Button*>(focus);
  // Check boxes and radio buttons are Button objects too, so the kind is tested: with the focus on
  // one of them, Enter goes to the default button.
  if (button && button->Kind() == ControlKind::PushButton && button->IsDescendantOf(this) &&
      button->IsWindowEnabled()) {
    button->NotifyParent(BN_CLICKED);
    return;
  }
  const int id = GetDefID();
  Window* control = GetDlgItem(id);
  // A disabled default button makes Enter do nothing, but a missing one does not: a template
  // without an OK button still sends IDOK, with a null control.
  if (control && !control->IsWindowEnabled()) return;
  SendMessage(WM_COMMAND, MakeCommand(id, BN_CLICKED), reinterpret_cast<intptr_t>(control));
}

void Dialog::HandleEscapeKey() {
  Window* cancel = GetDlgItem(IDCANCEL);
  // The same rule for Esc: a disabled Cancel button blocks it, an absent one does not.
  if (cancel && !cancel->IsWindowEnabled()) return;
  SendMessage(WM_COMMAND, MakeCommand(IDCANCEL, BN_CLICKED), reinterpret_cast<intptr_t>(cancel));
}

void Dialog::DefaultPaint(DeviceContext& dc) { dc.FillRect(GetClientRect(), QueryColours(dc, CtlColor::Dialog)); }

Brush Dialog::DefaultColours(DeviceContext& dc, CtlColor kind) { return Window::DefaultColours(dc, kind); }

}  // namespace fw
