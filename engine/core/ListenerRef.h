#pragma once
// A listener held by a sensor or a platform: a pointer to the interface it calls. When the
// listener is a scene thing (a component), the pointer reads as empty once that thing has
// been destroyed, so a report never reaches a destroyed listener.

#include <cstddef>
#include <memory>

#include "engine/core/Ref.h"

namespace engine {

template <typename Interface>
class ListenerRef {
 public:
  ListenerRef() = default;
  ListenerRef(std::nullptr_t) {}                       // NOLINT: a null listener reads naturally
  ListenerRef(Interface* listener) { Set(listener); }  // NOLINT

  void Set(Interface* listener) {
    listener_ = listener;
    life_.reset();
    tracked_ = false;
    if (const auto* trackable = dynamic_cast<const Trackable*>(listener)) {
      life_ = trackable->Life();
      tracked_ = true;
    }
  }
  Interface* Get() const { return tracked_ && life_.expired() ? nullptr : listener_; }
  Interface* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const ListenerRef& a, const Interface* b) { return a.Get() == b; }

 private:
  Interface* listener_ = nullptr;
  std::weak_ptr<char> life_;
  bool tracked_ = false;
};

}  // namespace engine
