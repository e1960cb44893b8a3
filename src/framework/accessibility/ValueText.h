#pragma once
// A drop-down's current choice as a read-only text, where screen readers look for a combo box's
// value (Orca reads a combo box's text when it finds no selected child, and the toolkit's bridge
// offers no selection): no caret, no selection.
#include <QAccessibleInterface>
#include <algorithm>

namespace fw::detail {

class ValueText : public QAccessibleTextInterface {
 public:
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override {
    const QString value = Value();
    start = std::clamp(start, 0, int(value.size()));
    end = end < 0 ? int(value.size()) : std::clamp(end, start, int(value.size()));
    return value.mid(start, end - start);
  }
  int characterCount() const override { return int(Value().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = *end = 0;
    return {};
  }

 protected:
  virtual QString Value() const = 0;
};

}  // namespace fw::detail
