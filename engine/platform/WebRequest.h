#pragma once
// One HTTP(S) GET with libcurl, for the version check and the like. No thread of its own: the
// transfer runs on a curl multi handle that is advanced (without blocking) whenever the main
// thread asks after it, which a routine waiting on Send() does once a frame. So the result
// always arrives on the main thread, during a frame, and game code needs no locks.
//
//   engine::WebRequest request = engine::WebRequest::Get(url);
//   co_await request.Send();
//   if (request.Failed()) engine::LogError("ERROR: {}", request.Error());
//
// TLS peers and host names are always verified. Only http and https are spoken (also on
// redirects). A status of 400 or above is a failure with the status as its error text, since
// libcurl itself reports such answers as a success.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace engine {

enum class WebRequestResult : std::int32_t {
  InProgress = 0,
  Success = 1,
  ConnectionError = 2,  // no answer: refused, unresolved, timed out, TLS failure, body too big
  ProtocolError = 3,    // an answer with an HTTP error status
};

struct WebRequestOptions {
  std::chrono::milliseconds connectTimeout{10000};
  // The whole transfer, connecting included.
  std::chrono::milliseconds totalTimeout{20000};
  // A larger body fails the request rather than filling memory.
  std::size_t maxBodyBytes = 1 << 20;
};

class WebRequest {
 public:
  // Starts a GET of `url`. A request that cannot even be set up fails at once (IsDone()).
  static WebRequest Get(std::string url, const WebRequestOptions& options = {});

  WebRequest() = default;

  // A wait for the routine: resumes in the first frame in which the request is done.
  WaitUntil Send() const;
  // Advances the transfer and says whether it has ended.
  bool IsDone() const;
  WebRequestResult Result() const;
  bool Failed() const;
  // The HTTP status of the answer; 0 when none came.
  long ResponseCode() const;
  // The body of the answer (also of an error answer).
  const std::string& Text() const;
  // What went wrong, empty on success.
  const std::string& Error() const;
  const std::string& Url() const;
  // Drops the transfer; a request is also aborted when the last copy of it goes.
  void Abort();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine
