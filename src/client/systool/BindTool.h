#pragma once

#include <functional>
#include <utility>

// Binders that fix the leading arguments of a function. The bound arguments are copied, and the answer does
// not keep a bound object alive.
namespace ostrel::BindTool {

template <class Func, class... Args>
auto Bind(Func&& func, Args&&... args) {
  return std::bind_front(std::forward<Func>(func), std::forward<Args>(args)...);
}

template <class Func, class Param1>
auto Bind1(Func func, Param1 param1) {
  return Bind(std::move(func), std::move(param1));
}

template <class Func, class Param1, class Param2>
auto Bind2(Func func, Param1 param1, Param2 param2) {
  return Bind(std::move(func), std::move(param1), std::move(param2));
}

}  // namespace ostrel::BindTool
