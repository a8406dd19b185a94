/*
 * Loads the menus' outside addresses from a content file, all of them or none. Instance() hands a
 * load callback to the shared-asset machinery; the callback runs Read(), which puts each web link
 * through Page() and checks the mail address itself. Read() fills a local object and returns it
 * only at the end, so a failed check leaves no half-filled set.
 */
#include "game/menu/GameLinks.h"

#include <string_view>

#include "engine/platform/UrlOpener.h"
#include "game/state/ContentDirectory.h"
#include "game/state/ContentFile.h"

namespace game {

namespace {

using Pointer = ContentFile::Pointer;

// substr() stops at the end of a shorter text, which then simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string Page(const ContentFile& file, const Pointer& at, std::string_view field) {
  std::string link = file.String(at);
  if (!(StartsWith(link, "https://") || StartsWith(link, "http://")) ||
      !engine::UrlOpener::IsAllowed(link)) {
    file.Fail(at, "field '" + std::string(field) + "': '" + link +
                      "' is not an http or https link with a host");
  }
  return link;
}

}  // namespace

GameLinks& GameLinks::Instance() {
  static GameLinks links;
  // A static initialiser runs once, so only the first call registers the asset; the comma
  // expression supplies the value true.
  [[maybe_unused]] static const bool adopted =
      (AdoptSharedAsset(links,
                        [] {
                          // Emptied first, so that a failed load leaves no address from an earlier
                          // one.
                          links = GameLinks();
                          links = ContentFile::LoadWith(
                              ContentDirectory() / "links" / "links.json",
                              [](const ContentFile& file) { return Read(file); });
                        }),
       true);
  return links;
}

GameLinks GameLinks::Read(const ContentFile& file) {
  const Pointer root;
  file.Object(root);
  file.OnlyFields(root,
                  {"storePage", "ratingPage", "developerPage", "otherGamePages", "promotionPage",
                   "privacyPolicy", "feedbackAddress", "feedbackSubject", "versionService"});
  GameLinks links;
  links.storePage_ = Page(file, root / "storePage", "storePage");
  links.ratingPage_ = Page(file, root / "ratingPage", "ratingPage");
  links.developerPage_ = Page(file, root / "developerPage", "developerPage");
  const Pointer others = root / "otherGamePages";
  if (!file.At(others).is_array() || file.At(others).size() != links.otherGamePages_.size()) {
    file.Fail(others, "field 'otherGamePages': expected a list of 2 links");
  }
  for (std::size_t i = 0; i < links.otherGamePages_.size(); ++i) {
    links.otherGamePages_[i] = Page(file, others / i, "otherGamePages");
  }
  links.promotionPage_ = Page(file, root / "promotionPage", "promotionPage");
  links.privacyPolicy_ = Page(file, root / "privacyPolicy", "privacyPolicy");

  const Pointer address = root / "feedbackAddress";
  links.feedbackAddress_ = file.String(address);
  const std::string& mail = links.feedbackAddress_;
  const std::size_t at = mail.find('@');
  // Text is needed on both sides of the first '@', with no second '@' and none of the listed
  // characters. 'a@b' passes; 'a@b,c@d' fails on the comma, and 'a b@c' because the space at 1
  // lies before the '@' at 3. A last search that finds nothing gives npos, which is never below
  // `at`.
  if (at == 0 || at == std::string::npos || at + 1 == mail.size() ||
      mail.find_first_of("@?&#,; <>\"", at + 1) != std::string::npos ||
      mail.find_first_of("?&#,; <>\"") < at) {
    file.Fail(address, "field 'feedbackAddress': '" + mail + "' is not one mail address");
  }
  links.feedbackSubject_ = file.String(root / "feedbackSubject");

  const Pointer service = root / "versionService";
  links.versionService_ = Page(file, service, "versionService");
  // Page() also lets http through, so https is demanded separately here.
  if (!StartsWith(links.versionService_, "https://")) {
    file.Fail(service,
              "field 'versionService': '" + links.versionService_ + "' must be an https link");
  }
  while (links.versionService_.ends_with('/')) links.versionService_.pop_back();
  return links;
}

}  // namespace game
