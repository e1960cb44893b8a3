/*
 * Gives toolkit widgets the interface of message-driven windows. A Window lives apart from its
 * widget: CreateControl makes the widget and joins the tree of windows, while DestroyWindow, the
 * destructor or the end of the widget itself undo both through ReleaseWidget and DetachFromTree.
 * Text, font, style and id are kept on this side, so they can be set before a widget exists. Timer
 * ticks and posted messages come in from the toolkit's event loop and end in virtual handlers such
 * as OnTimer and OnCommand. A post from another thread reaches the window only through its
 * mailbox.
 */
#include "framework/Window.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

#include "framework/RecordingDeviceContext.h"
#include "framework/accessibility/AccessibleNames.h"
#include "framework/accessibility/Announcements.h"
#include "framework/accessibility/BusyWindows.h"
#include "framework/accessibility/FocusNews.h"
#include "framework/accessibility/ListViewAccessible.h"
#include "framework/accessibility/StateNews.h"
#include "framework/accessibility/WindowAccessible.h"
#include "framework/painting/QtDeviceContext.h"
#include "framework/toolkit/Convert.h"
#include "framework/toolkit/FocusKeeper.h"
#include "framework/toolkit/Host.h"
#include "framework/toolkit/InputRouter.h"
#include "framework/toolkit/WindowImpl.h"

namespace fw {

namespace detail {

namespace {

// A posted message travels as an event of its own to one receiver on the UI thread. The posting
// thread writes the event and the UI thread reads it; the toolkit's queue orders the two behind
// locks that the thread checker cannot see, so the hand-over is also published through this
// atomic once the event is complete, and acquired before it is read.
std::atomic<unsigned> g_handOver{0};

QEvent::Type PostedMessageType() {
  // Any thread may be the first to ask; the language runs a local static's initialisation once, so
  // all get the same type.
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

// Holds the mailbox and not the window: shared ownership keeps the mailbox readable after the
// window has gone.
struct PostedMessage : QEvent {
  PostedMessage(std::shared_ptr<Mailbox> m, unsigned message, uintptr_t w, intptr_t l)
      : QEvent(PostedMessageType()), mailbox(std::move(m)), msg(message), wParam(w), lParam(l) {}
  std::shared_ptr<Mailbox> mailbox;
  unsigned msg;
  uintptr_t wParam;
  intptr_t lParam;
};

class PostedMessageReceiver : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() != PostedMessageType()) return QObject::event(e);
    g_handOver.load(std::memory_order_acquire);
    const auto& posted = *static_cast<PostedMessage*>(e);
    // Dropped when the window has gone since.
    if (Window* target = posted.mailbox->window.load()) target->SendMessage(posted.msg, posted.wParam, posted.lParam);
    return true;
  }
};

}  // namespace

void PostToUiThread(std::shared_ptr<Mailbox> mailbox, unsigned msg, uintptr_t wParam, intptr_t lParam) {
  // Made by whichever thread posts first, then handed to the UI thread, whose loop delivers the
  // events in the order they were posted. It lives as long as the process.
  static QObject* const receiver = [] {
    auto* made = new PostedMessageReceiver;
    // The toolkit delivers an event in the thread its receiver lives in. The application object
    // must exist by now, which PostMessage checks beforehand.
    made->moveToThread(QCoreApplication::instance()->thread());
    return made;
  }();
  auto* event = new PostedMessage(std::move(mailbox), msg, wParam, lParam);
  g_handOver.fetch_add(1, std::memory_order_release);
  // The toolkit's queue owns the event from here on and deletes it after delivery.
  QCoreApplication::postEvent(receiver, event);
}

WindowImpl::WindowImpl(Window* o) : owner(o) {}

WindowImpl::~WindowImpl() { ReleaseWidget(true); }

// Made on first need. It is the parent of the timers and the receiver of the destroyed connection,
// so deleting it ends that connection.
QObject* WindowImpl::Context() {
  if (!context) context = new QObject;
  return context;
}

