#pragma once
// What a rewarded video grants once it has been watched.

#include <string>

namespace engine {

struct AdReward {
  std::string type = "coins";
  double amount = 1.0;
};

}  // namespace engine
