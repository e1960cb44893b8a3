#pragma once
// The libcurl implementation of platform::Http.
#include <chrono>
#include <string>

#include "platform/Http.h"

namespace platform {

struct CurlHttpOptions {
  // PEM file of the certificate authorities to trust; empty trusts the system's store.
  std::string caFile;
  // The longest a connection may take, name look-up included.
  long connectTimeoutSeconds = 30;
  // A transfer that moves no byte for this long is abandoned as incomplete; zero for no such limit.
  long stallTimeoutSeconds = 60;
  // The library opened at the first transfer.
  std::string library = "libcurl.so.4";
  // How long a wait for the server lasts at most before the receiver's Cancelled() is asked again;
  // a stop on its token ends the wait at once.
  std::chrono::milliseconds pollBackstop{500};
};

class CurlHttp : public Http {
 public:
  explicit CurlHttp(CurlHttpOptions options = {});
  HttpResult Fetch(const std::string& url, HttpReceiver& receiver) override;
  // Transfers whose thread has not ended yet, those a cancel or a limit left to a name look-up
  // that hangs included.
  static int TransfersRunning();
  // True once a transfer has ended, or been left to end on its own, before its name look-up did.
  // Until the program ends, that transfer may still run, or the library's own look-up thread
  // under it, which a library of 7.87 or later no longer waits for.
  static bool LeftATransferBehind();

 private:
  CurlHttpOptions options_;
};

}  // namespace platform
