#pragma once
// All the screen-reader layer reads of the framework's windows and does to them, in one interface
// the layer owns and the window side provides (WindowAccessibility.cpp): no file of the layer
// includes a header of the windows'. A window is a handle here; its widget is the toolkit's.
#include <QRect>
#include <string>
#include <vector>

#include "framework/accessibility/AccessibleMemory.h"
#include "framework/accessibility/ReaderTerms.h"

class QObject;
class QWidget;

namespace fw {
class Window;
}

namespace fw::detail {

// The kinds of window the layer tells apart; the buttons, statics and dialogs are those whose
// interfaces it makes itself (OwnWindows.h).
enum class WindowKind {
  Other,
  PushButton,  // owner-drawn or not
  CheckBox,
  RadioButton,
  GroupBox,
  Text,        // a static text
  Picture,     // a static picture
  Dialog,      // a top-level dialog
  AppWindow,   // a top-level dialog shown in the task bar
  Page,        // a dialog inside a frame
  ComboBox,
  ListBox,
  ListView,
  ListViewPopup,  // a pop-up list of a list view's cell
  Edit,           // a text to type in or to read, of one line or several
};

// What a window is now, read afresh at each call.
struct WindowTraits {
  AccessibleRole role = AccessibleRole::Automatic;  // the one given (Window::SetAccessibleRole)
  bool notifies = false;       // a click on it reaches its parent (a picture that leads on)
  bool defaultButton = false;  // its dialog's default push button
  bool checked = false;        // a check box or radio button checked
  bool announced = false;      // the status line (Window::SetAccessibleAnnounced)
  bool opensList = false;      // Window::SetAccessibleOpensList, and whether its list is open
  bool listOpen = false;
  bool bare = false;  // holds no window, and its client area is its widget (no border)
};

// A list view's pop-up list: the cell it is open over, and its highlighted option.
struct PopupCell {
  Window* list = nullptr;
  int row = -1;
  int column = -1;
  int highlighted = -1;
};

// One option of such a pop-up: where it is on screen, and whether the pop-up shows and shows it whole.
struct PopupOption {
  QRect onScreen;
  bool shown = false;
  bool whole = false;
};

class WindowSide {
 public:
  virtual ~WindowSide() = default;

  // The window whose widget is `object` or its nearest host parent within the same top-level window.
  virtual Window* WindowOf(const QObject* object) const = 0;
  // The window `object` was made for, also before the window has taken it; nullptr for others.
  virtual Window* MadeFor(const QObject* object) const = 0;
  // Its widget; nullptr when it has none (or for no window).
  virtual QWidget* WidgetOf(const Window* window) const = 0;

  virtual WindowKind KindOf(const Window& window) const = 0;
  virtual WindowTraits TraitsOf(const Window& window) const = 0;
  virtual AccessibleMemory& MemoryOf(const Window& window) const = 0;

  // The name a reader reads (Window::GetAccessibleName), the explicit one alone (empty for none),
  // and the window's own text as it holds it (with its '&').
  virtual std::string NameOf(const Window& window) const = 0;
  virtual std::string ExplicitNameOf(const Window& window) const = 0;
  virtual std::string TextOf(const Window& window) const = 0;
  // The label that names the window, and the controls a label names (those still alive).
  virtual Window* LabelOf(const Window& window) const = 0;
  virtual std::vector<Window*> LabelledBy(const Window& label) const = 0;

  // Clicks a button or a static as the user would.
  virtual void Click(Window& window) const = 0;

  // A list view's cells and columns as a reader reads them, and an action on a cell.
  virtual CellDescription DescribeCell(const Window& list, int row, int column) const = 0;
  virtual std::string DescribeColumn(const Window& list, int column) const = 0;
  virtual void DoCellAction(Window& list, int row, int column, CellAction action) const = 0;
  // Of a window of kind ListViewPopup.
  virtual PopupCell PopupCellOf(const Window& popup) const = 0;
  virtual PopupOption PopupOptionOf(const Window& popup, int index) const = 0;
};

// The window side's, for as long as the program runs.
const WindowSide& Windows();

}  // namespace fw::detail
