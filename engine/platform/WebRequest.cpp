/*
 * Get builds one heap State holding the libcurl handles, the outcome and the body, and copies of a
 * WebRequest share it. Poll moves the transfer on and runs from Get, from IsDone and from the wait
 * that Send returns; Result, Text and the other getters only read. A finished transfer goes from
 * Poll through Complete to Finish, which records the outcome and frees the handles, so the outcome
 * is set once.
 */
#include "engine/platform/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

struct WebRequest::State {
  std::string url;
  std::size_t maxBodyBytes = 0;
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  WebRequestResult result = WebRequestResult::InProgress;
  long responseCode = 0;
  std::string text;
  std::string error;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  bool bodyTooBig = false;

  State() = default;
  // No copies, since libcurl holds raw pointers to this object and to its errorBuffer.
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() { Release(); }

  // The easy handle leaves the multi handle before either is freed, the order libcurl requires.
  // Nulling both lets the destructor call this again after Finish.
  void Release() {
    if (multi != nullptr && easy != nullptr) curl_multi_remove_handle(multi, easy);
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (multi != nullptr) curl_multi_cleanup(multi);
    easy = nullptr;
    multi = nullptr;
  }

  void Finish(WebRequestResult finalResult, std::string message) {
    result = finalResult;
    error = std::move(message);
    Release();
  }

  void Poll() {
    if (result != WebRequestResult::InProgress || multi == nullptr) return;
    int running = 0;
    CURLMcode pumped = curl_multi_perform(multi, &running);
    if (pumped != CURLM_OK) {
      Finish(WebRequestResult::ConnectionError, curl_multi_strerror(pumped));
      return;
    }
    int left = 0;
    // Completion is read from the message queue, not from the running count. The message dies with
    // the handles that Complete frees, so the loop returns at once instead of reading on.
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Complete(message->data.result);
      return;
    }
  }

  void Complete(CURLcode code) {
    if (code != CURLE_OK) {
      // An oversized body reaches here as a plain write error, so the flag is checked first to
      // name the real cause. The buffer's text is more detailed than the generic one but may be
      // empty.
      std::string message =
          bodyTooBig ? "the answer is larger than " + std::to_string(maxBodyBytes) + " bytes"
          : errorBuffer[0] != '\0' ? std::string(errorBuffer)
                                   : std::string(curl_easy_strerror(code));
      Finish(WebRequestResult::ConnectionError, std::move(message));
      return;
    }
    // Must be read before Finish, which frees the easy handle. A 404 gives "HTTP 404" and keeps
    // its body in text; a 304 counts as Success.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode);
    if (responseCode >= 400) {
      Finish(WebRequestResult::ProtocolError, "HTTP " + std::to_string(responseCode));
      return;
    }
    Finish(WebRequestResult::Success, {});
  }

  static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto* state = static_cast<State*>(user);
    const std::size_t bytes = size * count;
    // A body of exactly maxBodyBytes still passes: with a limit of 1048576 and 1048000 bytes held,
    // 576 more fit and 577 do not. Bytes already stored stay in text.
    if (state->text.size() + bytes > state->maxBodyBytes) {
      state->bodyTooBig = true;
      return 0;  // aborts the transfer
    }
    state->text.append(data, bytes);
    return bytes;
  }
};

namespace {

bool GlobalInit() {
  // Runs once per process. A failure is remembered too, so each later request then fails in Get.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

// libcurl reads a timeout of 0 as "use the default" or "no limit", so zero and negative durations
// become 1 ms.
long Milliseconds(std::chrono::milliseconds duration) {
  return static_cast<long>(std::max<std::chrono::milliseconds::rep>(duration.count(), 1));
}

}  // namespace

WebRequest WebRequest::Get(std::string url, const WebRequestOptions& options) {
  WebRequest request;
  // The State's heap address stays the same when the WebRequest is returned or copied, which keeps
  // the pointers given to libcurl below valid.
  request.state_ = std::make_shared<State>();
  State& state = *request.state_;
  state.url = std::move(url);
  state.maxBodyBytes = options.maxBodyBytes;
  if (!GlobalInit()) {
    state.Finish(WebRequestResult::ConnectionError, "libcurl could not start");
    return request;
  }
  state.easy = curl_easy_init();
  state.multi = curl_multi_init();
  if (state.easy == nullptr || state.multi == nullptr) {
    state.Finish(WebRequestResult::ConnectionError, "libcurl could not make a request");
    return request;
  }
  CURL* easy = state.easy;
  // The first option that fails turns set false and skips the rest, and the request then ends as a
  // ConnectionError.
  bool set = curl_easy_setopt(easy, CURLOPT_URL, state.url.c_str()) == CURLE_OK;
  set = set && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  set = set && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
  set = set && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
  set = set && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L) == CURLE_OK;
  set = set && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
  set = set && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
  set = set && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                                Milliseconds(options.connectTimeout)) == CURLE_OK;
  set = set &&
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(options.totalTimeout)) == CURLE_OK;
  set = set && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  set = set && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state.errorBuffer) == CURLE_OK;
  set = set && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &State::Receive) == CURLE_OK;
  set = set && curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state) == CURLE_OK;
  if (!set || curl_multi_add_handle(state.multi, easy) != CURLM_OK) {
    state.Finish(WebRequestResult::ConnectionError, state.errorBuffer[0] != '\0'
                                                        ? state.errorBuffer
                                                        : "the request could not be set up");
    return request;
  }
  // Starts connecting now rather than at the first wait.
  state.Poll();
  return request;
}

WaitUntil WebRequest::Send() const {
  // The wait holds its own reference, so the transfer lives on while a routine waits, even if the
  // WebRequest itself is gone. A default-made request counts as done at once.
  std::shared_ptr<State> state = state_;
  return WaitUntil{[state] {
    if (!state) return true;
    state->Poll();
    return state->result != WebRequestResult::InProgress;
  }};
}

bool WebRequest::IsDone() const {
  if (!state_) return true;
  state_->Poll();
  return state_->result != WebRequestResult::InProgress;
}

WebRequestResult WebRequest::Result() const {
  // A request without a State reads as done and failed, so callers need no separate check for it.
  return state_ ? state_->result : WebRequestResult::ConnectionError;
}

bool WebRequest::Failed() const {
  const WebRequestResult result = Result();
  return result == WebRequestResult::ConnectionError || result == WebRequestResult::ProtocolError;
}

long WebRequest::ResponseCode() const { return state_ ? state_->responseCode : 0; }

namespace {
// Static strings, because the getters return references that must outlive the call.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}
const std::string& NoRequest() {
  static const std::string text = "no request was made";
  return text;
}
}  // namespace

const std::string& WebRequest::Text() const { return state_ ? state_->text : Empty(); }

const std::string& WebRequest::Error() const { return state_ ? state_->error : NoRequest(); }

const std::string& WebRequest::Url() const { return state_ ? state_->url : Empty(); }

void WebRequest::Abort() {
  // A request that has already ended keeps its result. Otherwise the result changes here, so a
  // pending Send wait ends at its next check.
  if (state_ && state_->result == WebRequestResult::InProgress) {
    state_->Finish(WebRequestResult::ConnectionError, "aborted");
  }
}

}  // namespace engine