// Forgets the widget and all that hangs on it. With `destroy` the widget is deleted too; without
// it, the toolkit is already destroying it. A second call finds no widget, timer or context left
// to drop.
void WindowImpl::ReleaseWidget(bool destroy) {
  // Emptied first: messages still queued are dropped on delivery, and PostMessage returns false
  // from now on.
  mailbox->window.store(nullptr);
  AccessibleWidgetGone(accessibleMemory);
  // Deleted before the context, their parent, which would otherwise delete them itself and leave
  // these pointers dangling.
  for (auto& [id, slot] : timers) delete slot.second;
  timers.clear();
  QWidget* w = widget;
  // Cleared before the widget is deleted at the end, so code that runs during its destruction
  // finds IsCreated() false.
  widget = nullptr;
  client = nullptr;
  clientOffset = {};
  if (context) {
    // Drops the connection that reports the widget's destruction. When that report is what runs
    // now, the context goes later, outside its own slot.
    if (destroy) {
      delete context;
    } else {
      context->deleteLater();
    }
    context = nullptr;
  }
  if (destroy && w) delete w;
}

}  // namespace detail

namespace {
// Carries the shape from SetCursor, called inside an OnSetCursor handler, back to QueryCursor.
CursorShape g_cursorChoice = CursorShape::Default;
int g_manualTimers = 0;  // ScopedManualTimers installed; UI thread only
}  // namespace

Window::Window() : impl_(std::make_unique<detail::WindowImpl>(this)) {}

// OnDestroy is not called here: the derived part is already gone, and a virtual call would reach
// only this class's empty version. Leaving the tree first keeps the parent from listing a window
// that is half destroyed.
Window::~Window() {
  DetachFromTree();
  impl_->ReleaseWidget(true);
}

bool Window::IsCreated() const { return impl_->widget != nullptr; }

bool Window::KeyboardCuesShown() const { return detail::KeyboardCuesShown(*this); }

void Window::SetBusy(bool busy) {
  // The busy state is held by the toolkit's top-level widget, so a control and its dialog act on
  // the same one.
  QWidget* top = impl_->widget ? impl_->widget->window() : nullptr;
  if (!detail::FocusThroughDuty(top, busy)) return;
  if (busy) {
    detail::HoldBusy(top);
  } else if (detail::ReleaseBusy(top)) {
    detail::FocusNewsAfterDuty(top);
    detail::StateNewsAfterDuty();
  }
}

// Looks at direct children only, in the order they were attached; of two with the same id the
// first is found.
Window* Window::GetDlgItem(int id) const {
  for (Window* child : children_) {
    if (child->id_ == id) return child;
  }
  return nullptr;
}

// Follows parent_ and not owner_, so a popup, which CreateControl gives only an owner, is its own
// top level.
Window* Window::GetTopLevel() {
  Window* w = this;
  while (w->parent_) w = w->parent_;
  return w;
}

// A window counts as its own descendant; a null ancestor gives false, as the loop ends before
// comparing null.
bool Window::IsDescendantOf(const Window* ancestor) const {
  for (const Window* w = this; w; w = w->parent_) {
    if (w == ancestor) return true;
  }
  return false;
}

void Window::AttachChild(Window* child) {
  // Leaves the old parent's list first, so that a child is listed by one parent at a time. Only
  // the framework's tree changes; the widget keeps its toolkit parent.
  if (child->parent_) child->parent_->DetachChild(child);
  child->parent_ = this;
  children_.push_back(child);
}

void Window::DetachChild(Window* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
  child->parent_ = nullptr;
}

void Window::DetachFromTree() {
  owner_ = nullptr;
  if (parent_) parent_->DetachChild(this);
  // Children are let go, not destroyed: their owners still hold them, now without a parent.
  for (Window* child : children_) child->parent_ = nullptr;
  children_.clear();
}

