#include "framework/Bitmap.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <atomic>
#include <list>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "framework/DeviceContext.h"
#include "framework/Window.h"
#include "framework/painting/BitmapAccess.h"
#include "framework/painting/BuiltInPictures.h"
#include "framework/painting/PngDecoder.h"
#include "framework/painting/SharedRowPicture.h"
#include "framework/toolkit/Convert.h"
#include "framework/toolkit/Host.h"
#include "framework/toolkit/WindowImpl.h"

namespace fw {

namespace {
std::atomic<int> g_resourceDecodes{0};
std::atomic<int> g_builtInsMadeWhole{0};

QString ResourcePath(int id) { return QStringLiteral(":/bitmaps/%1.png").arg(id); }
QString FineResourcePath(int id) { return QStringLiteral(":/bitmaps/%1@2x.png").arg(id); }

// Our pictures are PNGs, decoded straight into the pixel format windows are drawn in. Null when
// there is no such picture.
QImage DecodePng(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return detail::DecodePng(file.readAll());
}

// From the header alone. A PNG reader: one left to guess the format would load every image plugin
// of the toolkit to ask each one.
QSize PngSize(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QImageReader reader(&file, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.size();
}

// The format the screen keeps its pixels in, as the windows' backing stores do: a picture in it is
// copied onto them as it is, with nothing converted while painting. A format of fewer than 8 bits a
// colour would change the picture itself, so then plain 32-bit RGB.
QImage::Format SurfaceFormat() {
  static const QImage::Format format = [] {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return QImage::Format_RGB32;
    const QImage::Format screen = QPixmap(1, 1).toImage().format();
    const QPixelFormat pixel = QImage::toPixelFormat(screen);
    const bool full = pixel.colorModel() == QPixelFormat::RGB && pixel.redSize() == 8 && pixel.greenSize() == 8 &&
                      pixel.blueSize() == 8;
    return full ? screen : QImage::Format_RGB32;
  }();
  return format;
}

// In place: a second copy of a large picture would only raise the peak.
void ToSurfaceFormat(QImage& image) { image.convertTo(SurfaceFormat()); }

// What is made from a picture once and then shared by every copy of it, so that neither a window
// showing it nor a repaint makes it again: the copy at twice the size (of a resource picture), the
// copies with a colour made transparent, and a built-in picture made whole.
class DerivedCopies {
 public:
  DerivedCopies() = default;  // no copy at twice the size
  DerivedCopies(int id, QSize plainSize, const detail::SharedRowPicture* builtIn = nullptr)
      : id_(id), plainSize_(plainSize), builtIn_(builtIn) {}

  // Whether there is a copy at twice the size: a resource "<id>@2x.png" of exactly that size. Its
  // header tells, so asking decodes nothing.
  bool HasFine() {
    std::lock_guard lock(mutex_);
    if (fineDecoded_) return !fine_.isNull();
    if (id_ == 0) return false;
    if (!fineChecked_) {
      fineChecked_ = true;
      fineFits_ = Fits(PngSize(FineResourcePath(id_)));
    }
    return fineFits_;
  }

  // Decoded by the first call; empty when there is none (or one of another size).
  const QImage& Fine() {
    std::lock_guard lock(mutex_);
    if (!fineDecoded_ && id_ != 0) {
      fineDecoded_ = true;
      QImage fine = DecodePng(FineResourcePath(id_));
      if (!fine.isNull()) ++g_resourceDecodes;
      if (Fits(fine.size())) {
        ToSurfaceFormat(fine);
        fine_ = std::move(fine);
      }
    }
    return fine_;
  }

  bool FineDecoded() {
    std::lock_guard lock(mutex_);
    return fineDecoded_;
  }

  // The built-in picture with every row in place, made by the first call: only what reads its
  // pixels some other way than drawing them needs that.
  const QImage& Whole() {
    std::lock_guard lock(mutex_);
    if (whole_.isNull() && builtIn_) {
      whole_ = builtIn_->Whole();
      ++g_builtInsMadeWhole;
    }
    return whole_;
  }

  // `source` (this picture or its copy at twice the size) with every pixel of colour `key` made
  // transparent, premultiplied as the toolkit blends it onto a window without converting it.
  const QImage& WithoutKey(const QImage& source, Colour key) {
    std::lock_guard lock(mutex_);
    const QRgb rgb = qRgb(key.r, key.g, key.b);
    for (const Keyed& k : keyed_) {
      if (k.source == source.cacheKey() && k.key == rgb) return k.image;
    }
    // A picture changed since leaves a copy of the same size and key behind: it is replaced.
    std::erase_if(keyed_, [&](const Keyed& k) { return k.key == rgb && k.image.size() == source.size(); });
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        if ((line[x] & 0x00FFFFFF) == (rgb & 0x00FFFFFF)) line[x] = 0;
      }
    }
    keyed_.push_back({source.cacheKey(), rgb, std::move(image)});
    return keyed_.back().image;
  }

 private:
  bool Fits(QSize fine) const { return fine == plainSize_ * 2; }

