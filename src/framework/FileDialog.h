#pragma once
// The platform's open and save dialogs. A FileDialogScript answers them in tests.
#include <optional>
#include <string>

namespace fw {

class Window;

struct FileDialogRequest {
  bool save = false;
  std::string title;
  std::string folder;       // starting folder
  std::string filter;       // classic form: "Firmware (*.img)|*.img|All files (*.*)|*.*||"
  std::string defaultName;  // file name proposed
  std::string defaultExt;   // appended by a save dialog when the name has none
  std::string locale;       // the program's language ("de", "zh_CN"), which the dialog speaks too
};

// The chosen path, or nothing when the user cancelled.
std::optional<std::string> ShowFileDialog(const FileDialogRequest& request, Window* owner);

// Builds the toolkit's dialog now, hidden, for the next ShowFileDialog, which aims it as its own
// request says: the first one a process builds holds the window's thread for tens of milliseconds
// (seconds on a loaded machine). `request` gives its first folder and language. Nothing when one
// waits already.
void PrepareFileDialog(const FileDialogRequest& request);
// The same once a screen reader is known to listen, unless a dialog showed before: that wait
// outlasts the reader's patience with what it asks about the key that opened the dialog.
void PrepareFileDialogForReaders(const FileDialogRequest& request);
// At the program's end: a prepared dialog never shown goes unwritten.
void LeavePreparedFileDialog();

// Makes the toolkit's own dialogs speak `locale` ("de"; "en" or empty: English) with the toolkit's
// translations where they are installed; without them they stay English. Returns whether the
// dialogs now speak `locale`.
bool UseToolkitLanguage(const std::string& locale);

}  // namespace fw