void Window::ModifyStyle(uint32_t remove, uint32_t add) {
  // Removal comes before adding, so a bit named in both ends up set: style 6, remove 3, add 1
  // gives 5.
  style_ = (style_ & ~remove) | add;
  if (IsCreated()) Invalidate();
}

// Makes the widget in one of three places: a popup under the parent's top-level widget, a child in
// the parent's client area, or, without a parent, on its own, with no geometry, font or visibility
// set here. False when a widget exists already or CreateNative makes none; id, style and text have
// been taken over by then in the second case.
bool Window::CreateControl(const ControlTemplate& t, Window* parent) {
  if (IsCreated()) return false;
  id_ = t.id;
  style_ = t.style;
  impl_->text = t.text;
  const bool popup = parent && (t.style & CS_POPUPWINDOW);
  QWidget* parentWidget = popup ? detail::WidgetOf(parent->GetTopLevel()) : parent ? detail::ClientWidgetOf(parent) : nullptr;
  detail::Native* native = nullptr;
  {
    const detail::AccessibleMaking making(this);
    native = CreateNative(detail::AsNative(parentWidget), t);
  }
  if (!native) return false;
  QWidget* widget = detail::AsWidget(native);
  if (popup) {
    // A top-level window of its own, owned by the parent's top-level window.
    owner_ = parent;
    // Changing the flags hides a widget in this toolkit; the setVisible further down decides
    // whether it shows.
    widget->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  } else if (parent) {
    parent->AttachChild(this);
  }
  impl_->widget = widget;
  // CreateNative may have named an inner widget as the client area; otherwise the widget is its
  // own.
  if (!impl_->client) impl_->client = widget;
  // PostMessage refuses messages until this point.
  impl_->mailbox->window.store(this);
  detail::WindowImpl* impl = impl_.get();
  // A parent widget deletes its children by itself, so this is how the window hears of it. The
  // connection hangs on the context, and ReleaseWidget(true) cuts it before deleting the widget.
  QObject::connect(widget, &QObject::destroyed, impl->Context(), [this, impl] {
    impl->widget = nullptr;  // destroyed with its parent: forget it, and leave the tree
    impl->ReleaseWidget(false);
    DetachFromTree();
  });
  if (parent) {
    widget->setGeometry(detail::ToQt(t.units));
    // Made with its parent's font, which is mostly its dialog's: set only when it differs, since
    // every change of font costs some controls a rebuild of their insides.
    if (const QFont font = detail::ToQt(GetFont()); widget->font() != font) widget->setFont(font);
    widget->setVisible(!(t.style & CS_HIDDEN));
  }
  if (t.style & CS_DISABLED) widget->setEnabled(false);
  detail::ClaimAccessible(*this);
  detail::AccessibleWidgetMade(this);
  // Comes last, so an override finds the widget placed, with its font, and the window in the tree.
  OnCreated();
  return true;
}

void Window::SetWindowText(const std::string& text) {
  // The text it shows already: nothing to show anew, nothing to repaint.
  if (impl_->widget && text == impl_->text) return;
  impl_->text = text;
  // Called after the text is stored, so GetWindowText inside an override gives the new one.
  // Without a widget it runs even when the text is the same.
  OnTextChanged();
  if (impl_->widget) impl_->widget->update();
  detail::AccessibleTextChanged(this);
}

std::string Window::GetWindowText() const { return impl_->text; }

void Window::SetFont(const Font& font, bool redraw) {
  // Kept even without a widget; a window created later with a parent gets it in CreateControl.
  impl_->font = font;
  if (!impl_->widget) return;
  // A change of font makes some controls (drop-down lists above all) build their insides anew:
  // none when the font is the one they show already.
  const QFont wanted = detail::ToQt(font);
  if (impl_->widget->font() == wanted) return;
  impl_->widget->setFont(wanted);
  if (redraw) impl_->widget->update();
}

