#pragma once
// A plain-HTTP server on 127.0.0.1 for the transport's tests. It takes one connection at a time,
// reads its request and gives it one fixed answer, or none: a silent server holds the connection,
// sending nothing, until the client hangs up or the server goes.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testing_platform {

class PlainServer {
 public:
  // `answer` goes out as it stands (status line, headers, body); empty for a silent server.
  explicit PlainServer(std::string answer);
  ~PlainServer();
  PlainServer(const PlainServer&) = delete;
  PlainServer& operator=(const PlainServer&) = delete;

  // 0 when no port could be had.
  int Port() const { return port_; }
  std::string Url(const std::string& path) const;
  // Waits up to a minute until `count` requests have arrived whole; false when they have not.
  bool AwaitRequests(int count);

 private:
  void Serve();
  // Waits until `fd` can be read; false when the server stops first.
  bool Readable(int fd);
  void Answer(int connection);

  const std::string answer_;
  int listener_ = -1;
  int stop_ = -1;  // an eventfd the destructor signals
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  int requests_ = 0;
  std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace testing_platform
