/*
 * Keeps the version, the identifier and an optional fixed reachability answer in function-local
 * statics, shared by the whole process and made on first use. Setting an empty version or
 * identifier brings back its default. A reachability query returns the fixed answer if there is
 * one, else it looks at the network interfaces anew.
 */
#include "engine/platform/Application.h"

#include <utility>

#if defined(__linux__) || defined(__APPLE__)
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#define QUARROWEN_HAS_IFADDRS 1
#endif

namespace engine {

namespace {

#ifndef QUARROWEN_VERSION
#define QUARROWEN_VERSION "0.0.0"
#endif

std::string& VersionSlot() {
  static std::string version = QUARROWEN_VERSION;
  return version;
}

std::string& IdentifierSlot() {
  static std::string identifier = Application::kDefaultIdentifier;
  return identifier;
}

std::optional<NetworkReachability>& FixedReachability() {
  static std::optional<NetworkReachability> fixed;
  return fixed;
}

NetworkReachability CheckInterfaces() {
#ifdef QUARROWEN_HAS_IFADDRS
  ifaddrs* list = nullptr;
  // A failed listing counts as offline; there is no list to free then.
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  NetworkReachability reachability = NetworkReachability::NotReachable;
  for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    // getifaddrs also lists interfaces that have no address.
    if (entry->ifa_addr == nullptr) continue;
    const int family = entry->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = entry->ifa_flags;
    if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 || (flags & IFF_LOOPBACK) != 0)
      continue;
    // The first match settles it. Carrier data isn't told apart from a local network here.
    reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    break;
  }
  freeifaddrs(list);
  return reachability;
#else
  // Without getifaddrs nothing can be checked, so the device counts as reachable.
  return NetworkReachability::ReachableViaLocalAreaNetwork;
#endif
}

}  // namespace

const std::string& Application::Version() { return VersionSlot(); }

void Application::Version(std::string version) {
  VersionSlot() = version.empty() ? std::string(QUARROWEN_VERSION) : std::move(version);
}

const std::string& Application::Identifier() { return IdentifierSlot(); }

void Application::Identifier(std::string identifier) {
  IdentifierSlot() = identifier.empty() ? std::string(kDefaultIdentifier) : std::move(identifier);
}

NetworkReachability Application::InternetReachability() {
  if (FixedReachability()) return *FixedReachability();
  return CheckInterfaces();
}

void Application::InternetReachability(std::optional<NetworkReachability> fixed) {
  FixedReachability() = fixed;
}

}  // namespace engine