// The nearest font set on the way up the tree wins. The walk ends at a window without a parent, so
// a popup does not take its owner's font.
Font Window::GetFont() const {
  for (const Window* w = this; w; w = w->parent_) {
    if (w->impl_->font) return *w->impl_->font;
  }
  return Font::FromPointSize("Arial", 10);
}

// A child's rectangle is in its parent widget's coordinates, a top-level window's on the screen.
// For the latter the toolkit's x and y include the window frame, while width and height do not.
Rect Window::GetWindowRect() const {
  if (!impl_->widget) return {};
  if (impl_->widget->isWindow()) {
    return Rect::FromXYWH(impl_->widget->x(), impl_->widget->y(), impl_->widget->width(), impl_->widget->height());
  }
  return detail::FromQt(impl_->widget->geometry());
}

Rect Window::GetClientRect() const {
  if (!impl_->client) return {};
  return Rect::FromXYWH(0, 0, impl_->client->width(), impl_->client->height());
}

void Window::MoveWindow(const Rect& rect, bool repaint) {
  if (!impl_->widget) return;
  // Equal minimum and maximum mean a fixed size, which would hold setGeometry below to the old
  // one, so the limits move first.
  if (impl_->widget->isWindow() && impl_->widget->minimumSize() == impl_->widget->maximumSize()) {
    impl_->widget->setFixedSize(rect.Width(), rect.Height());  // a dialog keeps a fixed size, this one
  }
  const QRect place = detail::ToQt(rect);
  // Where it is already: nothing moves, nothing to repaint.
  if (impl_->widget->geometry() == place) return;
  impl_->widget->setGeometry(place);
  if (repaint) impl_->widget->update();
}

Point Window::ClientToScreen(Point p) const {
  if (!impl_->client) return p;
  return detail::FromQt(impl_->client->mapToGlobal(detail::ToQt(p)));
}

Point Window::ScreenToClient(Point p) const {
  if (!impl_->client) return p;
  return detail::FromQt(impl_->client->mapFromGlobal(detail::ToQt(p)));
}

bool Window::ShowWindow(bool show) {
  if (!impl_->widget) return false;
  const bool was = !impl_->widget->isHidden();
  impl_->widget->setVisible(show);
  return was;
}

void Window::ShowAgain() {
  if (!impl_->widget) return;
  impl_->showingAgain = true;
  impl_->widget->setVisible(true);
  impl_->showingAgain = false;
}

// Asks for this window's own state only: a control in a hidden dialog still counts as visible.
// IsShownInTree also needs its ancestors shown.
bool Window::IsWindowVisible() const { return impl_->widget && !impl_->widget->isHidden(); }

bool Window::IsShownInTree() const { return impl_->widget && impl_->widget->isVisible(); }

// Returns whether the window was disabled before, not whether the call worked; false also when
// there is no widget.
bool Window::EnableWindow(bool enable) {
  if (!impl_->widget) return false;
  const bool wasDisabled = !IsWindowEnabled();
  impl_->widget->setEnabled(enable);
  return wasDisabled;
}

bool Window::IsWindowEnabled() const {
  // The toolkit sets this attribute only on a widget disabled itself, so a control in a disabled
  // dialog still reads as enabled.
  return impl_->widget && !impl_->widget->testAttribute(Qt::WA_ForceDisabled);
}

void Window::SetRedraw(bool redraw) {
  if (impl_->widget) impl_->widget->setUpdatesEnabled(redraw);
}

void Window::Invalidate(bool) {
  if (!impl_->widget) return;
  impl_->widget->update();
  // A scroll area's contents paint on its viewport, which the toolkit leaves out of the frame's update.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(impl_->widget)) area->viewport()->update();
}

void Window::InvalidateRect(const Rect& rect, bool) {
  if (!impl_->widget) return;
  const Point o = impl_->clientOffset;
  // From client to widget coordinates: with a client offset of (2, 20), a corner at (5, 5) becomes
  // (7, 25). For a scroll area whose viewport sits at (2, 20), the line below takes it back to (5,
  // 5).
  const QRect r = detail::ToQt(rect.Offset(o.x, o.y));
  impl_->widget->update(r);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(impl_->widget)) {
    area->viewport()->update(r.translated(-area->viewport()->pos()));
  }
}

