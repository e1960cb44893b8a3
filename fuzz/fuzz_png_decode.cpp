// The PNG decoder on damaged pictures: whatever the bytes, it fails cleanly or gives a picture in
// the pixel format windows are drawn in, and never reads past the bytes it was given.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/painting/PngDecoder.h"

namespace {

std::string Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

}  // namespace

std::vector<std::string> CorvaleFuzzSeeds() {
  // Each kind of picture the decoder reads its own way, a few rows each so that a cut falls
  // between rows as well as inside the header.
  QImage colour(5, 4, QImage::Format_RGB32);
  for (int y = 0; y < colour.height(); ++y) {
    for (int x = 0; x < colour.width(); ++x) colour.setPixel(x, y, qRgb(40 * x, 60 * y, 7 * x * y));
  }
  QImage palette = colour.convertToFormat(QImage::Format_Indexed8);
  // Writers make no interlaced pictures: 3 x 3 with a palette, interlaced, made by hand.
  static const char kInterlaced[] =
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x03"
      "\x08\x03\x00\x00\x01\x16\xf1\x75\x1b\x00\x00\x00\x09\x50\x4c\x54\x45\xc8\x00\x00\x00\xa0\x00\x00"
      "\x00\xc8\x65\xe4\x9d\x84\x00\x00\x00\x13\x49\x44\x41\x54\x78\xda\x63\x60\x60\x60\x02\x21\x46\x20"
      "\x64\x60\x64\x02\x00\x00\x49\x00\x0a\xea\x76\xe6\x59\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60"
      "\x82";
  return {Png(colour),
          Png(colour.convertToFormat(QImage::Format_ARGB32)),
          Png(palette),
          Png(colour.convertToFormat(QImage::Format_Mono)),
          Png(colour.convertToFormat(QImage::Format_Grayscale8)),
          Png(colour.convertToFormat(QImage::Format_Grayscale16)),
          Png(colour.convertToFormat(QImage::Format_RGBA64)),
          std::string(kInterlaced, sizeof kInterlaced - 1)};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly `size` bytes: a string's spare room past its end would hide a read there.
  const auto copy = std::make_unique<char[]>(size);
  if (size != 0) std::memcpy(copy.get(), data, size);
  const QImage image = fw::detail::DecodePng(QByteArray::fromRawData(copy.get(), static_cast<qsizetype>(size)));
  if (!image.isNull() && image.format() != QImage::Format_RGB32) __builtin_trap();
  return 0;
}
