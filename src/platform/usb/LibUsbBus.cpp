// The real USB bus on libusb-1.0, opened at the first look at the bus (platform::LateLibrary). One
// libusb context serves the whole process.
#include <libusb.h>

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/LateLibrary.h"
#include "platform/UsbBus.h"
#include "platform/usb/UsbDescriptors.h"

namespace platform {

namespace {

// The calls used here, each bound to libusb_<name>.
#define CORVALE_LIBUSB_CALLS(CALL)                                                                  \
  CALL(init) CALL(get_device_list) CALL(free_device_list) CALL(get_bus_number) CALL(get_port_numbers) \
  CALL(get_device_descriptor) CALL(open) CALL(close) CALL(set_auto_detach_kernel_driver)            \
  CALL(claim_interface) CALL(release_interface) CALL(control_transfer) CALL(interrupt_transfer)     \
  CALL(reset_device) CALL(get_configuration) CALL(get_device) CALL(get_config_descriptor)           \
  CALL(free_config_descriptor)

struct LibUsb {
#define CORVALE_DECLARE(name) decltype(&libusb_##name) name;
  CORVALE_LIBUSB_CALLS(CORVALE_DECLARE)
#undef CORVALE_DECLARE
  libusb_context* context;
};

int MapError(int rc) {
  switch (rc) {
    case LIBUSB_ERROR_TIMEOUT: return kUsbTimeout;
    case LIBUSB_ERROR_PIPE: return kUsbStall;
    case LIBUSB_ERROR_NO_DEVICE: return kUsbNoDevice;
    default: return kUsbError;
  }
}

// "bus-port.port...", as the kernel names the device in sysfs; "usbN" for a root hub.
std::string PathOf(const LibUsb& usb, libusb_device* device) {
  const int bus = usb.get_bus_number(device);
  uint8_t ports[8];
  const int depth = usb.get_port_numbers(device, ports, sizeof ports);
  if (depth <= 0) return "usb" + std::to_string(bus);
  std::string path = std::to_string(bus) + "-";
  for (int i = 0; i < depth; ++i) {
    if (i > 0) path += '.';
    path += std::to_string(ports[i]);
  }
  return path;
}

DeviceAccess AccessOf(int rc) {
  switch (rc) {
    case LIBUSB_SUCCESS: return DeviceAccess::kOpenable;
    case LIBUSB_ERROR_ACCESS: return DeviceAccess::kAccessDenied;
    case LIBUSB_ERROR_BUSY: return DeviceAccess::kBusy;
    case LIBUSB_ERROR_NO_DEVICE:
    case LIBUSB_ERROR_NOT_FOUND: return DeviceAccess::kGone;
    default: return DeviceAccess::kFailed;
  }
}

// The devices on the bus now; none without libusb.
class DeviceList {
 public:
  explicit DeviceList(const LibUsb* usb) : usb_(usb) {
    if (usb_) {
      const ssize_t count = usb_->get_device_list(usb_->context, &list_);
      count_ = count > 0 ? static_cast<size_t>(count) : 0;
      read_ = count >= 0;
    }
  }
  ~DeviceList() {
    if (list_) usb_->free_device_list(list_, 1);
  }
  DeviceList(const DeviceList&) = delete;
  DeviceList& operator=(const DeviceList&) = delete;

  bool read() const { return read_; }
  size_t size() const { return count_; }
  libusb_device* operator[](size_t i) const { return list_[i]; }
  // libusb's calls, for a list that was read.
  const LibUsb& usb() const { return *usb_; }

 private:
  const LibUsb* usb_;
  libusb_device** list_ = nullptr;
  size_t count_ = 0;
  bool read_ = false;
};

class LibUsbDevice : public UsbDevice {
 public:
  LibUsbDevice(const LibUsb& usb, libusb_device_handle* handle) : usb_(usb), handle_(handle) {
    // Detach a kernel driver for as long as we hold an interface; releasing gives it back.
    usb_.set_auto_detach_kernel_driver(handle_, 1);
  }
  ~LibUsbDevice() override {
    for (int number : claimed_) usb_.release_interface(handle_, number);
    usb_.close(handle_);
  }

  bool ClaimInterface(int number) override {
    if (usb_.claim_interface(handle_, number) != 0) return false;
    claimed_.insert(number);
    return true;
  }

  void ReleaseInterface(int number) override {
    if (claimed_.erase(number)) usb_.release_interface(handle_, number);
  }

  int ControlTransfer(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                      uint8_t* data, uint16_t length, unsigned timeoutMs) override {
    const int rc = usb_.control_transfer(handle_, requestType, request, value, index, data, length, timeoutMs);
    return rc >= 0 ? rc : MapError(rc);
  }

  int InterruptIn(uint8_t endpoint, uint8_t* data, int length, unsigned timeoutMs) override {
    int transferred = 0;
    const int rc = usb_.interrupt_transfer(handle_, endpoint, data, length, &transferred, timeoutMs);
    if (rc == 0 || (rc == LIBUSB_ERROR_TIMEOUT && transferred > 0)) return transferred;
    return MapError(rc);
  }

