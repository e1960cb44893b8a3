#include "framework/painting/PngDecoder.h"

#include <png.h>

#include <QByteArray>
#include <QSysInfo>
#include <array>
#include <cstring>

namespace fw::detail {

namespace {

struct Source {
  const png_byte* data;
  size_t size;
  size_t at;
};

void ReadSource(png_structp png, png_bytep out, size_t length) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (length > source->size - source->at) png_error(png, "truncated");
  std::memcpy(out, source->data + source->at, length);
  source->at += length;
}

// Errors end the read through the jump set in ReadRows; nothing is printed.
[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// Reads the picture into `out`. libpng leaves a failed read by a jump back here, so this frame holds
// nothing that needs destroying; `out` lives in the caller's.
bool ReadRows(png_structp png, png_infop info, QImage* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  // Each chunk's CRC already covers every compressed byte; the checksum of the inflated data would
  // only add a second pass over all of it.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int type = png_get_color_type(png, info);
  const bool indexed = type == PNG_COLOR_TYPE_PALETTE && png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
  // Every index outside the palette is black (the table's rest), so libpng need not check them.
  std::array<QRgb, 256> table;
  table.fill(qRgb(0, 0, 0));
  if (indexed) {
    png_colorp palette = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &palette, &count);
    for (int i = 0; i < count && i < 256; ++i) table[i] = qRgb(palette[i].red, palette[i].green, palette[i].blue);
    png_set_packing(png);
    png_set_check_for_invalid_index(png, 0);
  } else {
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    // 0xffRRGGBB in the machine's own byte order.
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
      png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
      png_set_bgr(png);
    } else {
      png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
  }
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != (indexed ? width : 4 * size_t{width})) return false;
  *out = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
  if (out->isNull()) return false;
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < out->height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(out->scanLine(y));
      if (!indexed) {
        png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
        continue;
      }
      // The indexes fill the row's last quarter and are looked up from its start: each pixel's
      // four bytes end before the next pixel's index.
      png_bytep indexes = reinterpret_cast<png_bytep>(row) + 3 * size_t{width};
      png_read_row(png, indexes, nullptr);
      for (png_uint_32 x = 0; x < width; ++x) row[x] = table[indexes[x]];
    }
  }
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

QImage DecodePng(const QByteArray& bytes) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return {};
  png_infop info = png_create_info_struct(png);
  Source source{reinterpret_cast<const png_byte*>(bytes.constData()), static_cast<size_t>(bytes.size()), 0};
  QImage image;
  const bool read = info && (png_set_read_fn(png, &source, ReadSource), ReadRows(png, info, &image));
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  return read ? image : QImage();
}

}  // namespace fw::detail
