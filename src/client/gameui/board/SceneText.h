#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/gameui/AnyValue.h"
#include "engine/Node.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class actionLabel;

// A change of one of the main role's attributes. The entry of a ranged attribute's minimum also carries the
// change of its maximum in the `next` fields, so that one popup shows the range.
struct AttrChangeEntry {
  int index = 0;  // The attribute slot.
  double value = 0;
  double oldValue = 0;
  std::optional<int> nextIndex;
  double nextValue = -1;
  double nextOld = -1;
};

// Slot → its change; none for a slot that is listed but did not change.
using AttrChangeTable = std::map<int, std::optional<AttrChangeEntry>>;

// The short effects over the scene, all under the render unit's interface root: the banners of safe zones
// and fights, the popups of attribute changes and the rolling panel of a combat-power rise. Each makes its
// nodes when it is first shown; none of them takes a touch.
class SceneText : public Singleton<SceneText> {
 public:
  // The rolling panel of a combat-power rise. The main screen's head bar reads and writes
  // `old_role_capability` itself.
  struct CapabilityState {
    double CapaBilityFreshTime = 0.07;  // Seconds between two refreshes of the digits.
    double CapabilityShowTime = 0.7;    // Seconds of rolling.
    double old_role_capability = -1;    // The combat power last seen; below 0 until the head bar sets it.
    NodePtr capability_node;            // The panel while it shows.
    Subscription timerhandler;          // Its refresh timer.
  };

  // The state of one rolling panel, which each refresh advances.
  struct CapabilityRefresh {
    int tick = 1;
    double shown = 0;  // What the digits show.
    double target = 0;
    double step = 1;
    int ticks = 10;
    double gain = 0;
  };

  SceneText();
  ~SceneText();  // Takes off the panel and the banners under keys; the others leave within their second.

  // Banners that slide to the left for a second. The safe-zone pair is shown under its own keys, so that the
  // main role can take off the one that no longer holds; nothing shows the fight pair.
  void EnterSafe();
  void LeaveSafe();
  void EnterFight();
  void LeaveFight();
  // Shows the atlas frame `path`; a frame that is not loaded shows nothing. A banner given a key takes the
  // place of the one still shown under it.
  void CreateRemind(const std::string& path, std::optional<std::string> key = {});
  // The banner still shown under a key, or null.
  NodePtr GetRemind(std::string_view key) const;
  void RemoveRemind(std::string_view key);
  const std::map<std::string, NodePtr, std::less<>>& TextQueue() const { return text_queue_; }

  // Attribute popups. `insertToShow` joins the two ends of a ranged attribute into one entry, then shows the
  // whole batch, which replaces any popups still on screen.
  void insertToShow(const AttrChangeTable& changes);
  void PlayAttrShow(const std::vector<AttrChangeEntry>& list);
  // Writes a text into a popup cell: the toast stack's callback.
  static void setActionLable(Node& cell, const AnyValue& text);

  // Combat power. Only a rise shows, and only while no panel shows; every call stores the value as the last
  // one seen.
  void PlayCapabilityChangeEffect(double capability);
  void RefreshCapabilityEffect(CapabilityRefresh& record);
  void CompleteCapabilityEffect(double gain);

  CapabilityState CapabilityEffect;

 private:
  void ForgetRemind(const Node* banner, const std::optional<std::string>& key);
  NodePtr CreateAttrCell(const AttrChangeEntry& entry) const;
  void ForgetCapabilityPanel();

  std::map<std::string, NodePtr, std::less<>> text_queue_;
  std::unique_ptr<actionLabel> action_lable_node_;  // The popups' toast stack, made on first use.
  Lifetime lifetime_;
};

}  // namespace ostrel
