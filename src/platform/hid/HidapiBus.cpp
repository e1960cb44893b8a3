// HidBus on hidapi's hidraw backend, opened at the first look at the bus (platform::LateLibrary).
#include <hidapi/hidapi.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <utility>

#include "platform/HidBus.h"
#include "platform/LateLibrary.h"

namespace platform {

namespace {

// The calls used here, each bound to hidapi's hid_<name>.
#define CORVALE_HIDAPI_CALLS(CALL) \
  CALL(init) CALL(enumerate) CALL(free_enumeration) CALL(open_path) CALL(close) CALL(write) CALL(read_timeout)

struct Hidapi {
#define CORVALE_DECLARE(name) decltype(&hid_##name) name;
  CORVALE_HIDAPI_CALLS(CORVALE_DECLARE)
#undef CORVALE_DECLARE
};

// Made only from an open hidapi.
class HidapiDevice : public HidDevice {
 public:
  HidapiDevice(const Hidapi& api, hid_device* handle) : api_(api), handle_(handle) {}
  ~HidapiDevice() override { api_.close(handle_); }

  int Write(const uint8_t* report, size_t length) override {
    // A device that numbers its output reports numbers its input reports too.
    if (length > 0 && report[0] != 0) numbered_ = true;
    return api_.write(handle_, report, length);
  }

  int Read(uint8_t* buffer, size_t length, int timeoutMs) override {
    // hidapi puts the report id first only for devices that number their reports; for the others
    // we put a 0 there, so replies have one layout whatever the device does.
    if (numbered_) return api_.read_timeout(handle_, buffer, length, timeoutMs);
    if (length < 2) return -1;
    const int n = api_.read_timeout(handle_, buffer + 1, length - 1, timeoutMs);
    if (n <= 0) return n;
    buffer[0] = 0;
    return n + 1;
  }

 private:
  const Hidapi& api_;
  hid_device* handle_;
  std::atomic<bool> numbered_{false};
};

class HidapiBus : public HidBus {
 public:
  explicit HidapiBus(std::string soname) : hidapi_(std::move(soname)) {}

  std::string UnusableLibrary() override {
    Api();
    return hidapi_.Unusable();
  }

  std::vector<HidInterfaceInfo> Enumerate(uint16_t vendorId, uint16_t productId) override {
    std::vector<HidInterfaceInfo> found;
    const Hidapi* api = Api();
    if (!api) return found;
    hid_device_info* list = api->enumerate(vendorId, productId);
    for (hid_device_info* it = list; it != nullptr; it = it->next) {
      HidInterfaceInfo info;
      info.path = it->path ? it->path : "";
      info.vendorId = it->vendor_id;
      info.productId = it->product_id;
      info.usagePage = it->usage_page;
      info.usage = it->usage;
      info.interfaceNumber = it->interface_number;
      found.push_back(std::move(info));
    }
    api->free_enumeration(list);
    return found;
  }

  std::unique_ptr<HidDevice> Open(const std::string& path) override {
    const Hidapi* api = Api();
    if (!api) return nullptr;
    hid_device* handle = api->open_path(path.c_str());
    if (handle == nullptr) return nullptr;
    return std::make_unique<HidapiDevice>(*api, handle);
  }

  // hidapi does not say why an open failed; the hidraw node it opens does.
  DeviceAccess Access(const std::string& path) override {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
      ::close(fd);
      return DeviceAccess::kOpenable;
    }
    switch (errno) {
      case EACCES:
      case EPERM: return DeviceAccess::kAccessDenied;
      case EBUSY: return DeviceAccess::kBusy;
      case ENOENT:
      case ENODEV:
      case ENXIO: return DeviceAccess::kGone;
      default: return DeviceAccess::kFailed;
    }
  }

 private:
  // hidapi opened and set up once, at the first look at the bus; nullptr when it cannot be.
  const Hidapi* Api() {
    return hidapi_.Get(
        [](LateLibrary& library, Hidapi& calls) {
#define CORVALE_BIND(name) library.Bind(calls.name, "hid_" #name);
          CORVALE_HIDAPI_CALLS(CORVALE_BIND)
#undef CORVALE_BIND
        },
        [](Hidapi& calls) { return calls.init() == 0; });
  }

  LateCalls<Hidapi> hidapi_;
};

}  // namespace

HidBus& HidBus::Real() {
  static HidapiBus bus("libhidapi-hidraw.so.0");
  return bus;
}

std::unique_ptr<HidBus> HidBus::OnLibrary(const std::string& soname) { return std::make_unique<HidapiBus>(soname); }

}  // namespace platform
