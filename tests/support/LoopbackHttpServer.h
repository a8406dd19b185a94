#pragma once
// A tiny HTTP server on 127.0.0.1 for tests of the game's web requests, on a port the system
// picks. It can start down (the port is held but refuses connections) and come up later;
// it answers every request with the reply set last, or holds the connection without a word.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LoopbackHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    bool silent = false;  // accept and never answer
    // How long to hold the connection before answering (the server answers no one else
    // meanwhile).
    std::chrono::milliseconds delay{0};
    bool raw = false;  // send the body alone, with no HTTP status line or headers
  };

  // Holds a port; accepts connections only once up (at once unless `up` is false).
  explicit LoopbackHttpServer(bool up = true) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      throw std::runtime_error("no bind");
    }
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    if (up) Up();
  }

  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  ~LoopbackHttpServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (int held : held_) close(held);
    close(listener_);
  }

  // A bound socket that does not listen refuses connections; listening brings it up.
  void Up() {
    if (thread_.joinable()) return;
    if (listen(listener_, 16) != 0) throw std::runtime_error("no listen");
    thread_ = std::thread([this] { Serve(); });
  }

  int Port() const { return port_; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  void SetReply(Reply reply) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
  }
  void SetReply(int status, std::string body) { SetReply(Reply{status, std::move(body), false}); }

  // The request targets received so far ("/get_version.php?package=...").
  std::vector<std::string> Targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (poll(&waiting, 1, 20) <= 0) continue;
      const int connection = accept(listener_, nullptr, nullptr);
      if (connection < 0) continue;
      Answer(connection);
    }
  }

  void Answer(int connection) {
    std::string request;
    char buffer[1024];
    // Something that is not HTTP (a TLS hello) gets the reply after a short wait anyway.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (request.find("\r\n\r\n") == std::string::npos && !stop_ &&
           std::chrono::steady_clock::now() < giveUp) {
      pollfd readable{connection, POLLIN, 0};
      if (poll(&readable, 1, 20) <= 0) continue;
      const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    Reply reply;
    {
      std::lock_guard lock(mutex_);
      const std::size_t start = request.find(' ');
      const std::size_t end = request.find(' ', start + 1);
      if (start != std::string::npos && end != std::string::npos) {
        targets_.push_back(request.substr(start + 1, end - start - 1));
      }
      reply = reply_;
    }
    if (reply.silent) {
      held_.push_back(connection);
      return;
    }
    const auto answerAt = std::chrono::steady_clock::now() + reply.delay;
    while (!stop_ && std::chrono::steady_clock::now() < answerAt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::string answer = reply.body;
    if (!reply.raw) {
      answer = "HTTP/1.1 " + std::to_string(reply.status) +
               " Status\r\nContent-Type: text/plain\r\n" +
               "Content-Length: " + std::to_string(reply.body.size()) +
               "\r\nConnection: close\r\n\r\n" + reply.body;
    }
    std::size_t sent = 0;
    while (sent < answer.size()) {
      const ssize_t put =
          send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
      if (put <= 0) break;
      sent += static_cast<std::size_t>(put);
    }
    close(connection);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  Reply reply_;
  std::vector<std::string> targets_;
  std::vector<int> held_;  // silent connections, closed at the end
};

}  // namespace testing_support
