#include "framework/toolkit/ToolkitMessages.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/ProgramEndCleanup.h"

namespace fw::detail {

namespace {

struct HeldMessage {
  QtMsgType type;
  std::string category, file, function;
  int line;
  QString text;
};

// What the toolkit says when its display connection breaks, right before it ends the program on
// the thread that noticed: the xcb platform (its event dispatch and its Xlib I/O error handler
// alike) with exit(1), the Wayland platform with _exit(1). Both say it with qWarning, in the
// default category.
constexpr const char* kDisplayLost[] = {"The X11 connection broke", "The Wayland connection"};
// What it says when it cannot open the display: the xcb platform's failed connection, the Wayland
// platform's (a critical message), and its word that no platform would start, the last of which
// ends in its abort.
constexpr const char* kNotOpened[] = {
    "could not connect to display", "Failed to create wl_display", "Could not load the Qt platform plugin",
    "Could not find the Qt platform plugin", "This application failed to start because no Qt platform plugin"};
constexpr const char* kDefaultCategory = "default";

// Messages may come from any of the toolkit's threads.
std::mutex g_lock;
bool g_opening = false;
// Whether what the toolkit says while it opens the display is held back.
bool g_holding = false;
std::vector<HeldMessage> g_held;
std::string g_cannotOpen;
QtMessageHandler g_passOn = nullptr;

std::atomic<QLoggingCategory::CategoryFilter> g_rulesFilter{nullptr};
// What the user's logging rules decided for the default category's warnings. The category itself
// keeps them enabled: the toolkit drops a disabled one before any handler sees it, and then nothing
// would notice that the display went away.
std::atomic<bool> g_rulesShowWarnings{true};

// Applies the rules first (the filter that was there before), then notes their word on the default
// category's warnings and keeps those enabled. While it is being installed the filter before has
// already applied the rules to every category there is, and is not known yet.
void KeepDefaultWarnings(QLoggingCategory* category) {
  if (const QLoggingCategory::CategoryFilter rules = g_rulesFilter.load()) rules(category);
  if (std::strcmp(category->categoryName(), kDefaultCategory) != 0) return;
  g_rulesShowWarnings = category->isWarningEnabled();
  category->setEnabled(QtWarningMsg, true);
}

// As the toolkit tells the default category: by name, or by none.
bool SilencedByTheRules(QtMsgType type, const QMessageLogContext& context) {
  const bool byDefault = !context.category || std::strcmp(context.category, kDefaultCategory) == 0;
  return type == QtWarningMsg && byDefault && !g_rulesShowWarnings;
}

// Whether the user asked the toolkit to abort at a warning or a critical message, read as the
// toolkit reads it: unset or 0 is no, a number says at which message, anything else is yes. A
// message held back then would be lost with the abort that follows it.
bool MessagesMadeFatal() {
  for (const char* name : {"QT_FATAL_WARNINGS", "QT_FATAL_CRITICALS"}) {
    const QByteArray value = qgetenv(name);
    bool number = false;
    if (!value.isEmpty() && (value.toInt(&number, 0) != 0 || !number)) return true;
  }
  return false;
}

// The toolkit's own count toward its abort at a warning (QT_FATAL_WARNINGS) or a critical message
// (QT_FATAL_CRITICALS), kept as it keeps it and told each message after this handler had it: a
// number N aborts at the Nth message of that kind (criticals count toward their own alone), 0 or a
// negative number never, anything but a number at the first.
std::atomic<int> g_warningsLeft{0};
std::atomic<int> g_criticalsLeft{0};

int FatalAt(const char* name) {
  const QByteArray value = qgetenv(name);
  if (value.isEmpty()) return 0;
  bool number = false;
  const int at = value.toInt(&number, 0);
  return number ? at : 1;
}

// Whether the toolkit aborts once this message is handled.
bool ToolkitAbortsAt(QtMsgType type) {
  if (type == QtFatalMsg) return true;
  std::atomic<int>* left = type == QtWarningMsg ? &g_warningsLeft : type == QtCriticalMsg ? &g_criticalsLeft : nullptr;
  return left && left->load() != 0 && left->fetch_sub(1) == 1;
}

void PassOn(const HeldMessage& m) {
  const QMessageLogContext context(m.file.empty() ? nullptr : m.file.c_str(), m.line,
                                   m.function.empty() ? nullptr : m.function.c_str(),
                                   m.category.empty() ? nullptr : m.category.c_str());
  g_passOn(m.type, context, m.text);
}

template <size_t N>
bool SaysAnyOf(const QString& text, const char* const (&lines)[N]) {
  return std::any_of(std::begin(lines), std::end(lines), [&text](const char* line) { return text.startsWith(QLatin1String(line)); });
}

// Passes on what the rules let through, or holds it while the display opens. The toolkit's word
// that the display went away then ends the program: its exit() would run the libraries' exit
// handlers (OpenSSL's clean-up among them) while a worker may still be inside libcurl, loading it
// or in a transfer, and crash it, and its _exit would skip the program's own clean-up. Here that
// clean-up runs, then _Exit, as at a close signal. A message the toolkit will abort for, as the user
// asked, has the clean-up run first. The program's own line comes only with the toolkit's word that
// the display could not be opened, or was lost while it opened: any other message then, such as a
// warning made fatal, says nothing of the display.
void Take(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const bool aborts = ToolkitAbortsAt(type);
  const bool lost = SaysAnyOf(text, kDisplayLost);
  std::unique_lock lock(g_lock);
  const bool opening = g_opening;
  const bool notOpened = opening && (lost || SaysAnyOf(text, kNotOpened));
  if (notOpened && type == QtFatalMsg) {
    std::fputs(g_cannotOpen.c_str(), stderr);
    std::fflush(stderr);
    // The exit handlers are skipped (the toolkit is half made), not what must go however the
    // program ends.
    platform::RunProgramEndCleanup();
    std::_Exit(1);
  }
  // Nothing is held for an abort, which would lose it: what was held comes first.
  const bool holding = opening && g_holding && !aborts;
  const bool shown = !SilencedByTheRules(type, context);
  if (holding) {
    const auto copy = [](const char* s) { return s ? std::string(s) : std::string(); };
    if (shown) g_held.push_back({type, copy(context.category), copy(context.file), copy(context.function), context.line, text});
  } else {
    std::for_each(g_held.begin(), g_held.end(), PassOn);
    g_held.clear();
    lock.unlock();
    if (shown) g_passOn(type, context, text);
  }
  if (lost) {
    // Lost while it opened: what it said on the way is told as well.
    if (holding) std::for_each(g_held.begin(), g_held.end(), PassOn);
    if (notOpened) std::fputs(g_cannotOpen.c_str(), stderr);
    platform::RunProgramEndCleanup();
    std::fflush(nullptr);
    std::_Exit(1);
  }
  if (!aborts) return;
  if (notOpened) std::fputs(g_cannotOpen.c_str(), stderr);
  platform::RunProgramEndCleanup();
  std::fflush(nullptr);
}

}  // namespace

ToolkitMessages::ToolkitMessages(std::string cannotOpen) {
  {
    const std::lock_guard lock(g_lock);
    g_cannotOpen = std::move(cannotOpen);
    g_held.clear();
    g_opening = true;
    g_holding = !MessagesMadeFatal();
    g_warningsLeft = FatalAt("QT_FATAL_WARNINGS");
    g_criticalsLeft = FatalAt("QT_FATAL_CRITICALS");
    g_rulesShowWarnings = true;
  }
  // Both before the toolkit opens the display. The default category is made first, so that the
  // rules have decided its warnings by the time the filter reads their word.
  g_passOn = qInstallMessageHandler(Take);
  QLoggingCategory::defaultCategory();
  g_rulesFilter = QLoggingCategory::installFilter(KeepDefaultWarnings);
}

void ToolkitMessages::Opened() {
  std::vector<HeldMessage> held;
  {
    const std::lock_guard lock(g_lock);
    held.swap(g_held);
    g_opening = false;
  }
  std::for_each(held.begin(), held.end(), PassOn);
}

ToolkitMessages::~ToolkitMessages() {
  // The rules decide the default category's warnings again before the handler that heeds their
  // word goes.
  QLoggingCategory::installFilter(g_rulesFilter.exchange(nullptr));
  qInstallMessageHandler(g_passOn);
}

}  // namespace fw::detail
