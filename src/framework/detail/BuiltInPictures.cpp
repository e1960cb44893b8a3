#include "framework/detail/BuiltInPictures.h"

#include <QImage>
#include <cstdint>
#include <cstring>

namespace fw::detail {

QImage BuiltInPicture(int id) {
  for (size_t i = 0; i < kBuiltInPixelsCount; ++i) {
    if (kBuiltInPixels[i].id == id) return PictureOverPixels(kBuiltInPixels[i].begin, kBuiltInPixels[i].end);
  }
  return {};
}

QImage PictureOverPixels(const unsigned char* begin, const unsigned char* end) {
  uint32_t size[2] = {};
  if (!begin || end < begin || static_cast<size_t>(end - begin) < sizeof size) return {};
  std::memcpy(size, begin, sizeof size);
  // The toolkit's own bound on a side keeps the product far inside size_t.
  constexpr uint32_t kLargestSide = 32767;
  if (size[0] == 0 || size[1] == 0 || size[0] > kLargestSide || size[1] > kLargestSide) return {};
  const size_t rowBytes = 4 * size_t{size[0]};
  if (static_cast<size_t>(end - begin) != sizeof size + rowBytes * size[1]) return {};
  // Rows of 32-bit pixels must start on a 4-byte boundary.
  const unsigned char* pixels = begin + sizeof size;
  if (reinterpret_cast<uintptr_t>(pixels) % 4 != 0) return {};
  return QImage(pixels, static_cast<int>(size[0]), static_cast<int>(size[1]), static_cast<qsizetype>(rowBytes),
                QImage::Format_RGB32);
}

}  // namespace fw::detail
