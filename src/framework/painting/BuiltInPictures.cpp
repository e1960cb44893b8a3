#include "framework/painting/BuiltInPictures.h"

#include <vector>

#include "framework/painting/SharedRowPicture.h"

namespace fw::detail {

const SharedRowPicture* BuiltInPicture(int id) {
  // Read at the first call; their kept rows stay in the program's file.
  static const std::vector<SharedRowPicture> pictures = [] {
    std::vector<SharedRowPicture> read;
    read.reserve(kBuiltInPixelsCount);
    for (size_t i = 0; i < kBuiltInPixelsCount; ++i) {
      read.push_back(SharedRowPicture::Over(kBuiltInPixels[i].begin, kBuiltInPixels[i].end));
    }
    return read;
  }();
  for (size_t i = 0; i < kBuiltInPixelsCount; ++i) {
    if (kBuiltInPixels[i].id == id && !pictures[i].IsNull()) return &pictures[i];
  }
  return nullptr;
}

}  // namespace fw::detail
