#include "framework/Application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/Dialog.h"
#include "framework/FileDialog.h"
#include "framework/Messages.h"
#include "framework/ToolkitOptions.h"
#include "framework/toolkit/Host.h"
#include "framework/toolkit/ToolkitMessages.h"
#include "platform/Clock.h"
#include "platform/ProcessSignals.h"

namespace fw {

namespace {

// How long a wait hands the processor back between passes over the message queue.
constexpr uint32_t kAnswerEveryMs = 10;

// "program: cannot open the display (DISPLAY=:99)" with whatever chose the display.
std::string CannotOpenLine(int argc, char** argv) {
  std::string program = argc > 0 && argv[0] && *argv[0] ? argv[0] : "program";
  if (const size_t slash = program.rfind('/'); slash != std::string::npos) program.erase(0, slash + 1);
  std::string chosen;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    chosen += (chosen.empty() ? "" : ", ") + std::string(name) + "=" + value;
  }
  if (const std::string options = ToolkitDisplayChoice(argc, argv); !options.empty()) {
    chosen += (chosen.empty() ? "" : ", ") + options;
  }
  if (chosen.empty()) chosen = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  return program + ": cannot open the display (" + chosen + ")\n";
}

// Takes the signal thread's close requests for the program's window while its loop runs, one at a
// time, and answers each: closing, or refused with the cause on standard error. A refusal lasts
// while its cause does. Whatever the cause and however it ends, its end is something the window's
// thread did, and that thread waits for events only after it: the refusal is judged again each
// time it is about to wait, in the main loop and in every nested one, so no cause needs a hook of
// its own and an idle window still wakes for nothing. Whether a signal ends the program instead is
// the signal thread's to decide (platform::CloseRequestDesk).
class CloseRequests {
 public:
  explicit CloseRequests(Dialog& mainWindow) : mainWindow_(mainWindow), before_(platform::GetCloseSignalAction()) {
    const int fd = platform::CloseRequestFd();
    if (fd < 0) return;
    platform::SetCloseSignalAction(platform::CloseSignalAction::kAskTheWindow);
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Take(); });
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, notifier_.get(),
                     [this] { JudgeRefusalAgain(); });
  }
  ~CloseRequests() {
    if (!notifier_) return;
    // The program is on its way out: a refusal is over, and a request now is one nobody takes.
    platform::AnswerCloseRequest(platform::CloseAnswer::kClosing);
    platform::SetCloseSignalAction(before_);
  }
  CloseRequests(const CloseRequests&) = delete;
  CloseRequests& operator=(const CloseRequests&) = delete;

 private:
  // Next to nothing while no refusal stands.
  void JudgeRefusalAgain() const {
    if (platform::CloseRefused() && (Closing() || Refusal().empty())) platform::EndCloseRefusal();
  }

  void Take() {
    if (platform::TakeCloseRequest() == 0) return;
    if (Closing()) {
      platform::AnswerCloseRequest(platform::CloseAnswer::kClosing);
      return;
    }
    // What the window says keeps it busy may be a wait that a close drops: the close is tried
    // whatever it says.
    if (DialogOver().empty()) {
      mainWindow_.SendMessage(WM_CLOSE, 0, 0);
      if (mainWindow_.HasEnded()) {
        platform::AnswerCloseRequest(platform::CloseAnswer::kClosing);
        return;
      }
    }
    std::string refusal = Refusal();
    if (refusal.empty()) refusal = "the window refused to close";
    platform::AnswerCloseRequest(platform::CloseAnswer::kRefused);
    std::fprintf(stderr, "%s: not closing: %s; a signal while that lasts ends the program at once\n",
                 program_invocation_short_name, refusal.c_str());
    std::fflush(stderr);
  }

  // Its loop is over or about to be: the program ends in order.
  bool Closing() const { return !mainWindow_.IsCreated() || mainWindow_.HasEnded(); }

  std::string Refusal() const {
    std::string refusal = DialogOver();
    return refusal.empty() ? mainWindow_.CloseRefusal() : refusal;
  }

  // The desktop's close does not reach a window under an open dialog either.
  std::string DialogOver() const {
    QWidget* modal = QApplication::activeModalWidget();
    const bool over = (modal && modal != detail::WidgetOf(&mainWindow_)) || Dialog::RunningModals() > 1;
    return over ? "a dialog is open over the window" : "";
  }

  Dialog& mainWindow_;
  const platform::CloseSignalAction before_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace

struct Application::Impl {
  // Outlives the toolkit application: its end may still say that the display went away.
  std::unique_ptr<detail::ToolkitMessages> messages;
  std::unique_ptr<QApplication> own;
};

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
  if (QApplication::instance()) return;
  impl_->messages = std::make_unique<detail::ToolkitMessages>(CannotOpenLine(argc, argv));
  impl_->own = std::make_unique<QApplication>(argc, argv);
  impl_->messages->Opened();
}

Application::~Application() = default;

bool Application::HasDisplay(int argc, char** argv) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    if (const char* value = std::getenv(name); value && *value) return true;
  }
  return !ToolkitDisplayChoice(argc, argv).empty();
}

int Application::Run(Dialog& mainWindow) {
  const CloseRequests closeRequests(mainWindow);
  const int result = mainWindow.DoModal(nullptr);
  LeavePreparedFileDialog();
  // The controls gone with the window leave what owns their connections to be deleted later, and
  // no event loop runs after the window's own to do it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return result;
}

void Application::ProcessPendingMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void Application::ProcessMessagesFor(int ms) {
  QElapsedTimer timer;
  timer.start();
  ProcessPendingMessages();
  for (qint64 left = ms - timer.elapsed(); left > 0; left = ms - timer.elapsed()) WaitForMessages(static_cast<int>(left));
}

void Application::WaitForMessages(int ms) {
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  wake.start(std::max(ms, 0));
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void Application::WaitAnswering(uint32_t ms, bool holdTimers) {
  QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents;
  // Despite its name the flag holds timers back on every Unix event dispatcher.
  if (holdTimers) flags |= QEventLoop::X11ExcludeTimers;
  platform::Clock& clock = platform::Clock::Get();
  const uint32_t start = clock.TickCount();
  // Unsigned difference: correct across the tick counter's wrap.
  for (uint32_t waited = 0; waited < ms; waited = clock.TickCount() - start) {
    QCoreApplication::processEvents(flags);
    clock.SleepMs(std::min(kAnswerEveryMs, ms - waited));
  }
}

}  // namespace fw