void Window::UpdateWindow() {
  // Paints before returning, where Invalidate only asks for a paint later from the event loop.
  if (impl_->widget && impl_->widget->isVisible()) impl_->widget->repaint();
}

void Window::SetFocus() {
  if (impl_->widget) impl_->widget->setFocus(Qt::OtherFocusReason);
}

void Window::TakeFocus() {
  QWidget* widget = impl_->widget;
  if (!widget) return;
  // Asked even of the active window: an activation of another window may still be on its way
  // (a list opened and closed by two quick keys), and the last request wins.
  QWidget* top = widget->window();
  if (top->isVisible()) top->activateWindow();
  widget->setFocus(Qt::OtherFocusReason);
}

bool Window::HasFocus() const {
  QWidget* focus = QApplication::focusWidget();
  return focus && detail::WindowOfWidget(focus) == this;
}

void Window::SetFocusLastChoice(bool last) { impl_->focusLastChoice = last; }

Window* Window::GetFocus() { return detail::WindowOfWidget(QApplication::focusWidget()); }

void Window::BringToTop() {
  if (impl_->widget) impl_->widget->raise();
}

void Window::DestroyWindow() {
  if (!impl_->widget) return;
  // Runs while widget, parent and children are still in place. Without a widget the function has
  // returned already, so a second call does not repeat it.
  OnDestroy();
  // Child widgets die with this one, and each child's destroyed connection then takes it out of
  // children_.
  impl_->ReleaseWidget(true);
  DetachFromTree();
}

intptr_t Window::SendMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  switch (msg) {
    case WM_COMMAND:
      // The id and the code are unpacked from wParam; lParam, where NotifyParent puts the sender,
      // is not passed on.
      return OnCommand(CommandId(wParam), CommandCode(wParam)) ? 1 : 0;
    case WM_TIMER:
      OnTimer(static_cast<unsigned>(wParam));
      return 0;
    default:
      return OnMessage(msg, wParam, lParam);
  }
}

// True means queued, not handled: the window may go before the message is delivered, which then
// drops it. The window itself must exist during the call, as its mailbox is read here.
bool Window::PostMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  QCoreApplication* app = QCoreApplication::instance();
  std::shared_ptr<detail::Mailbox> mailbox = impl_->mailbox;
  if (!app || !mailbox->window.load()) return false;
  detail::PostToUiThread(std::move(mailbox), msg, wParam, lParam);
  return true;
}

void Window::NotifyParent(int notifyCode) {
  // The control's own class sees the notification first; when it answers true, the parent never
  // hears of it.
  if (OnReflectedCommand(notifyCode)) return;
  if (parent_) parent_->SendMessage(WM_COMMAND, MakeCommand(id_, notifyCode), reinterpret_cast<intptr_t>(this));
}

bool Window::SetTimer(unsigned id, unsigned ms) {
  QTimer* timer = ArmTimer(id, ms, false);
  // Under ScopedManualTimers the timer counts as armed but does not run, and FireTimer makes its
  // ticks. An interval of 0 runs as 1 ms, though TimerInterval still reports 0.
  if (g_manualTimers == 0) timer->start(static_cast<int>(std::max(1u, ms)));
  return true;
}

bool Window::SetOneShot(unsigned id) {
  // Started even under ScopedManualTimers; an interval of 0 fires once the event loop next gets to
  // it.
  ArmTimer(id, 0, true)->start(0);
  return true;
}

