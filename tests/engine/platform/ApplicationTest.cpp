/*
 * Checks that a version, identifier or reachability set at run time wins over the built-in answer,
 * and that clearing it, with an empty string or std::nullopt, brings that answer back. The
 * settings are static, so each test ends by clearing what it set.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ApplicationTest, VersionAndIdentifierComeFromTheBuildUnlessSet) {
  EXPECT_EQ(Application::Version(), QUARROWEN_VERSION);
  Application::Version("1.2");
  EXPECT_EQ(Application::Version(), "1.2");
  Application::Version("");
  EXPECT_EQ(Application::Version(), QUARROWEN_VERSION);

  EXPECT_EQ(Application::Identifier(), Application::kDefaultIdentifier);
  Application::Identifier("com.example.other");
  EXPECT_EQ(Application::Identifier(), "com.example.other");
  Application::Identifier("");
  EXPECT_EQ(Application::Identifier(), Application::kDefaultIdentifier);
}

TEST(ApplicationTest, ReachabilityCanBeFixedAndReleased) {
  Application::InternetReachability(NetworkReachability::NotReachable);
  EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
  Application::InternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(Application::InternetReachability(),
            NetworkReachability::ReachableViaCarrierDataNetwork);
  // The next read depends on the machine, so two answers pass; the carrier answer fixed above
  // would mean the release did not work.
  Application::InternetReachability(std::nullopt);
  // The real check answers one way or the other without blocking.
  const NetworkReachability real = Application::InternetReachability();
  EXPECT_TRUE(real == NetworkReachability::NotReachable ||
              real == NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
}  // namespace engine
