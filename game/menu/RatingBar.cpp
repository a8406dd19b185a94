/*
 * Keeps the star images, the stored rating and the onRatingSet listeners in step. The first frame
 * loads the rating and announces it; after that a tap goes through onStarCheck, which relights the
 * stars, stores the new value and announces it. OkFeedback then acts on curRating.
 */
#include "game/menu/RatingBar.h"

#include "engine/platform/PercentEncoding.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Image.h"
#include "game/menu/GameLinks.h"
#include "game/menu/MenuToast.h"
#include "game/state/SharedPref.h"

namespace game {

void RatingBar::OnFirstFrame() {
  curRating = getRating();
  // The 4 is only shown and announced, not stored, so getRating still returns 0 until a star is
  // tapped.
  if (curRating == 0) curRating = 4;
  showStars(curRating);
  onRatingSet.Invoke(curRating);
}

int RatingBar::getRating() const { return SharedPref::Instance().GetInt(KEY_RATING_STARS); }

void RatingBar::setRating(int rating) { SharedPref::Instance().SetInt(KEY_RATING_STARS, rating); }

void RatingBar::showStars(int rating) {
  for (std::size_t i = 0; i < stars.size() && static_cast<int>(i) < rating; ++i) {
    if (engine::Image* star = stars[i].Get()) star->Enabled(true);
  }
}

void RatingBar::onStarCheck(int index) {
  for (std::size_t i = 0; i < stars.size(); ++i) {
    // Stars up to the tapped one are lit and the rest put out: index 2 lights three stars and
    // gives a rating of 3.
    if (engine::Image* star = stars[i].Get()) star->Enabled(static_cast<int>(i) <= index);
  }
  curRating = index + 1;
  setRating(curRating);
  onRatingSet.Invoke(curRating);
}

void RatingBar::OkFeedback() {
  if (curRating >= 4) MenuToast::Open(GameLinks::Instance().RatingPage(), MenuToast::kOpeningStore);
}

void RatingBar::sendMail() {
  const GameLinks& links = GameLinks::Instance();
  sendEmail(links.FeedbackAddress(), links.FeedbackSubject(), " ");
}

void RatingBar::sendEmail(const std::string& toEmail, const std::string& emailSubject,
                          const std::string& emailBody) {
  engine::UrlOpener::OpenUrl(engine::MailtoUrl(toEmail, emailSubject, emailBody));
}

}  // namespace game