  bool Reset() override {
    claimed_.clear();
    const int rc = usb_.reset_device(handle_);
    // A device that comes back under another identity is gone from this handle: that is the
    // expected outcome of a reset into or out of DFU mode.
    return rc == 0 || rc == LIBUSB_ERROR_NOT_FOUND || rc == LIBUSB_ERROR_NO_DEVICE;
  }

  std::vector<uint8_t> ConfigDescriptor() override {
    const int index = ActiveConfigIndex();
    if (index < 0) return {};
    return FetchConfigDescriptor([&](uint8_t* data, uint16_t length) { return GetConfigDescriptor(index, data, length); });
  }

 private:
  // Descriptor index of the active configuration (the device lists them by index, the bus selects
  // them by value).
  int ActiveConfigIndex() {
    int value = 0;
    if (usb_.get_configuration(handle_, &value) != 0) return -1;
    libusb_device* device = usb_.get_device(handle_);
    libusb_device_descriptor descriptor{};
    if (usb_.get_device_descriptor(device, &descriptor) != 0) return -1;
    for (int i = 0; i < descriptor.bNumConfigurations; ++i) {
      libusb_config_descriptor* config = nullptr;
      if (usb_.get_config_descriptor(device, static_cast<uint8_t>(i), &config) != 0) continue;
      const bool active = config->bConfigurationValue == value;
      usb_.free_config_descriptor(config);
      if (active) return i;
    }
    return descriptor.bNumConfigurations > 0 ? 0 : -1;
  }

  int GetConfigDescriptor(int index, uint8_t* data, uint16_t length) {
    constexpr unsigned kTimeoutMs = 1000;
    return usb_.control_transfer(handle_, LIBUSB_ENDPOINT_IN, LIBUSB_REQUEST_GET_DESCRIPTOR,
                                 static_cast<uint16_t>((LIBUSB_DT_CONFIG << 8) | index), 0, data, length,
                                 kTimeoutMs);
  }

  const LibUsb& usb_;
  libusb_device_handle* handle_;
  std::set<int> claimed_;
};

class LibUsbBus : public UsbBus {
 public:
  explicit LibUsbBus(std::string soname) : libusb_(std::move(soname)) {}

  std::string UnusableLibrary() override {
    Api();
    return libusb_.Unusable();
  }

  std::vector<UsbDeviceInfo> ListDevices() override { return TryListDevices().value_or(std::vector<UsbDeviceInfo>{}); }

  std::optional<std::vector<UsbDeviceInfo>> TryListDevices() override {
    DeviceList list(Api());
    if (!list.read()) return std::nullopt;
    std::vector<UsbDeviceInfo> devices;
    for (size_t i = 0; i < list.size(); ++i) {
      libusb_device_descriptor descriptor{};
      if (list.usb().get_device_descriptor(list[i], &descriptor) != 0) continue;
      devices.push_back({descriptor.idVendor, descriptor.idProduct, descriptor.bcdDevice, PathOf(list.usb(), list[i])});
    }
    return devices;
  }

  std::unique_ptr<UsbDevice> Open(const UsbDeviceInfo& wanted) override {
    libusb_device_handle* handle = nullptr;
    if (OpenHandle(wanted, &handle) != LIBUSB_SUCCESS) return nullptr;
    return std::make_unique<LibUsbDevice>(*Api(), handle);
  }

  DeviceAccess Access(const UsbDeviceInfo& wanted) override {
    libusb_device_handle* handle = nullptr;
    const int rc = OpenHandle(wanted, &handle);
    if (handle) Api()->close(handle);
    return AccessOf(rc);
  }

 private:
  // libusb opened and set up once, at the first look at the bus; nullptr when it cannot be. A
  // machine without a USB stack (or without access to it) simply has no devices.
  const LibUsb* Api() {
    return libusb_.Get(
        [](LateLibrary& library, LibUsb& calls) {
#define CORVALE_BIND(name) library.Bind(calls.name, "libusb_" #name);
          CORVALE_LIBUSB_CALLS(CORVALE_BIND)
#undef CORVALE_BIND
        },
        [](LibUsb& calls) { return calls.init(&calls.context) == 0; });
  }

  // libusb's result of opening the device at the wanted path with the wanted identity.
  int OpenHandle(const UsbDeviceInfo& wanted, libusb_device_handle** handle) {
    DeviceList list(Api());
    for (size_t i = 0; i < list.size(); ++i) {
      libusb_device_descriptor descriptor{};
      if (list.usb().get_device_descriptor(list[i], &descriptor) != 0) continue;
      if (descriptor.idVendor != wanted.vendorId || descriptor.idProduct != wanted.productId) continue;
      if (PathOf(list.usb(), list[i]) != wanted.path) continue;
      const int rc = list.usb().open(list[i], handle);
      if (rc != LIBUSB_SUCCESS) *handle = nullptr;
      return rc;
    }
    return LIBUSB_ERROR_NO_DEVICE;
  }

  LateCalls<LibUsb> libusb_;
};

}  // namespace

UsbBus& UsbBus::Real() {
  static LibUsbBus bus("libusb-1.0.so.0");
  return bus;
}

std::unique_ptr<UsbBus> UsbBus::OnLibrary(const std::string& soname) { return std::make_unique<LibUsbBus>(soname); }

}  // namespace platform
