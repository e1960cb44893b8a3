// An idle window arms no timer, on any page: what polls runs only while what it polls can change,
// so a window nobody touches never wakes the processor.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "app/MainWindowFixture.h"
#include "framework/Application.h"

namespace {

class IdleWindowTest : public testing_app::MainWindowTest {};

// The timers armed in `window` and its descendants, as "class:id" words; empty when none is.
std::string ArmedIn(const fw::Window& window) {
  std::string armed;
  for (unsigned id : window.ArmedTimers()) armed += std::string(typeid(window).name()) + ":" + std::to_string(id) + " ";
  for (const fw::Window* child : window.GetChildren()) armed += ArmedIn(*child);
  return armed;
}

// Ticks once every timer armed in `window` and its descendants.
void TickArmedTimers(fw::Window& window) {
  for (unsigned id : window.ArmedTimers()) window.FireTimer(id);
  const std::vector<fw::Window*> children = window.GetChildren();
  for (fw::Window* child : children) TickArmedTimers(*child);
}

TEST_F(IdleWindowTest, NoTimerIsArmedOnceTheWindowSettlesOnAnyPage) {
  app::CUpdaterDlg& w = StartWithEveryPage();
  struct Case {
    int page;
    int product;  // the recognised target
    void (*go)(app::CUpdaterDlg&);
  };
  const Case cases[] = {
      {1, 0x4D10, [](app::CUpdaterDlg& m) { m.GoToSelectionPage(); }},
      {2, 0x4D10, [](app::CUpdaterDlg& m) { m.GoToRecognitionPage(true, nullptr, 0); }},
      {3, 0x4D10, [](app::CUpdaterDlg& m) { m.GoToFirmwareUpdatePage(true); }},
      {4, 0x4D10, [](app::CUpdaterDlg& m) { m.GoToFirmwareRestorePage(true); }},
      {5, 0x4D10, [](app::CUpdaterDlg& m) { m.GoToDeviceSettingPage(true); }},
      {6, 0x5610, [](app::CUpdaterDlg& m) { m.GoToDeviceSettingSecondPage(true); }},
      {7, 0x4111, [](app::CUpdaterDlg& m) { m.GoToSpeedDialPage(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    Recognise(w, c.product);
    w.m_deviceSettings.m_nProductId = c.product;
    c.go(w);
    ASSERT_EQ(ShownPage(w), c.page);
    // What the page starts (a fetch after a moment, the idle making of pages) ends once its timers
    // have ticked; a timer that polls stays armed however often it ticks.
    for (int round = 0; round < 5 && !ArmedIn(w).empty(); ++round) {
      TickArmedTimers(w);
      fw::Application::ProcessPendingMessages();
      ASSERT_TRUE(testing_app::AwaitServer(*w.PageWindow(c.page)));
    }
    EXPECT_EQ(ArmedIn(w), "");
  }
}

}  // namespace
