#pragma once

#include <utility>

namespace ostrel {

// Base of a narrow interface through which shared code (widgets, markup, the login) reaches a game
// feature that stands above it. A port's virtual methods all have neutral bodies (nothing known, nothing
// done), so `XPort::Get()` is always safe to call. The feature, or a test's fake, overrides what it
// offers and holds a `Binding` for as long as it serves.
template <class T>
class Port {
 public:
  class Binding {
   public:
    explicit Binding(T& provider) : previous_(std::exchange(provider_, &provider)) {}
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;
    ~Binding() { provider_ = previous_; }

   private:
    T* previous_;
  };

  virtual ~Port() = default;

  static T& Get() {
    static T neutral;
    return provider_ != nullptr ? *provider_ : neutral;
  }

  // Whether a feature (or a test's fake) serves the port, for a caller that must wait for it.
  static bool IsServed() { return provider_ != nullptr; }

 private:
  static inline T* provider_ = nullptr;
};

}  // namespace ostrel
