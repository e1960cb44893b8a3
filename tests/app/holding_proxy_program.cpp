// An HTTPS proxy on 127.0.0.1 that never gets anywhere: it answers each CONNECT as made, then holds
// the tunnel silent, so a client's transfer stays under way inside its TLS handshake for as long as
// the client waits. It writes its port on the first line of standard output, then "held" for each
// tunnel it holds. Runs until it is killed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

int main() {
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::perror("holding proxy");
    return 1;
  }
  std::printf("%d\n", ntohs(address.sin_port));
  std::fflush(stdout);
  struct Connection {
    std::string request;  // as far as it came
    bool tunnel = false;  // answered: what comes now gets no answer
  };
  std::map<int, Connection> connections;
  for (;;) {
    std::vector<pollfd> fds{{listener, POLLIN, 0}};
    for (const auto& entry : connections) fds.push_back({entry.first, POLLIN, 0});
    if (poll(fds.data(), fds.size(), -1) < 0) continue;
    for (const pollfd& ready : fds) {
      if (!(ready.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      if (ready.fd == listener) {
        const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) connections[connection];
        continue;
      }
      char buffer[4096];
      const ssize_t got = read(ready.fd, buffer, sizeof buffer);
      if (got <= 0) {
        close(ready.fd);
        connections.erase(ready.fd);
        continue;
      }
      Connection& connection = connections[ready.fd];
      if (connection.tunnel) continue;
      connection.request.append(buffer, static_cast<size_t>(got));
      if (connection.request.find("\r\n\r\n") == std::string::npos) continue;
      static const char kMade[] = "HTTP/1.1 200 Connection established\r\n\r\n";
      if (write(ready.fd, kMade, std::strlen(kMade)) < 0) continue;
      connection.tunnel = true;
      std::printf("held\n");
      std::fflush(stdout);
    }
  }
}
