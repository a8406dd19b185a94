#pragma once
// The rating panel's stars: the stored rating lit on arrival (four stars when the player has
// not rated yet), a tap on a star rates, and a rating of four or more leads to the store.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

namespace game {

class RatingBar : public engine::Component {
 public:
  using RatingEvent = engine::UiEvent<int>;

  static constexpr std::string_view KEY_RATING_STARS = "rating-stars";

  // In order; a star is lit while its image is enabled.
  std::vector<engine::Ref<engine::Image>> stars;
  int curRating = 0;
  RatingEvent onRatingSet;

  void OnFirstFrame() override;
  // The star buttons, 0 for the first star.
  void onStarCheck(int index);
  void setRating(int rating);
  int getRating() const;
  void showStars(int rating);
  void OkFeedback();
  void sendMail();
  // The parts are percent-encoded into the link, so that a subject or body cannot add
  // fields of its own to the mail.
  void sendEmail(const std::string& toEmail, const std::string& emailSubject,
                 const std::string& emailBody);
};

}  // namespace game
