#pragma once

// The wing evolution's side of the older wing controller: applies the infos to its data, tells the wing
// tabs of the older role window what changed, and sends the requests of the evolution, the magic circle and
// the choice of looks (system 52, after the older wings' own). The controller hands it the server's infos,
// growths and results.

#include <memory>
#include <optional>
#include <vector>

#include "client/game/wing/older/WingEvolData.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"

namespace ostrel {

// What an info changed, for the tabs.
struct SwingInfoEffects {
  bool level_changed = false;
  bool grade_changed = false;
  bool is_level_below_max = false;    // The info's level is below the last.
  bool is_fazhen_max = false;         // The new magic-circle grade is the last.
  std::optional<int> new_look_level;  // A new big grade: the look of this level is shown.
  std::optional<int> star_effect;     // A new star other than the tenth.
  std::optional<int> fz_star_effect;
};

// A wing tab of the older role window, or the magic-circle selector, while it is built.
class WingEvolTabs {
 public:
  virtual ~WingEvolTabs() = default;
  virtual void OnEvolInfo(const SwingInfoEffects& effects) = 0;
  // A growth of the bless value; a grow type of 1 is a critical one.
  virtual void OnGrowExp(int /*increase_point*/, int /*grow_type*/) {}
  // 0 ends the automatic mode, 1 asks for its next request.
  virtual void OnEvolResult(int /*result*/) {}
  virtual void OnFaZhenResult(int /*result*/) {}
};

class WingEvol {
 public:
  explicit WingEvol(WingAutoConfig config = WingAutoConfig::Load())
      : data_(std::make_unique<WingEvolData>(std::move(config))) {}

  WingEvolData& Data() { return *data_; }
  const WingEvolData& Data() const { return *data_; }
  // The tabs hear of every info, growth and result until they leave; adding one twice adds it once.
  void AddTabs(WingEvolTabs* tabs);
  void RemoveTabs(WingEvolTabs* tabs);
  bool HasTabs(const WingEvolTabs* tabs) const;

  SwingInfoEffects OnSwingInfo(const SwingInfo& info);
  // The server's info, as the record above.
  static SwingInfo InfoOf(const SCSwingInfo& message);
  void OnWingGrowExpType(int increase_point, int grow_type);
  void OnUppEvolOptResult(int result);
  void OnUppFaZhenOptResult(int result);

  // Each sender answers what it sent. The magic circle's upgrade is a request of its own, apart from the live
  // wing upgrade (66/2), whose layout carries neither of its fields.
  CSWingUseImage SendUseImageReq(int image_id, int is_spec = 0) const;
  CSWingPromoteJinghua SendUppEvolHaReq(int auto_buy) const;
  // Nothing, and nothing sent, without a magic-circle record when a one-key request asks for the packed
  // repeats.
  std::optional<CSWingFaZhenUpgrade> SendWingUpgrade(int is_auto_buy, bool is_one_key) const;
  CSWingUseGrade SendWingUseGrade(int grade) const;

 private:
  template <class Call>
  void EachTabs(Call call);

  std::unique_ptr<WingEvolData> data_;
  std::vector<WingEvolTabs*> tabs_;
};

}  // namespace ostrel