// Arming an id again reuses its timer, so the tick is connected once; the timer is stopped and
// left for the caller to start.
QTimer* Window::ArmTimer(unsigned id, unsigned ms, bool singleShot) {
  auto& slot = impl_->timers[id];
  if (!slot.second) {
    QTimer* timer = new QTimer(impl_->Context());
    slot.second = timer;
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer] {
      // Forgotten before the handler runs, so that OnTimer can arm the same id again without this
      // kill undoing it.
      if (timer->isSingleShot()) KillTimer(id);
      OnTimer(id);
    });
  }
  slot.first = ms;
  slot.second->stop();
  slot.second->setSingleShot(singleShot);
  ++impl_->timerArmings[id];
  return slot.second;
}

ScopedManualTimers::ScopedManualTimers() { ++g_manualTimers; }
ScopedManualTimers::~ScopedManualTimers() { --g_manualTimers; }
// Sets the count aside and puts it back at the end, so real timers work even inside nested
// ScopedManualTimers. Only SetTimer looks at the count: a timer already armed stays as it was.
ScopedRealTimers::ScopedRealTimers() : manual_(std::exchange(g_manualTimers, 0)) {}
ScopedRealTimers::~ScopedRealTimers() { g_manualTimers = manual_; }

bool Window::KillTimer(unsigned id) {
  auto it = impl_->timers.find(id);
  if (it == impl_->timers.end()) return false;
  QTimer* timer = it->second.second;
  // Out of the map at once, so the same id set again gets a new timer and not the one about to be
  // deleted.
  impl_->timers.erase(it);
  timer->stop();
  timer->deleteLater();  // it may be the one whose tick is running now
  return true;
}

bool Window::IsTimerArmed(unsigned id) const { return impl_->timers.count(id) != 0; }

unsigned Window::TimerInterval(unsigned id) const {
  auto it = impl_->timers.find(id);
  return it == impl_->timers.end() ? 0 : it->second.first;
}

bool Window::FireTimer(unsigned id) {
  if (!IsTimerArmed(id)) return false;
  // The same order as a real tick: a one-shot timer is gone before its handler runs.
  if (impl_->timers[id].second->isSingleShot()) KillTimer(id);
  OnTimer(id);
  return true;
}

unsigned Window::TimerArmings(unsigned id) const {
  // Counts since the window was made; KillTimer and ReleaseWidget leave the count alone.
  auto it = impl_->timerArmings.find(id);
  return it == impl_->timerArmings.end() ? 0 : it->second;
}

std::vector<unsigned> Window::ArmedTimers() const {
  std::vector<unsigned> ids;
  for (const auto& [id, slot] : impl_->timers) ids.push_back(id);
  return ids;
}

void Window::Paint(DeviceContext& dc) {
  // Whatever OnPaint changes in the context, the font included, is undone for the next user of it.
  const int saved = dc.SaveDC();
  dc.SelectFont(GetFont());
  OnPaint(dc);
  dc.RestoreDC(saved);
}

Brush Window::QueryColours(DeviceContext& dc, CtlColor kind) {
  dc.SetTextColor(colours::kBlack);
  dc.SetBkColor(colours::kButtonFace);
  dc.SetBkMode(BkMode::Opaque);
  // The parent decides its controls' colours; a dialog, or a window without a parent, is asked
  // itself.
  Window* asker = (kind == CtlColor::Dialog || !parent_) ? this : parent_;
  Brush brush = asker->OnCtlColor(dc, *this, kind);
  // An empty brush means no answer, and the control's defaults then replace the background colour
  // set so far.
  if (brush.IsNone()) brush = DefaultColours(dc, kind);
  return brush;
}

bool Window::OnCommand(int, int) { return false; }
bool Window::OnReflectedCommand(int) { return false; }
intptr_t Window::OnMessage(unsigned, uintptr_t, intptr_t) { return 0; }
void Window::OnTimer(unsigned) {}
bool Window::OnInput(const Msg&) { return false; }
bool Window::PreTranslateMessage(const Msg&) { return false; }

Brush Window::OnCtlColor(DeviceContext& dc, Window& control, CtlColor kind) {
  // Reached on the parent, but answers with the control's own defaults, so an override in the
  // control's class still counts.
  return control.DefaultColours(dc, kind);
}

