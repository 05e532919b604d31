#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "client/ports/Port.h"

namespace ostrel {

// The features whose window, and with it the main-screen icon, comes and goes with their own state: whether
// that state lets the window be shown now. A window that no feature answers for is not shown.
class FeatureIconPort : public Port<FeatureIconPort> {
 public:
  virtual bool IsIconOpen(std::string_view /*view_name*/) const { return false; }
};

// One feature's answer for its window, handing every other window to whoever served the port before it, so
// that the features each serve their own. It takes its place when made and gives it back when it goes;
// features are made and dropped in reverse order, so the one before outlives it.
class FeatureIconLink final : public FeatureIconPort {
 public:
  FeatureIconLink(std::string_view view_name, std::function<bool()> is_open)
      : view_name_(view_name), is_open_(std::move(is_open)), previous_(FeatureIconPort::Get()) {}

  bool IsIconOpen(std::string_view view_name) const override {
    return view_name == view_name_ ? is_open_() : previous_.IsIconOpen(view_name);
  }

 private:
  std::string view_name_;
  std::function<bool()> is_open_;
  FeatureIconPort& previous_;
  Binding binding_{*this};
};

}  // namespace ostrel
