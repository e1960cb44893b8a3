#include <cstdio>
#include <iostream>

#include "app/CommandLine.h"
#include "app/UpdaterApp.h"
#include "framework/Application.h"
#include "platform/ProcessSignals.h"
#include "platform/ProgramEndCleanup.h"
#include "platform/StandardDescriptors.h"

int main(int argc, char** argv) {
  // First, before anything of ours can be given the numbers 0, 1 or 2.
  platform::OwnStandardDescriptors();
  // Before the command line is answered, so that its output to a pipe whose reader has gone is a
  // write error said and not a silent death.
  platform::IgnoreFileSizeLimitSignal();
  platform::IgnoreBrokenPipeSignal();
  // Answered before a display is looked for, so that they work without one.
  if (const app::CommandLineAnswer answer =
          app::AnswerCommandLine(argc, argv, "corvale-manager", app::ProgramUsage(), {}, stdout, stderr);
      answer.endWith) {
    return *answer.endWith;
  }
  // Before any thread exists, so that every thread inherits the block.
  platform::BlockCloseSignals();
  const platform::CloseSignalThread closeSignals(platform::CloseSignalAction::kAskTheWindow);
  if (!fw::Application::HasDisplay(argc, argv)) {
    std::cerr << "corvale-manager: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
    return 1;
  }
  {
    app::CUpdaterApp application(argc, argv);
    application.InitInstance();
  }
  return platform::LeaveMain(0);
}
