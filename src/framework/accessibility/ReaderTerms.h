#pragma once
// The terms in which the framework's windows tell the screen-reader layer what a reader reads of
// them: the role a window was given, and a list view's cells. Qt-free: the windows' public headers
// speak them too.
#include <string>
#include <vector>

namespace fw {

// What a window is to a screen reader. Automatic: what its kind makes it (a button a push button,
// check box or radio button; a static text a label; a picture that notifies a push button, any other
// picture nothing on the bus); the others say it outright.
enum class AccessibleRole { Automatic, PushButton, Label, Picture, Hidden };

// What an assistive technology is told about one cell (a position of row and column): what kind
// of control it acts as, its name, its value text and its state. Asked only while one listens.
enum class CellRole { Text, CheckBox, ComboBox, PushButton };
enum class CellAction { Press, Toggle, Open };

struct CellDescription {
  CellRole role = CellRole::Text;
  std::string name;
  std::string value;
  bool checked = false;
  bool disabled = false;
  bool expanded = false;  // a drop-down whose list is open
  bool active = false;    // the cell that takes the keys
  std::vector<std::string> options;
  int current = -1;  // the chosen option, -1 for none
};

}  // namespace fw
