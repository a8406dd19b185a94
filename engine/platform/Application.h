#pragma once
// What the game knows about itself and the device: the version it was built as, its
// identifier (the package name the stores know it by) and whether the internet can be
// reached at all.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class NetworkReachability : std::int32_t {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

class Application {
 public:
  // The package name when none is set.
  static constexpr const char* kDefaultIdentifier = "com.quarrowen.coachbus";

  // The build's version ("0.1.0"); tests may set another, an empty one restores the build's.
  static const std::string& Version();
  static void Version(std::string version);

  static const std::string& Identifier();
  static void Identifier(std::string identifier);

  // A cheap local check, no traffic: some network interface other than loopback is up and
  // has an address. It says nothing about whether a given server answers.
  static NetworkReachability InternetReachability();
  // Tests fix the answer; nullopt goes back to the real check.
  static void InternetReachability(std::optional<NetworkReachability> fixed);
};

}  // namespace engine