void Window::OnDrawItem(int id, const DrawItemStruct& item) {
  // The item's own control comes first; the id is looked up only when it names none.
  Window* control = item.control ? item.control : GetDlgItem(id);
  if (control) control->DrawItem(item);
}

void Window::DrawItem(const DrawItemStruct&) {}
void Window::OnPaint(DeviceContext& dc) { DefaultPaint(dc); }
bool Window::OnSetCursor(Window&) { return false; }
bool Window::OnContextMenu(Window&, Point) { return false; }
void Window::OnEnable(bool) {}
void Window::OnShowWindow(bool) {}
void Window::OnSize(Size) {}
void Window::OnDestroy() {}
void Window::OnTextChanged() {}

void Window::DefaultProcessing() { detail::RunDefaultForCurrentInput(this); }

CursorShape Window::QueryCursor() {
  std::vector<Window*> chain;
  for (Window* w = this; w; w = w->parent_) chain.push_back(w);
  // Asks from the outermost window inwards, so a dialog can decide before its control. The choice
  // is reset each time, so a shape set by a handler that then returns false is not carried on.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    g_cursorChoice = CursorShape::Default;
    if ((*it)->OnSetCursor(*this)) return g_cursorChoice;
  }
  return CursorShape::Default;
}

void Window::DefaultPaint(DeviceContext& dc) {
  auto* qt = dynamic_cast<detail::QtDeviceContext*>(&dc);
  // Only the toolkit's own context can run a widget's native painting; on any other nothing is
  // drawn.
  if (!qt || !impl_->widget) return;
  // A native control paints itself in the colours its dialog's colour handler gives.
  RecordingDeviceContext answer;
  // Asked on a recording context, so the handler's colours can be read back without touching the
  // real one.
  const Brush brush = QueryColours(answer, ColourKind());
  QPalette palette = impl_->widget->palette();
  const QColor text = detail::ToQt(answer.GetTextColor());
  // The disabled group is left out, so a disabled control keeps the toolkit's own text colour.
  for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) palette.setColor(QPalette::Active, role, text), palette.setColor(QPalette::Inactive, role, text);
  if (brush.GetKind() == Brush::Kind::Solid) {
    const QColor fill = detail::ToQt(brush.GetColour());
    for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button}) palette.setColor(role, fill);
  }
  // Setting a palette asks for another paint, so doing it on each paint could keep the control
  // repainting without end.
  if (palette != impl_->widget->palette()) impl_->widget->setPalette(palette);
  qt->PaintDefault();
}

Brush Window::DefaultColours(DeviceContext& dc, CtlColor kind) {
  if (kind == CtlColor::Edit || kind == CtlColor::ListBox) {
    dc.SetBkColor(colours::kWindow);
    dc.SetTextColor(colours::kWindowText);
    return Brush::Solid(colours::kWindow);
  }
  // The text colour is left as the caller set it, black when coming from QueryColours.
  dc.SetBkColor(colours::kButtonFace);
  return Brush::Solid(colours::kButtonFace);
}

// Goes by the window's own state: the controls of a disabled dialog are not transparent for that
// reason alone.
bool Window::IsMouseTransparent() const { return IsCreated() && !IsWindowEnabled(); }
bool Window::WantsKey(unsigned) const { return false; }

void SetCursor(CursorShape shape) { g_cursorChoice = shape; }

bool IsKeyDown(unsigned vk) {
  // Asks for the keyboard's state at this moment, while mouseButtons below gives the state as of
  // the last mouse event received. Keys not listed read as up.
  const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
  switch (vk) {
    case VK_LBUTTON: return QGuiApplication::mouseButtons() & Qt::LeftButton;
    case VK_SHIFT: return mods & Qt::ShiftModifier;
    case VK_CONTROL: return mods & Qt::ControlModifier;
    case VK_MENU: return mods & Qt::AltModifier;
    default: return false;
  }
}

}  // namespace fw
