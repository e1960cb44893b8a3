#pragma once
// Test seam: what a screen reader reads of a window, taken in-process from the toolkit's
// accessibility interfaces (no bus), and the events it would hear.
#include <string>
#include <vector>

namespace fw {

class Window;

struct AccessibleNode {
  std::string role;  // as the bus says it: "push button", "label", "radio button", "image", ...
  std::string name;
  std::string value;
  std::vector<std::string> states;      // "focusable", "checked", "invisible", "disabled", ...
  std::vector<std::string> labelledBy;  // the names of the objects that label it
  Window* window = nullptr;             // the framework's window it reads, when it is one
  std::vector<AccessibleNode> children;

  bool Has(const std::string& state) const;
  // This node and every node under it, depth first.
  std::vector<const AccessibleNode*> Flattened() const;
};

struct AccessibleEventRecord {
  std::string type;  // "name changed", "alert", "focus", "state changed", ... or "event N"
  Window* window = nullptr;
  std::string name;  // the object's name when the event was sent
};

// Installed for its scope: the framework's accessibility events are made as when an assistive
// technology listens, and recorded instead of sent to the toolkit.
class ScopedAccessibility {
 public:
  ScopedAccessibility();
  ~ScopedAccessibility();
  ScopedAccessibility(const ScopedAccessibility&) = delete;
  ScopedAccessibility& operator=(const ScopedAccessibility&) = delete;

  const std::vector<AccessibleEventRecord>& Events() const;
  void ClearEvents();
};

// The accessible tree of `window` (empty when it has no on-screen part).
AccessibleNode AccessibleTree(Window& window);
// Runs the press (or toggle) action of `window`'s interface, as a screen reader's user does; false
// when it offers none.
bool PressAccessible(Window& window);


}  // namespace fw
