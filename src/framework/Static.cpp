#include "framework/Static.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QImage>
#include <QWidget>

#include "framework/accessibility/RegistryListeners.h"
#include "framework/painting/BitmapAccess.h"
#include "framework/toolkit/Host.h"
#include "framework/toolkit/Usable.h"
#include "framework/toolkit/WindowImpl.h"

namespace fw {

namespace {

// Reports clicks when the static notifies; the input router hands it the presses no hook took. A
// text label to the toolkit only so that a native control it names reads as labelled by it (its
// buddy): it has no text of the label's, and the label's own handling of events (its text's layout,
// its geometry, its mnemonic) is passed by for a plain widget's.
class StaticWidget : public detail::Host<QLabel> {
 public:
  StaticWidget(Static* owner, QWidget* parent) : detail::Host<QLabel>(owner, parent), owner_(owner) {}

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::Show) owner_->UpdateTabStopForReaders();
    return QWidget::event(e);
  }
  void changeEvent(QEvent* e) override { QWidget::changeEvent(e); }
  void mousePressEvent(QMouseEvent* e) override {
    if ((owner_->GetStyle() & CS_NOTIFY) && e->button() == Qt::LeftButton) owner_->NotifyParent(STN_CLICKED);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if ((owner_->GetStyle() & CS_NOTIFY) && e->button() == Qt::LeftButton) owner_->NotifyParent(STN_DBLCLK);
  }
  void keyPressEvent(QKeyEvent* e) override {
    const bool press = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (press && !e->isAutoRepeat() && owner_->Click()) return;
    QWidget::keyPressEvent(e);
  }

 private:
  Static* owner_;
};

// A screen reader that starts or stops while texts are on show finds their Tab stops as it needs them.
void WatchReaders() {
  static const bool watching = [] {
    detail::WhenListeningMayChange([] {
      for (Window* window : detail::HostedWindows()) {
        if (auto* text = dynamic_cast<Static*>(window)) text->UpdateTabStopForReaders();
      }
    });
    return true;
  }();
  (void)watching;
}

unsigned TextFormat(uint32_t style) {
  unsigned format = DT_LEFT;
  if (style & CS_CENTER) format = DT_CENTER;
  if (style & CS_RIGHT) format = DT_RIGHT;
  if (style & CS_NOPREFIX) format |= DT_NOPREFIX;
  if (style & CS_CENTERIMAGE) {
    format |= DT_SINGLELINE | DT_VCENTER;
  } else if (style & CS_WORDWRAP_OFF) {
    format |= DT_SINGLELINE;
  } else {
    format |= DT_WORDBREAK;
  }
  return format;
}

}  // namespace

Static::Static() = default;
Static::~Static() = default;

detail::Native* Static::CreateNative(detail::Native* parent, const ControlTemplate& t) {
  picture_ = t.kind == ControlKind::Picture;
  if (picture_ && t.bitmapId) bitmap_ = Bitmap::Load(t.bitmapId);
  auto* widget = new StaticWidget(this, detail::AsWidget(parent));
  // Reached by Tab only: a click keeps the focus where it was, as it always did.
  if ((t.style & CS_NOTIFY) && (t.style & CS_TABSTOP)) widget->setFocusPolicy(Qt::TabFocus);
  if (t.style & CS_BORDER) {
    // The border lies outside the client area, where children (pages) go.
    auto* client = new QWidget(widget);
    client->setGeometry(1, 1, std::max(0, t.units.Width() - 2), std::max(0, t.units.Height() - 2));
    client->setMouseTracking(true);
    Impl().client = client;
    Impl().clientOffset = {1, 1};
  }
  return detail::AsNative(widget);
}

void Static::OnCreated() {
  if (picture_ && !bitmap_.IsNull()) SetBitmap(bitmap_);
}

