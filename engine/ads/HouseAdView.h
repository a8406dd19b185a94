#pragma once
// A full-screen house ad over everything else: a card promoting one of our buses, with its
// title and a silhouette made of interface shapes. An interstitial's "Close" button wakes
// after a few seconds; a video counts down with a "Skip" button, tells when it has been
// watched and then offers "Close". Times are real seconds (play may be frozen meanwhile).
// The view lives on a root object kept across scene loads and destroys it when closed.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;
class Scene;
class Text;
struct HouseAdBus;

enum class HouseAdKind : std::int32_t { Interstitial = 0, Video = 1 };

class HouseAdView : public Component {
 public:
  struct Options {
    HouseAdKind kind = HouseAdKind::Interstitial;
    bool testAd = false;
    float closeDelaySeconds = 3.0f;
    float videoSeconds = 5.0f;
    std::function<void()> onWatched;  // a video that ran to its end
    std::function<void()> onClosed;   // closed or skipped; ends the view
  };

  static HouseAdView& Open(Scene& scene, Options options);
  // The view on the screen (the latest opened), or nullptr.
  static HouseAdView* Showing();

  HouseAdKind Kind() const { return options_.kind; }
  const std::string& Title() const { return title_; }
  bool Watched() const { return watched_; }
  bool IsClosed() const { return closed_; }
  // The one button: "Close" for an interstitial, "Skip" and then "Close" for a video.
  Button* CloseButton() const { return closeButton_.Get(); }
  // Ends the ad as the button does, if the button takes a press now.
  void Close();

  void OnUpdate() override;

 private:
  void Build(Scene& scene, const HouseAdBus& bus);
  void Refresh();
  void Finish();

  Options options_;
  std::string title_;
  float elapsed_ = 0.0f;
  bool watched_ = false;
  bool closed_ = false;
  Ref<Button> closeButton_;
  Ref<Text> buttonLabel_;
  Ref<Text> countdown_;
};

}  // namespace engine
