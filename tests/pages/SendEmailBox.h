#pragma once
// A message box whose Cancel button is "Send Email" (a setting's help, the recognition's offer to
// write to support) answered each way a user may close it: Escape and the window's close command
// close it as OK does, and only a press of that button starts the mail program.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/Messages.h"
#include "framework/TestSeams.h"
#include "localization/MakerAddresses.h"
#include "localization/SharedTexts.h"
#include "platform/Shell.h"

namespace testing_pages {

// `open` brings the box up once for each answer; `shell` records what the mail link opened.
inline void ExpectMailOnlyFromItsButton(const std::function<void()>& open, platform::RecordingShell& shell) {
  struct Answer {
    const char* name;
    unsigned key;  // 0: the button pressed
    bool mails;
  };
  const Answer answers[] = {{"Escape", fw::VK_ESCAPE, false}, {"the close command", fw::VK_F4, false},
                            {"Send Email", 0, true}};
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.name);
    const std::vector<std::string> before = shell.Opened();
    fw::ModalScript script;
    if (a.key) {
      script.Key(a.key);
    } else {
      script.Press(fw::IDCANCEL);
    }
    open();
    ASSERT_EQ(script.Dialogs().size(), 1u);
    EXPECT_EQ(script.Last().Text(fw::IDCANCEL), text::GetSendEmailText(0));
    std::vector<std::string> expected = before;
    if (a.mails) expected.push_back(std::string("mailto:") + text::kSupportMailAddress);
    EXPECT_EQ(shell.Opened(), expected);
  }
}

}  // namespace testing_pages
