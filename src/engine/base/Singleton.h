#pragma once

#include <string_view>

#include "engine/base/Log.h"

namespace ostrel {

// Which object `Instance` names after a second construction.
enum class OnDuplicate { KEEP_FIRST, TAKE_OVER };

// Base of the objects reached through `X::Instance`. It owns nothing: whoever constructs the object
// destroys it, and `Instance` is null before and after.
//
//   class MailData : public Singleton<MailData> {
//     MailData() : Singleton(this, "MailData") {}
template <class T>
class Singleton {
 public:
  static inline T* Instance = nullptr;

  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 protected:
  // `complaint` follows "[name]" in the error that a second construction logs.
  Singleton(T* self, std::string_view name, OnDuplicate rule = OnDuplicate::KEEP_FIRST,
            std::string_view complaint = " attempt to create singleton twice!")
      : self_(self) {
    if (Instance != nullptr) {
      ErrorLog(fmt::format("[{}]{}", name, complaint));
      if (rule == OnDuplicate::KEEP_FIRST) return;
    }
    Instance = self;
  }

  ~Singleton() {
    if (IsInstance()) Instance = nullptr;
  }

  // False for a duplicate that lost to another object.
  bool IsInstance() const { return Instance == self_; }

 private:
  T* self_;
};

}  // namespace ostrel
