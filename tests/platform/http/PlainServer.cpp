/*
 * Serves one fixed answer from a background thread that accepts a connection, reads the request's
 * headers, counts it and replies. Waits for a connection or for data go through Readable(), which
 * also watches the stop eventfd, so the destructor can end them. The request count is shared with
 * waiting tests under the mutex.
 */
#include "PlainServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace testing_platform {

PlainServer::PlainServer(std::string answer) : answer_(std::move(answer)) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  stop_ = eventfd(0, EFD_CLOEXEC);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // The zeroed address asks for port 0, so the kernel picks a free one and getsockname reads it
  // back. On failure port_ stays 0 and no thread starts.
  if (listener_ < 0 || stop_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      listen(listener_, 4) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return;
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

// The thread must be joined before its descriptors are closed, as it polls them until it ends.
PlainServer::~PlainServer() {
  // Nobody reads the eventfd, so it stays readable and ends later waits too.
  if (stop_ >= 0) eventfd_write(stop_, 1);
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
  if (stop_ >= 0) close(stop_);
}

std::string PlainServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool PlainServer::AwaitRequests(int count) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::minutes(1), [&] { return requests_ >= count; });
}

bool PlainServer::Readable(int fd) {
  pollfd entries[] = {{fd, POLLIN, 0}, {stop_, POLLIN, 0}};
  int ready = 0;
  do {
    ready = poll(entries, 2, -1);
  } while (ready < 0 && errno == EINTR);
  // Stop wins when both are ready. A hang-up also counts as ready, and recv then reports it.
  return ready > 0 && !(entries[1].revents & POLLIN);
}

void PlainServer::Serve() {
  while (Readable(listener_)) {
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    Answer(connection);
    close(connection);
  }
}

void PlainServer::Answer(int connection) {
  std::string request;
  char buffer[4096];
  // Searches all that was gathered, so an end marker split across two reads is still found. A
  // request body is not waited for.
  while (request.find("\r\n\r\n") == std::string::npos) {
    if (!Readable(connection)) return;
    const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    request.append(buffer, static_cast<size_t>(got));
  }
  {
    // Counted before the reply, so AwaitRequests() also returns for a silent server.
    std::lock_guard lock(mutex_);
    ++requests_;
    changed_.notify_all();
  }
  if (!answer_.empty()) {
    // Without MSG_NOSIGNAL, a client that has already hung up could end the whole test program
    // with SIGPIPE.
    send(connection, answer_.data(), answer_.size(), MSG_NOSIGNAL);
    return;
  }
  // Silent until the client hangs up.
  while (Readable(connection) && recv(connection, buffer, sizeof buffer, 0) > 0) {
  }
}

}  // namespace testing_platform
