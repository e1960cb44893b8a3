/*
 * Serves an icon's pixels from a bitmap loaded by its id on each request; painting goes through
 * the same choice and scaling as a pixmap request.
 */
#include "framework/painting/ResourceIcon.h"

#include <QPainter>
#include <QPixmap>

#include "framework/Bitmap.h"
#include "framework/painting/BitmapAccess.h"

namespace fw::detail {

QPixmap ResourceIconEngine::pixmap(const QSize& size, QIcon::Mode, QIcon::State) {
  const Bitmap plain = Bitmap::Load(bitmapId_);
  const bool larger = size.width() > plain.Width() || size.height() > plain.Height();
  const QImage* fine = larger && plain.HasFineImage() ? FineImageOf(plain) : nullptr;
  const QImage& image = fine ? *fine : ImageOf(plain);
  // A null picture leaves here too, before any scaling. Below, the proportions are kept, so the
  // result can be smaller than asked: a square picture asked for at 32x20 comes back 20x20.
  if (image.size() == size || image.isNull()) return QPixmap::fromImage(image);
  return QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QList<QSize> ResourceIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
  const Bitmap plain = Bitmap::Load(bitmapId_);
  return {QSize(plain.Width(), plain.Height())};
}

void ResourceIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
  painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
}

}  // namespace fw::detail
