#pragma once
// The addresses outside the game that the menus open or ask: the game's store page (shared
// and rated), the maker's page, two other games' pages, the loading screen's promotion, the
// privacy policy, the feedback mail and the version service. Authored in
// content/links/links.json; a shared asset, so every scene reads the same.

#include <array>
#include <string>

#include "game/state/SharedAsset.h"

namespace game {

class ContentFile;

class GameLinks : public SharedAsset {
 public:
  // The process-wide links, read from content on first use. A bad links file is logged with
  // its line and leaves every address empty, which the URL opener refuses.
  static GameLinks& Instance();

  // Reads and checks a links file: every field present, the pages http(s) links with a host,
  // the version service an https one, the feedback address one address. Throws ContentError
  // naming the file, the line and the field.
  static GameLinks Read(const ContentFile& file);
  void OnAfterDeserialize() override {}

  const std::string& StorePage() const { return storePage_; }
  const std::string& RatingPage() const { return ratingPage_; }
  const std::string& DeveloperPage() const { return developerPage_; }
  const std::array<std::string, 2>& OtherGamePages() const { return otherGamePages_; }
  const std::string& PromotionPage() const { return promotionPage_; }
  const std::string& PrivacyPolicy() const { return privacyPolicy_; }
  const std::string& FeedbackAddress() const { return feedbackAddress_; }
  const std::string& FeedbackSubject() const { return feedbackSubject_; }
  // The version service's base address, without a trailing '/'.
  const std::string& VersionService() const { return versionService_; }

 private:
  std::string storePage_;
  std::string ratingPage_;
  std::string developerPage_;
  std::array<std::string, 2> otherGamePages_;
  std::string promotionPage_;
  std::string privacyPolicy_;
  std::string feedbackAddress_;
  std::string feedbackSubject_;
  std::string versionService_;
};

}  // namespace game
