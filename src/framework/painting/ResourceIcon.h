#pragma once
// A window icon made from a resource picture that is decoded only when the platform asks for the
// icon's pixels: the offscreen platform never does, X once, at the size the icon offers (the plain
// picture's). A larger size takes the picture drawn at twice the size where there is one.
#include <QIconEngine>

namespace fw::detail {

class ResourceIconEngine : public QIconEngine {
 public:
  explicit ResourceIconEngine(int bitmapId) : bitmapId_(bitmapId) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QIconEngine* clone() const override { return new ResourceIconEngine(bitmapId_); }

 private:
  const int bitmapId_;
};

}  // namespace fw::detail
