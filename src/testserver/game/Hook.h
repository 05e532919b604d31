#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace ostrel::testserver {

// A question one feature answers for the others (a guild's level, a quest mark, a dungeon's toll). It has one
// answer: a second feature that sets one is a fault of the server's make-up, refused at start-up.
template <class F>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
 public:
  Hook() = default;
  explicit Hook(std::string name) : name_(std::move(name)) {}
  Hook(const Hook&) = delete;
  Hook& operator=(const Hook&) = delete;

  // Sets the answer, once: throws std::logic_error when it is answered already.
  Hook& operator=(std::function<R(Args...)> answer) {
    if (answer_) throw std::logic_error("a second answer of the game's hook " + name_);
    answer_ = std::move(answer);
    return *this;
  }

  explicit operator bool() const { return static_cast<bool>(answer_); }
  R operator()(Args... args) const { return answer_(std::forward<Args>(args)...); }

 private:
  std::string name_;
  std::function<R(Args...)> answer_;
};

}  // namespace ostrel::testserver