  struct Keyed {
    qint64 source;
    QRgb key;
    QImage image;
  };
  std::mutex mutex_;
  const int id_ = 0;
  const QSize plainSize_;
  const detail::SharedRowPicture* const builtIn_ = nullptr;
  QImage whole_;
  bool fineChecked_ = false;
  bool fineFits_ = false;
  bool fineDecoded_ = false;
  QImage fine_;
  std::list<Keyed> keyed_;  // a list: a reference handed out stays valid as others are added
};

}  // namespace

struct Bitmap::Impl {
  // The pixels, unless the picture is the one built into the program as `builtIn`.
  QImage image;
  const detail::SharedRowPicture* builtIn = nullptr;
  std::shared_ptr<DerivedCopies> derived = std::make_shared<DerivedCopies>();
  int resourceId = 0;
  bool placeholder = false;

  QSize Size() const { return builtIn ? builtIn->Size() : image.size(); }
};

namespace {

// Every resource picture decoded so far, for the rest of the process: a later Load hands out a copy
// that shares its pixels, its copy at twice the size and its keyed copies, so only the first use of
// a picture decodes it. Nothing is decoded ahead of its first Load. The window's thread only.
std::unordered_map<int, Bitmap>& KeptPictures() {
  static std::unordered_map<int, Bitmap> kept;
  return kept;
}

// The picture's own pixels, to be changed: a built-in picture's copied out of the program's, and
// the copies made of it at twice the size or with a colour key dropped, as they no longer show it.
QImage& PixelsToChange(Bitmap& bitmap) {
  Bitmap::Impl& impl = *bitmap.impl();
  if (impl.builtIn) impl.image = detail::ImageOf(bitmap);
  impl.builtIn = nullptr;
  impl.derived = std::make_shared<DerivedCopies>();
  return impl.image;
}

}  // namespace

Bitmap::Bitmap() = default;
Bitmap::Bitmap(const Bitmap& o) : impl_(o.impl_ ? std::make_unique<Impl>(*o.impl_) : nullptr) {}
Bitmap& Bitmap::operator=(const Bitmap& o) {
  if (this != &o) impl_ = o.impl_ ? std::make_unique<Impl>(*o.impl_) : nullptr;
  return *this;
}
Bitmap::Bitmap(Bitmap&&) noexcept = default;
Bitmap& Bitmap::operator=(Bitmap&&) noexcept = default;
Bitmap::~Bitmap() = default;

