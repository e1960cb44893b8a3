#pragma once
// Test seam: what a screen reader reads of a window, taken in-process from the toolkit's
// accessibility interfaces (no bus), and the events it would hear.
#include <memory>
#include <string>
#include <vector>

class QAccessibleInterface;
class QObject;

namespace fw {

class Window;

struct AccessibleNode {
  std::string role;  // as the bus says it: "push button", "label", "radio button", "image", ...
  std::string name;
  std::string value;
  std::vector<std::string> states;      // "focusable", "checked", "invisible", "disabled", "expanded", "editable", "read-only", ...
  std::vector<std::string> labelledBy;  // the names of the objects that label it
  Window* window = nullptr;             // the framework's window it reads, when it is one
  std::vector<AccessibleNode> children;

  bool Has(const std::string& state) const;
  // This node and every node under it, depth first.
  std::vector<const AccessibleNode*> Flattened() const;
};

struct AccessibleEventRecord {
  std::string type;  // "name changed", "shown", "hidden", "focus", "state changed", ... or "event N"
  // The framework's window the object reads; a list view's cell or a pop-up's option has none of
  // its own, so it is the list view's or the pop-up's.
  Window* window = nullptr;
  std::string role;  // as AccessibleNode::role
  std::string name;  // the object's name when the event was sent; an unnamed one's label's
  bool checkedChanged = false;  // a state change that includes the checked state
  bool enabledChanged = false;  // a state change that includes the enabled state
};

// Whether a ScopedAccessibility records, beside the framework's own events, those the toolkit sends
// an assistive technology by itself: a widget shown or hidden ("shown", "hidden"), enabled or
// disabled ("state changed"), given the focus ("focus"). Without an assistive technology the toolkit
// makes none of them, so they are recorded from the changes themselves.
enum class ToolkitEvents { kLeftOut, kRecorded };

// Installed for its scope: every accessibility event of the framework (a window's name, an
// announcement, a list view's cell change, its active cell's move, a pop-up's highlight) is made as
// when an assistive technology listens, and recorded instead of sent to the toolkit. UI thread only.
class ScopedAccessibility {
 public:
  explicit ScopedAccessibility(ToolkitEvents toolkit = ToolkitEvents::kLeftOut);
  ~ScopedAccessibility();
  ScopedAccessibility(const ScopedAccessibility&) = delete;
  ScopedAccessibility& operator=(const ScopedAccessibility&) = delete;

  const std::vector<AccessibleEventRecord>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }

 private:
  std::vector<AccessibleEventRecord> events_;
  std::unique_ptr<QObject> toolkit_;  // watches the changes the toolkit would tell
};

// The accessible tree of `window` (empty when it has no on-screen part).
AccessibleNode AccessibleTree(Window& window);
// The toolkit's own interface of `window` (null when it has no on-screen part), for tests that
// read what the tree leaves out: a table's cells by row and column, a list's focused item.
QAccessibleInterface* AccessibleInterfaceOf(Window& window);
// Runs the press (or toggle) action of `window`'s interface, as a screen reader's user does; false
// when it offers none. As over the bus, the action returns at once and the click comes when the
// toolkit's events are next processed.
bool PressAccessible(Window& window);

}  // namespace fw
