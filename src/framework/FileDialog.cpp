#include "framework/FileDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>
#include <QUrl>
#include <memory>

#include "framework/Dialog.h"
#include "framework/TestSeams.h"
#include "framework/Window.h"
#include "framework/accessibility/RegistryListeners.h"
#include "framework/toolkit/Convert.h"
#include "framework/toolkit/FocusKeeper.h"
#include "framework/toolkit/Host.h"
#include "platform/Paths.h"
#include "platform/ProgramEndCleanup.h"

namespace fw {

namespace {

// "Name (*.a)|*.a|All (*.*)|*.*||" -> "Name (*.a);;All (*.*)": the display halves of the pairs.
QString QtFilter(const std::string& filter) {
  QStringList parts = detail::ToQt(filter).split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString name = parts[i];
    if (!name.contains(QLatin1Char('('))) name += QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    out << name;
  }
  return out.join(QStringLiteral(";;"));
}

// The toolkit keeps its dialogs' settings below the home folder, in $HOME/.config, which it makes
// when it is missing: with no home (HOME unset or naming no folder) it would make one, and the
// next start would take it for the user's. They go to the program's IMG folder instead, where its
// own files go then (the demo's temporary folder).
void KeepToolkitSettingsOutOfAMissingHome() {
  const QString home = qEnvironmentVariable("HOME");
  if (!home.isEmpty() && QFileInfo(home).isDir()) return;
  const QString folder = detail::ToQt(platform::Paths::Get().ImageFolder());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

// The dialog built ahead of its showing, hidden; and whether the process showed one already.
std::unique_ptr<QFileDialog>& Prepared() {
  static std::unique_ptr<QFileDialog> prepared;
  return prepared;
}
bool g_shownOnce = false;

// Its folder watched only while it shows: hidden, a change there would wake the program.
void WatchFolder(QFileDialog& dialog, bool watch) {
  if (auto* model = dialog.findChild<QFileSystemModel*>()) model->setOption(QFileSystemModel::DontWatchForChanges, !watch);
}

// What the toolkit's constructor does with these, for a dialog built before they were known: the
// folder `start` names, or the one it lies in with its name proposed.
void Aim(QFileDialog& dialog, const QString& title, const QString& start, const QString& filter) {
  dialog.setWindowTitle(title);
  if (!filter.isEmpty()) dialog.setNameFilter(filter);
  if (start.isEmpty()) return;
  const QFileInfo info(QDir::current(), start);
  if (info.isDir()) {
    dialog.setDirectory(QDir::cleanPath(info.absoluteFilePath()));
    return;
  }
  if (QFileInfo(info.absolutePath()).isDir()) dialog.setDirectory(info.absolutePath());
  dialog.selectFile(info.fileName());
}

}  // namespace

void PrepareFileDialog(const FileDialogRequest& request) {
  if (Prepared() || FileDialogScript::Current()) return;
  UseToolkitLanguage(request.locale);
  KeepToolkitSettingsOutOfAMissingHome();
  Prepared() = std::make_unique<QFileDialog>(nullptr, QString(), detail::ToQt(request.folder));
  Prepared()->setOptions(QFileDialog::DontUseNativeDialog);
  WatchFolder(*Prepared(), false);
}

void PrepareFileDialogForReaders(const FileDialogRequest& request) {
  detail::WhenListeningMayChange([request] {
    // Later ones cost less than the reader's patience: the toolkit has set itself up by then.
    if (!g_shownOnce && detail::RegistryAnswered() && detail::Listening()) PrepareFileDialog(request);
  });
}

void LeavePreparedFileDialog() {
  // Never shown, it has nothing of the user's to keep: its settings are not written, as its
  // going would write them. The toolkit's end takes its window.
  if (std::unique_ptr<QFileDialog> dialog = std::move(Prepared())) static_cast<void>(dialog.release());
}

bool UseToolkitLanguage(const std::string& locale) {
  static std::unique_ptr<QTranslator> installed;
  static std::string current;
  const std::string wanted = locale.empty() ? "en" : locale;
  if (wanted == current) return true;
  if (installed) {
    QCoreApplication::removeTranslator(installed.get());
    installed.reset();
  }
  current = "en";
  if (wanted == "en") return true;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_") + detail::ToQt(wanted),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  QCoreApplication::installTranslator(translator.get());
  installed = std::move(translator);
  current = wanted;
  return true;
}

std::optional<std::string> ShowFileDialog(const FileDialogRequest& request, Window* owner) {
  // The window it opens over gets the keyboard back, as from the framework's own dialogs: a
  // window manager may leave the focus nowhere once the toolkit's dialog and its questions are gone.
  owner = detail::OpenerOf(owner);
  const detail::FocusReturn focusBack(owner);
  // What the window has still to say is said before the dialog's words, as before a dialog of ours.
  if (auto* opener = dynamic_cast<Dialog*>(owner ? owner->GetTopLevel() : nullptr)) opener->OnModalOpening();
  if (FileDialogScript* script = FileDialogScript::Current()) return script->Answer(request);
  UseToolkitLanguage(request.locale);
  KeepToolkitSettingsOutOfAMissingHome();
  if (QGuiApplication::platformName() == QLatin1String("offscreen") && ModalScript::HasFailureReporter()) {
    ModalScript::ReportFailure("file dialog \"" + request.title + "\" shown with no FileDialogScript");
    return std::nullopt;
  }
  QWidget* parent = owner ? detail::WidgetOf(owner->GetTopLevel()) : nullptr;
  QString start = detail::ToQt(request.folder);
  if (!request.defaultName.empty()) start = start.isEmpty() ? detail::ToQt(request.defaultName) : start + QLatin1Char('/') + detail::ToQt(request.defaultName);
  const QString title = detail::ToQt(request.title);
  // The toolkit's own dialog, not the desktop's: that one speaks the desktop's language, not the
  // program's.
  std::unique_ptr<QFileDialog> dialog = std::move(Prepared());
  g_shownOnce = true;
  if (dialog) {
    // Its words changed now, before it is aimed: afterwards the toolkit would retranslate the
    // accept button's text without its mnemonic.
    QCoreApplication::sendPostedEvents(dialog.get(), QEvent::LanguageChange);
    if (parent) dialog->setParent(parent, dialog->windowFlags());
    WatchFolder(*dialog, true);
    Aim(*dialog, title, start, QtFilter(request.filter));
  } else {
    dialog = std::make_unique<QFileDialog>(parent, title, start, QtFilter(request.filter));
  }
  dialog->setOptions(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QString path;
  if (dialog->exec() == QDialog::Accepted) path = dialog->selectedUrls().value(0).toLocalFile();
  // Going, the dialog writes its settings, making their folder when it is missing: that may be the
  // run's temporary folder, which the program's end removes for good. Once the end began the
  // dialog is left as it is, unwritten, for the end that follows.
  if (!platform::WriteUnlessEnding([&dialog] { dialog.reset(); })) {
    dialog->setParent(nullptr);
    static_cast<void>(dialog.release());
  }
  if (path.isEmpty()) return std::nullopt;
  if (request.save && !request.defaultExt.empty() && QFileInfo(path).suffix().isEmpty()) {
    path += QLatin1Char('.') + detail::ToQt(request.defaultExt);
  }
  return detail::FromQt(path);
}

}  // namespace fw