Bitmap Bitmap::Load(int id, Size placeholder) {
  std::unordered_map<int, Bitmap>& kept = KeptPictures();
  if (const auto found = kept.find(id); found != kept.end()) return found->second;
  Bitmap b;
  b.impl_ = std::make_unique<Impl>();
  b.impl_->resourceId = id;
  const detail::SharedRowPicture* builtIn = detail::BuiltInPicture(id);
  // Its kept rows go onto the screen as they are, or it is made whole in the screen's format.
  if (builtIn && detail::SharedRowPicture::TakenAsItIs(SurfaceFormat())) {
    b.impl_->builtIn = builtIn;
    b.impl_->derived = std::make_shared<DerivedCopies>(id, builtIn->Size(), builtIn);
    kept.emplace(id, b);
    return b;
  }
  QImage image = builtIn ? builtIn->Whole() : DecodePng(ResourcePath(id));
  if (image.isNull()) {
    const QSize size(placeholder.cx > 0 ? placeholder.cx : 1, placeholder.cy > 0 ? placeholder.cy : 1);
    image = QImage(size, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    b.impl_->placeholder = true;
    b.impl_->image = std::move(image);
    return b;
  }
  if (!builtIn) ++g_resourceDecodes;
  b.impl_->derived = std::make_shared<DerivedCopies>(id, image.size());
  ToSurfaceFormat(image);
  b.impl_->image = std::move(image);
  kept.emplace(id, b);
  return b;
}

bool Bitmap::Exists(int id) { return QFile::exists(ResourcePath(id)); }

int Bitmap::ResourceDecodes() { return g_resourceDecodes.load(); }

int Bitmap::BuiltInPicturesMadeWhole() { return g_builtInsMadeWhole.load(); }

Bitmap Bitmap::Create(Size size, Colour fill) {
  Bitmap b;
  b.impl_ = std::make_unique<Impl>();
  b.impl_->image = QImage(std::max(1, size.cx), std::max(1, size.cy), QImage::Format_RGB32);
  b.impl_->image.fill(detail::ToQt(fill));
  return b;
}

Bitmap Bitmap::FromFile(const std::string& path) {
  QImage image(detail::ToQt(path));
  if (image.isNull()) return {};
  return detail::BitmapFromImage(image.convertToFormat(QImage::Format_RGB32));
}

Bitmap Bitmap::FromWindow(const Window& window, const Rect& region) {
  QWidget* widget = detail::WidgetOf(&window);
  if (!widget || region.IsRectEmpty()) return {};
  const Point offset = window.Impl().clientOffset;
  return detail::BitmapFromImage(
      widget->grab(detail::ToQt(region.Offset(offset.x, offset.y))).toImage().convertToFormat(QImage::Format_RGB32));
}

Bitmap Bitmap::FromWindowWithPopups(const Window& window) {
  QWidget* widget = detail::WidgetOf(&window);
  if (!widget) return {};
  QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
  QPainter painter(&image);
  for (QWidget* popup : widget->window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (popup->isWindow() && popup->isVisible()) painter.drawPixmap(popup->geometry().topLeft() - origin, popup->grab());
  }
  painter.end();
  return detail::BitmapFromImage(image);
}

Bitmap Bitmap::FromBackground(const Window& window) {
  QWidget* widget = detail::WidgetOf(&window);
  if (!widget) return {};
  auto& impl = window.Impl();
  // While the window paints, what lies under it is already on the device it paints on.
  if (impl.painting) {
    Bitmap under = impl.painting->CopyRegion(window.GetClientRect());
    if (!under.IsNull()) return under;
  }
  QWidget* top = widget->window();
  const QRect area(widget->mapTo(top, QPoint(0, 0)), widget->size());
  QImage image(area.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  // The window itself paints nothing while its background is taken.
  const bool before = impl.suppressPaint;
  impl.suppressPaint = true;
  {
    QPainter painter(&image);
    top->render(&painter, QPoint(0, 0), QRegion(area), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
  impl.suppressPaint = before;
  return detail::BitmapFromImage(image);
}

bool Bitmap::IsNull() const { return !impl_ || impl_->Size().isEmpty(); }
bool Bitmap::HasFineImage() const { return impl_ && impl_->derived->HasFine(); }
bool Bitmap::FineImageDecoded() const { return impl_ && impl_->derived->FineDecoded(); }
Bitmap Bitmap::FineImage() const {
  const QImage* fine = detail::FineImageOf(*this);
  return fine ? detail::BitmapFromImage(*fine) : Bitmap();
}
bool Bitmap::IsPlaceholder() const { return impl_ && impl_->placeholder; }
int Bitmap::ResourceId() const { return impl_ ? impl_->resourceId : 0; }
int Bitmap::Width() const { return impl_ ? impl_->Size().width() : 0; }
int Bitmap::Height() const { return impl_ ? impl_->Size().height() : 0; }

Colour Bitmap::GetPixel(int x, int y) const {
  const QImage& image = detail::ImageOf(*this);
  if (!image.valid(x, y)) return colours::kBlack;
  return detail::FromQt(QColor(image.pixel(x, y)));
}

void Bitmap::SetPixel(int x, int y, Colour c) {
  if (!impl_ || !QRect(QPoint(0, 0), impl_->Size()).contains(x, y)) return;
  PixelsToChange(*this).setPixel(x, y, qRgb(c.r, c.g, c.b));
}

void Bitmap::Paste(const Bitmap& from, Point at) {
  if (!impl_ || from.IsNull()) return;
  const QImage& source = detail::ImageOf(from);
  QPainter painter(&PixelsToChange(*this));
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QPoint(at.x, at.y), source);
}

Bitmap Bitmap::Copy(const Rect& region) const {
  if (IsNull()) return {};
  const QImage& image = detail::ImageOf(*this);
  const QRect clipped = detail::ToQt(region).intersected(image.rect());
  if (clipped.isEmpty()) return {};
  return detail::BitmapFromImage(image.copy(clipped));
}

bool Bitmap::SavePng(const std::string& path) const {
  return !IsNull() && detail::ImageOf(*this).save(detail::ToQt(path), "PNG");
}

namespace detail {

const QImage& ImageOf(const Bitmap& bitmap) {
  static const QImage empty;
  const Bitmap::Impl* impl = bitmap.impl();
  if (!impl) return empty;
  return impl->builtIn ? impl->derived->Whole() : impl->image;
}

const SharedRowPicture* BuiltInPictureOf(const Bitmap& bitmap) {
  return bitmap.impl() ? bitmap.impl()->builtIn : nullptr;
}

bool SamePixels(const Bitmap& a, const Bitmap& b) {
  if (BuiltInPictureOf(a) || BuiltInPictureOf(b)) return BuiltInPictureOf(a) == BuiltInPictureOf(b);
  return a.IsNull() == b.IsNull() && ImageOf(a).cacheKey() == ImageOf(b).cacheKey();
}

const QImage* FineImageOf(const Bitmap& bitmap) {
  if (!bitmap.impl()) return nullptr;
  const QImage& fine = bitmap.impl()->derived->Fine();
  return fine.isNull() ? nullptr : &fine;
}

const QImage& WithoutKey(const Bitmap& bitmap, const QImage& image, Colour key) {
  return bitmap.impl()->derived->WithoutKey(image, key);
}

void ForgetKeptPictures() { KeptPictures().clear(); }

Bitmap BitmapFromImage(const QImage& image) {
  Bitmap b = Bitmap::Create({1, 1}, colours::kBlack);
  b.impl()->image = image;
  return b;
}

}  // namespace detail
}  // namespace fw
