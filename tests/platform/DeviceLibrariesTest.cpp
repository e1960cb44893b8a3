// hidapi and libusb are opened at the first look at their bus, and are the user's to install: one
// that is missing, or an older build that lacks a call the bus makes, is closed again unused (no
// call goes through a missing one), named by the bus, and said once on standard error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/HidBus.h"
#include "platform/UsbBus.h"

namespace {

constexpr const char* kNotInstalled = "libcorvale-not-installed.so.0";

TEST(DeviceLibraries, OneThatCannotBeUsedIsNamedAndNeverCalled) {
  const struct {
    const char* what;
    std::string library;
    // Looks at the bus on `library`: how many devices it sees, and the library it names.
    std::function<size_t(const std::string& library, std::string& named)> look;
    size_t seen;
    bool named;
    std::string says;
  } cases[] = {
      {"hidapi as it should be", FAKE_HIDAPI,
       [](const std::string& library, std::string& named) {
         const auto bus = platform::HidBus::OnLibrary(library);
         const size_t seen = bus->Enumerate(0x092B, 0).size();
         named = bus->UnusableLibrary();
         return seen;
       },
       1, false, ""},
      {"hidapi lacking a call", FAKE_HIDAPI_LACKING_A_CALL,
       [](const std::string& library, std::string& named) {
         const auto bus = platform::HidBus::OnLibrary(library);
         const size_t seen = bus->Enumerate(0x092B, 0).size();
         named = bus->UnusableLibrary();
         return seen + (bus->Open("/dev/fake-hidraw0") ? 1 : 0);
       },
       0, true, "(it has no hid_free_enumeration)"},
      {"hidapi not installed", kNotInstalled,
       [](const std::string& library, std::string& named) {
         const auto bus = platform::HidBus::OnLibrary(library);
         named = bus->UnusableLibrary();
         return bus->Enumerate(0, 0).size();
       },
       0, true, "cannot open shared object file"},
      {"libusb lacking a call", FAKE_LIBUSB_LACKING_A_CALL,
       [](const std::string& library, std::string& named) {
         const auto bus = platform::UsbBus::OnLibrary(library);
         named = bus->UnusableLibrary();
         return (bus->TryListDevices() ? 1u : 0u) + bus->ListDevices().size();
       },
       0, true, "(it has no libusb_set_auto_detach_kernel_driver)"},
      {"libusb not installed", kNotInstalled,
       [](const std::string& library, std::string& named) {
         const auto bus = platform::UsbBus::OnLibrary(library);
         const size_t seen = bus->ListDevices().size() + (bus->Open({0x092B, 0x4D21, 0, "1-2"}) ? 1 : 0);
         named = bus->UnusableLibrary();
         return seen;
       },
       0, true, "cannot open shared object file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string named;
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.look(c.library, named), c.seen);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(named, c.named ? c.library : "");
    if (c.named) {
      EXPECT_THAT(said, testing::HasSubstr(": cannot use " + c.library + " ("));
      EXPECT_THAT(said, testing::HasSubstr(c.says));
      EXPECT_EQ(said.find('\n'), said.size() - 1) << "said once, in one line: " << said;
    } else {
      EXPECT_EQ(said, "");
    }
  }
}

}  // namespace