Bitmap Static::SetBitmap(const Bitmap& bitmap) {
  Bitmap previous = bitmap_;
  // The picture it shows already (a copy of the same loaded picture) needs no repaint.
  const bool same = picture_ && detail::SamePixels(previous, bitmap);
  bitmap_ = bitmap;
  picture_ = true;
  // A picture that is not centred gives the control its own size, as the classic control does.
  if (IsCreated() && !(GetStyle() & CS_CENTERIMAGE) && !bitmap.IsNull()) {
    const Rect r = GetWindowRect();
    const Point o = Impl().clientOffset;
    MoveWindow(Rect::FromXYWH(r.left, r.top, bitmap.Width() + 2 * o.x, bitmap.Height() + 2 * o.y));
  }
  if (!same) Invalidate();
  return previous;
}

bool Static::Click() {
  if (!(GetStyle() & CS_NOTIFY) || !detail::IsUsable(*this)) return false;
  NotifyParent(STN_CLICKED);
  return true;
}

void Static::DefaultPaint(DeviceContext& dc) {
  const Brush brush = QueryColours(dc, CtlColor::Static);
  const Rect client = GetClientRect();
  if (GetStyle() & CS_BORDER) {
    const Point o = Impl().clientOffset;
    const Pen pen = dc.SelectPen(Pen::Solid(1, colours::kBlack));
    const Brush fill = dc.SelectBrush(Brush::Hollow());
    dc.Rectangle(client.Inflated(o.x, o.y));
    dc.SelectPen(pen);
    dc.SelectBrush(fill);
  }
  dc.FillRect(client, brush);
  if (picture_) {
    Point at{0, 0};
    if (GetStyle() & CS_CENTERIMAGE) {
      at = {(client.Width() - bitmap_.Width()) / 2, (client.Height() - bitmap_.Height()) / 2};
    }
    if (!bitmap_.IsNull()) dc.DrawBitmap(bitmap_, at);
  } else {
    if (!IsWindowEnabled()) dc.SetTextColor(colours::kGrayText);
    dc.DrawText(GetWindowText(), client, TextFormat(GetStyle()));
  }
  if (!TakesFocus() || !HasFocus() || !KeyboardCuesShown()) return;
  if (picture_) {
    // Dots on a picture's own edge are lost in the picture: on a white ring they show on any.
    const Pen pen = dc.SelectPen(Pen::Solid(1, colours::kWhite));
    const Brush fill = dc.SelectBrush(Brush::Hollow());
    dc.Rectangle(client.Inflated(-1, -1));
    dc.Rectangle(client);
    dc.SelectPen(pen);
    dc.SelectBrush(fill);
  }
  dc.DrawFocusRect(client);
}

bool Static::TakesFocus() const { return IsClickableStop() || IsStopForReaders(); }

bool Static::IsClickableStop() const { return (GetStyle() & CS_NOTIFY) && (GetStyle() & CS_TABSTOP); }

bool Static::IsStopForReaders() const {
  return stopForReaders_ && !picture_ && !GetWindowText().empty() && detail::Listening();
}

void Static::SetTabStopForReaders(bool stop) {
  const bool was = stopForReaders_;
  stopForReaders_ = stop;
  if (stop) WatchReaders();
  // Where the framework puts the focus (a page shown, a duty over) it goes to a control first.
  SetFocusLastChoice(stop);
  if (stop || was) ApplyTabStopForReaders();
}

void Static::UpdateTabStopForReaders() {
  if (stopForReaders_) ApplyTabStopForReaders();
}

void Static::ApplyTabStopForReaders() {
  QWidget* widget = detail::WidgetOf(this);
  if (widget && !IsClickableStop()) widget->setFocusPolicy(IsStopForReaders() ? Qt::TabFocus : Qt::NoFocus);
}

void Static::OnTextChanged() { UpdateTabStopForReaders(); }

bool Static::WantsKey(unsigned vk) const { return vk == VK_RETURN && IsClickableStop(); }

bool Static::IsMouseTransparent() const { return !(GetStyle() & CS_NOTIFY) || Window::IsMouseTransparent(); }

}  // namespace fw
