#include "framework/FileDialog.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "ScratchFolder.h"
#include "framework/TestSeams.h"
#include "platform/Paths.h"

namespace {

// Sets an environment variable for the object's lifetime (unsets it for nothing).
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnvironment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Shows the toolkit's own file dialog for `request`, unanswered by any script, with a HOME that
// names no folder (the dialog's settings go to the program's IMG folder below `scratch`); `user`
// acts on the screen every 20 ms meanwhile.
std::optional<std::string> ShowForReal(const testutil::ScratchFolder& scratch, const fw::FileDialogRequest& request,
                                       const std::function<void()>& user) {
  EXPECT_TRUE(std::filesystem::create_directories(scratch.File("program/IMG")));
  platform::FixedPaths paths(scratch.File("program"));
  platform::Paths::Scoped usePaths(paths);
  std::optional<std::string> chosen;
  {
    ScopedEnvironment noHome("HOME", scratch.File("no-such-home").c_str());
    ScopedEnvironment noConfig("XDG_CONFIG_HOME", nullptr);
    // No script answers the real dialog, so the tests' report of unanswered dialogs must not
    // refuse it.
    fw::ModalScript::SetFailureReporter(nullptr);
    QTimer acting;
    QObject::connect(&acting, &QTimer::timeout, user);
    acting.start(20);
    chosen = fw::ShowFileDialog(request, nullptr);
    fw::ModalScript::SetFailureReporter([](const std::string& message) { ADD_FAILURE() << message; });
  }
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                     QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  return chosen;
}

// The window of type T on the screen, if any.
template <typename T>
T* Shown() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* shown = qobject_cast<T*>(widget); shown && shown->isVisible()) return shown;
  }
  return nullptr;
}

// A request to save firmware.img in the scratch folder.
fw::FileDialogRequest SaveFirmwareRequest(const testutil::ScratchFolder& scratch) {
  fw::FileDialogRequest request;
  request.save = true;
  request.title = "Save";
  request.folder = scratch.Path();
  request.filter = "Firmware (*.img)|*.img||";
  request.defaultName = "firmware.img";
  return request;
}

// The text of the dialog's button that accepts (open or save).
std::string AcceptText(const QFileDialog& dialog) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  for (QAbstractButton* button : buttons->buttons()) {
    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) return button->text().toStdString();
  }
  return {};
}

// Cancelled as the user cancels it, the dialog writes its settings when it goes. With a HOME that
// names no folder it makes no home for them: they go to the program's IMG folder.
TEST(FileDialog, ACancelledFileDialogMakesNoMissingHome) {
  testutil::ScratchFolder scratch;
  fw::FileDialogRequest request;
  request.title = "Open";
  request.folder = scratch.Path();
  request.filter = "All files (*.*)|*.*||";
  const std::optional<std::string> chosen = ShowForReal(scratch, request, [] {
    if (auto* dialog = Shown<QFileDialog>()) dialog->reject();
  });
  EXPECT_FALSE(chosen.has_value());
  EXPECT_FALSE(std::filesystem::exists(scratch.File("no-such-home")));
  EXPECT_TRUE(std::filesystem::exists(scratch.File("program/IMG/QtProject.conf")));
}

// The dialog that saves a file offers to save, and accepted on a file that exists asks before it
// replaces it; answered yes, that file is the choice.
TEST(FileDialog, TheSaveDialogAsksBeforeReplacingAFile) {
  testutil::ScratchFolder scratch;
  const std::string existing = scratch.File("firmware.img");
  std::ofstream(existing) << "older";
  fw::FileDialogRequest request = SaveFirmwareRequest(scratch);
  request.defaultExt = "img";
  std::string offered, question;
  int ticks = 0;
  const std::optional<std::string> chosen = ShowForReal(scratch, request, [&] {
    if (auto* box = Shown<QMessageBox>()) {
      question = box->text().toStdString();
      box->button(QMessageBox::Yes)->click();
    } else if (auto* dialog = Shown<QFileDialog>(); dialog && offered.empty()) {
      offered = AcceptText(*dialog);
      // From the dialog's own loop, as a click would: the question then runs a loop of its own.
      QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
    } else if (++ticks > 1000) {
      // Whatever went wrong, the test ends.
      if (dialog) dialog->reject();
    }
  });
  EXPECT_EQ(offered, "&Save");
  EXPECT_NE(question.find("already exists"), std::string::npos) << question;
  EXPECT_EQ(chosen, existing);
}

// A dialog built ahead, for another folder and language, is the one the next request shows, aimed
// as that request says: its title, filter, folder and proposed name, and its language.
TEST(FileDialog, APreparedDialogShowsAsTheNextRequestSays) {
  testutil::ScratchFolder scratch;
  ASSERT_TRUE(std::filesystem::create_directories(scratch.File("elsewhere")));
  fw::FileDialogRequest ahead;
  ahead.folder = scratch.File("elsewhere");
  fw::PrepareFileDialog(ahead);
  QFileDialog* prepared = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && !dialog->isVisible()) prepared = dialog;
  }
  ASSERT_NE(prepared, nullptr);
  fw::FileDialogRequest request = SaveFirmwareRequest(scratch);
  request.locale = "de";
  QFileDialog* shown = nullptr;
  std::string title, folder, name, accept;
  QStringList filters;
  ShowForReal(scratch, request, [&] {
    auto* dialog = Shown<QFileDialog>();
    if (!dialog || shown) return;
    shown = dialog;
    title = dialog->windowTitle().toStdString();
    folder = dialog->directory().absolutePath().toStdString();
    filters = dialog->nameFilters();
    name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text().toStdString();
    accept = AcceptText(*dialog);
    dialog->reject();
  });
  EXPECT_EQ(shown, prepared);
  EXPECT_EQ(title, "Save");
  EXPECT_EQ(folder, std::filesystem::canonical(scratch.Path()).string());
  EXPECT_EQ(filters, QStringList{"Firmware (*.img)"});
  EXPECT_EQ(name, "firmware.img");
  EXPECT_EQ(accept, "S&peichern");
  EXPECT_TRUE(fw::UseToolkitLanguage("en"));
}

}  // namespace
