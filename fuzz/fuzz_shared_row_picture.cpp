// The bytes of a picture built into the program with its equal rows kept once, damaged: whatever
// they are, they make no picture or one whose every row shows a kept row, and neither reading them
// nor copying the picture out reads past them.
#include <QImage>
#include <QPoint>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/painting/SharedRowPicture.h"

namespace {

std::string Bytes(const std::vector<uint32_t>& numbers) {
  return std::string(reinterpret_cast<const char*>(numbers.data()), 4 * numbers.size());
}

}  // namespace

std::vector<std::string> CorvaleFuzzSeeds() {
  // Width, height, kept rows, which kept row each row shows, the kept rows.
  return {Bytes({1, 1, 1, 0, 0xFF102030u}),
          Bytes({2, 4, 2, 0, 1, 1, 0, 0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u}),
          Bytes({3, 2, 2, 1, 0, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF808080u})};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly `size` bytes, on the boundary the program's own bytes have: a read past its
  // end is caught.
  const std::unique_ptr<unsigned char, decltype(&std::free)> copy(
      static_cast<unsigned char*>(std::malloc(size != 0 ? size : 1)), &std::free);
  if (size != 0) std::memcpy(copy.get(), data, size);
  const auto picture = fw::detail::SharedRowPicture::Over(copy.get(), copy.get() + size);
  if (picture.IsNull()) return 0;
  if (picture.Whole().size() != picture.Size()) __builtin_trap();
  QImage target(16, 16, QImage::Format_RGB32);
  target.fill(0);
  picture.CopyInto(target, QPoint(-2, -3), target.rect());
  return 0;
}
