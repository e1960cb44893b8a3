#pragma once
// What the screen-reader layer keeps of each window, held with the window (its toolkit state) for
// as long as it lives. Qt-free.
#include <optional>
#include <string>
#include <vector>

namespace fw::detail {

struct AccessibleMemory {
  // The name an assistive technology was last told or read: a later change must be told, even while
  // hidden, and the same name again is no news (a caption and then an explicit name set anew).
  std::optional<std::string> nameKnown;
  // The toolkit's ids of the notifications it announced through, the newest last.
  std::vector<unsigned> announcements;
};

}  // namespace fw::detail
