#pragma once

#include <memory>
#include <utility>

namespace ostrel {

// A member that silences its owner's callbacks once the owner is gone. It is for sources that hand out no
// Subscription: HTTP replies, atlas loads, listeners on nodes that outlive the owner.
class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  // Answers a callback that calls `func` until this object is destroyed or revoked, then does nothing.
  template <class Func>
  auto Guard(Func func) const {
    return [alive = Watch(), func = std::move(func)](auto&&... args) mutable {
      if (!alive.expired()) func(std::forward<decltype(args)>(args)...);
    };
  }

  // Expires with the owner; lets a method notice that a callback it made has destroyed its object.
  std::weak_ptr<const void> Watch() const { return token_; }

  // Silences the callbacks guarded so far.
  void Revoke() { token_ = std::make_shared<char>(); }

 private:
  std::shared_ptr<const void> token_ = std::make_shared<char>();
};

}  // namespace ostrel
