#pragma once
// Static text and static pictures. Text is drawn with the colours of the parent's colour handler;
// a picture shows a bitmap at its top-left corner or centred (CS_CENTERIMAGE), with an optional
// border. With CS_NOTIFY a click sends STN_CLICKED to the parent; without it, mouse input passes
// through to the parent. With CS_NOTIFY and CS_TABSTOP it is also a Tab stop that space or Enter
// clicks, with a focus mark while it has the focus and the keyboard cues show. A text that reports an
// outcome can be a Tab stop for screen-reader users alone (SetTabStopForReaders).
#include "framework/Bitmap.h"
#include "framework/Window.h"

namespace fw {

class Static : public Window {
 public:
  Static();
  ~Static() override;

  // The picture shown (the classic STM_SETIMAGE); returns the previous one.
  Bitmap SetBitmap(const Bitmap& bitmap);
  const Bitmap& GetBitmap() const { return bitmap_; }
  bool IsPicture() const { return picture_; }

  // Clicks it as the user would (only with CS_NOTIFY, enabled and visible).
  bool Click();
  bool WantsKey(unsigned vk) const override;

  // While a screen reader listens and it shows a text, it is a Tab stop too, with a focus mark, so
  // that what it reports (the outcome of a look-up or a duty) can be reached again by keys; for
  // anyone else it stays out of the Tab order.
  void SetTabStopForReaders(bool stop);
  // Follows whether a screen reader listens now (called as it may have changed: shown, a new text).
  void UpdateTabStopForReaders();

 protected:
  detail::Native* CreateNative(detail::Native* parent, const ControlTemplate& t) override;
  void DefaultPaint(DeviceContext& dc) override;
  CtlColor ColourKind() const override { return CtlColor::Static; }
  bool IsMouseTransparent() const override;
  void OnCreated() override;
  void OnTextChanged() override;

 private:
  bool TakesFocus() const;
  bool IsClickableStop() const;
  bool IsStopForReaders() const;
  void ApplyTabStopForReaders();
  Bitmap bitmap_;
  bool picture_ = false;
  bool stopForReaders_ = false;
};

}  // namespace fw
