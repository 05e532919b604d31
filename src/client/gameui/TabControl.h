#pragma once

#include <functional>
#include <memory>

#include "engine/base/Lifetime.h"

namespace ostrel {

class Node;

// A widget that the tutorial asked for.
struct GuideTarget {
  Node* node = nullptr;
  bool can_highlight = true;  // False makes the tutorial close its highlight.
};

// What windows and the window registry ask of a tab strip. A strip overrides what it offers.
class TabControl {
 public:
  // Points at a strip for as long as that lives, and is null afterwards.
  class Ref {
   public:
    Ref() = default;
    Ref(TabControl* strip) : strip_(strip) {
      if (strip != nullptr) alive_ = strip->control_lifetime_.Watch();
    }

    TabControl* Get() const { return alive_.expired() ? nullptr : strip_; }

   private:
    TabControl* strip_ = nullptr;
    std::weak_ptr<const void> alive_;
  };

  virtual ~TabControl() = default;

  virtual void SetToggleVisible(int /*index*/, bool /*visible*/) {}

  // A touch on a locked tab calls `on_locked_touch` instead of selecting it.
  virtual void SetBtnModalEnabled(int /*index*/, bool /*locked*/, std::function<void()> /*on_locked_touch*/) {
  }

  // The widget of a tab's toggle; none when the strip has no such tab.
  virtual GuideTarget GetToggleTarget(int /*index*/) { return {}; }

 private:
  Lifetime control_lifetime_;
};

}  // namespace ostrel
