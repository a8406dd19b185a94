/*
 * Runs web requests against loopback servers and checks how each ending is reported: success, an
 * HTTP error status, no usable answer, or an abort. Plain tests poll IsDone through WaitDone
 * without calling Send, so Get alone has to set the transfer going. One test instead awaits Send
 * inside a component's routine while the engine runs frames, and checks the thread and frame on
 * which it resumed.
 */
#include "engine/platform/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "support/LoopbackHttpServer.h"

namespace engine {
namespace {

using testing_support::LoopbackHttpServer;
using Clock = std::chrono::steady_clock;

// Polls as the frame loop would, for at most `limit`.
bool WaitDone(const WebRequest& request,
              std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  const auto end = Clock::now() + limit;
  while (!request.IsDone()) {
    // The limit is tested only while the request is unfinished, so one that completes during the
    // last sleep still counts as done.
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

TEST(WebRequestTest, StatusDecidesSuccessAndErrorAnswersAreFailures) {
  struct Case {
    int status;
    const char* body;
    WebRequestResult result;
    const char* error;
  };
  const Case cases[] = {
      {200, "1.3", WebRequestResult::Success, ""},
      {204, "", WebRequestResult::Success, ""},
      {404, "no such page", WebRequestResult::ProtocolError, "HTTP 404"},
      {500, "oops", WebRequestResult::ProtocolError, "HTTP 500"},
  };
  LoopbackHttpServer server;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    server.SetReply(c.status, c.body);
    WebRequest request = WebRequest::Get(server.BaseUrl() + "/version?package=a");
    ASSERT_TRUE(WaitDone(request));
    EXPECT_EQ(request.Result(), c.result);
    EXPECT_EQ(request.Failed(), c.result != WebRequestResult::Success);
    EXPECT_EQ(request.ResponseCode(), c.status);
    // The body is kept for error answers too: the 404 row is a failure, yet its text is still "no
    // such page".
    EXPECT_EQ(request.Text(), c.body);
    EXPECT_EQ(request.Error(), c.error);
  }
  // Four rows must give exactly four requests, so a failed status is not retried.
  ASSERT_EQ(server.Targets().size(), 4u);
  EXPECT_EQ(server.Targets()[0], "/version?package=a");
}

TEST(WebRequestTest, NoAnswerIsAConnectionError) {
  // The servers are declared before the requests that use them, so they are destroyed after them.
  LoopbackHttpServer silent;
  silent.SetReply({200, "", true});
  LoopbackHttpServer down(false);
  LoopbackHttpServer big;
  // 4096 bytes against a limit of 1000, so the transfer has to end early.
  big.SetReply(200, std::string(4096, 'x'));
  WebRequestOptions shortWait;
  shortWait.totalTimeout = std::chrono::milliseconds(300);
  WebRequestOptions smallBody;
  smallBody.maxBodyBytes = 1000;

  struct Case {
    const char* what;
    WebRequest request;
  };
  // All the requests are created before the first wait, so they can overlap. The checks after the
  // loop use rows 0 and 2 by index, so keep the order when adding rows.
  Case cases[] = {
      {"held without an answer past the total timeout",
       WebRequest::Get(silent.BaseUrl() + "/", shortWait)},
      {"refused", WebRequest::Get(down.BaseUrl() + "/")},
      {"a body past the limit", WebRequest::Get(big.BaseUrl() + "/", smallBody)},
      // A plain HTTP server behind an https link fails the TLS handshake.
      {"no TLS where https is asked",
       WebRequest::Get("https://127.0.0.1:" + std::to_string(big.Port()) + "/")},
      {"a scheme other than http(s)", WebRequest::Get("file:///etc/hostname")},
      {"not a link", WebRequest::Get("")},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WaitDone(c.request));
    EXPECT_EQ(c.request.Result(), WebRequestResult::ConnectionError);
    EXPECT_TRUE(c.request.Failed());
    // Zero stands for no status, even for the oversized body, whose server did answer with 200.
    EXPECT_EQ(c.request.ResponseCode(), 0);
    EXPECT_FALSE(c.request.Error().empty());
  }
  EXPECT_NE(cases[0].request.Error().find("timed out"), std::string::npos)
      << cases[0].request.Error();
  EXPECT_NE(cases[2].request.Error().find("1000 bytes"), std::string::npos)
      << cases[2].request.Error();
}

// A routine that waits for a request and notes where and when it resumed.
class Fetcher : public Component {
 public:
  std::string url;
  bool finished = false;
  std::string text;
  std::thread::id thread;
  std::uint64_t frame = 0;

  void OnFirstFrame() override { StartRoutine(Fetch()); }

 private:
  Routine Fetch() {
    WebRequest request = WebRequest::Get(url);
    // Control returns to the engine here until the request ends. Nothing after this line suspends
    // again, so once finished is seen set on the main thread, the other fields are filled in too.
    co_await request.Send();
    finished = true;
    text = request.Text();
    thread = std::this_thread::get_id();
    frame = GetEngine().GetTime().FrameCount();
  }
};

TEST(WebRequestTest, AWaitingRoutineResumesOnTheMainThreadDuringAFrame) {
  LoopbackHttpServer server;
  server.SetReply(200, "1.2");
  Engine engine;
  auto& fetcher = engine.ActiveScene().CreateObject("fetcher").AddComponent<Fetcher>();
  // Must be set before the first RunFrame, because the routine reads it when it starts.
  fetcher.url = server.BaseUrl() + "/";
  const auto end = Clock::now() + std::chrono::seconds(5);
  while (!fetcher.finished && Clock::now() < end) {
    engine.RunFrame(0.02f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(fetcher.finished);
  EXPECT_EQ(fetcher.text, "1.2");
  EXPECT_EQ(fetcher.thread, std::this_thread::get_id());
  // The loop runs no further frame once finished is set, so the engine's count still belongs to
  // the frame that resumed the routine.
  EXPECT_EQ(fetcher.frame, engine.GetTime().FrameCount());
}

TEST(WebRequestTest, AbortingEndsTheTransferAsAFailure) {
  LoopbackHttpServer silent;
  silent.SetReply({200, "", true});
  WebRequest request = WebRequest::Get(silent.BaseUrl() + "/");
  // The server holds its answer, so the request cannot have completed by itself before the abort.
  EXPECT_FALSE(request.IsDone());
  request.Abort();
  // There is no wait after Abort, so it must settle the result before it returns.
  EXPECT_TRUE(request.IsDone());
  EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(request.Error(), "aborted");
}

}  // namespace
}  // namespace engine
