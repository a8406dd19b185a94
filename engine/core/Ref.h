#pragma once
// Safe references between scene things. A Ref reads as empty once what it points at has
// been destroyed, and when a template is cloned, every Ref inside the clone that pointed
// into the template is moved to the clone's own counterpart.

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Anything a Ref can point at: scene objects, transforms and components.
class Trackable {
 public:
  Trackable() : life_(std::make_shared<char>(0)) {}
  // A copy is a new thing with a life of its own.
  Trackable(const Trackable&) : Trackable() {}
  // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): copies nothing, so self-assignment is safe
  Trackable& operator=(const Trackable&) { return *this; }

  std::weak_ptr<char> Life() const { return life_; }

 protected:
  ~Trackable() = default;

 private:
  std::shared_ptr<char> life_;
};

// Collects, while a template is being cloned, which original became which copy and which
// Refs were copied, so that the copied Refs can be pointed into the clone afterwards.
class CloneContext {
 public:
  using Fixer = void (*)(void* ref, const CloneContext& context);

  CloneContext();
  ~CloneContext();
  CloneContext(const CloneContext&) = delete;
  CloneContext& operator=(const CloneContext&) = delete;

  static CloneContext* Active();

  void Map(const Trackable* original, Trackable* copy) { copies_[original] = copy; }
  Trackable* CopyOf(const Trackable* original) const {
    auto it = copies_.find(original);
    return it == copies_.end() ? nullptr : it->second;
  }
  void RegisterRef(void* ref, Fixer fixer) { refs_.push_back({ref, fixer}); }
  // Points every Ref copied so far into the clone; ends the context's collection.
  void FixRefs();

 private:
  struct CopiedRef {
    void* ref;
    Fixer fixer;
  };
  std::unordered_map<const Trackable*, Trackable*> copies_;
  std::vector<CopiedRef> refs_;
  CloneContext* previous_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}           // NOLINT: a null Ref reads naturally
  Ref(T* target) : ptr_(target) {  // NOLINT
    if (target) life_ = static_cast<const Trackable*>(target)->Life();
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT

  template <typename U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  Ref(const Ref& other) : ptr_(other.ptr_), life_(other.life_) {
    if (ptr_ != nullptr) {
      if (CloneContext* context = CloneContext::Active()) context->RegisterRef(this, &Fix);
    }
  }
  Ref(Ref&& other) noexcept = default;
  Ref& operator=(const Ref& other) = default;
  Ref& operator=(Ref&& other) noexcept = default;
  ~Ref() = default;

  T* Get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const {
    T* target = Get();
    assert(target != nullptr && "use of an empty or destroyed reference");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }

  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  static void Fix(void* self, const CloneContext& context) {
    auto& ref = *static_cast<Ref*>(self);
    if (ref.ptr_ == nullptr) return;
    if (Trackable* copy = context.CopyOf(static_cast<const Trackable*>(ref.ptr_))) {
      ref = Ref(static_cast<T*>(copy));
    }
  }

  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace engine
