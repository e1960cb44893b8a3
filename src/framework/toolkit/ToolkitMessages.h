#pragma once
// The toolkit's messages while the program's application object lives. What the toolkit says while
// it opens the display is held back until it has opened it: when it cannot, it says several lines
// and aborts, where the program says one line and ends; not when the user made the toolkit's
// warnings fatal, which would abort with nothing said. A message the toolkit aborts for, as the user
// asked (QT_FATAL_WARNINGS, QT_FATAL_CRITICALS), has the program's clean-up run before, and its one
// line said when that message is the toolkit's word that the display could not be opened. Its word
// that the display went away ends the program there, whatever the user's logging rules let
// through. One at a time.
#include <string>

namespace fw::detail {

class ToolkitMessages {
 public:
  // Takes the toolkit's messages from now on and holds them back. When the toolkit cannot open
  // the display, `cannotOpen` goes to standard error and the program ends with status 1.
  explicit ToolkitMessages(std::string cannotOpen);
  // Gives the messages, and the logging rules' filter, back to whoever had them before.
  ~ToolkitMessages();
  ToolkitMessages(const ToolkitMessages&) = delete;
  ToolkitMessages& operator=(const ToolkitMessages&) = delete;

  // The display is open: what was held back is passed on, and from now on each message as it
  // comes.
  void Opened();
};

}  // namespace fw::detail
