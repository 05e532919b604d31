#pragma once

// The automatic potion: watches the main role's health and, at or below the threshold of a recovery row that
// is in use, uses that row's item from the bag, or buys one when the bag has none and the row's item can be
// bought. Checks come every CHECK_INTERVAL seconds and at every change of health or inner power, at most one
// at once and one more at the end of each REQUEST_WINDOW. It also owns SettingProtectData.
//
// A purchase waits for its answer: the same item is not bought again until it arrives in the bag or
// BUY_ANSWER_WAIT seconds have passed, so checks that come while the answer travels do not buy it twice. A
// purchase that brought nothing was refused (the server says why): that item is not bought again for
// BUY_REFUSED_WAIT seconds. Only what the bag shop (store 1) sells today is bought; for a row's item that it
// does not sell the player is told once, and the row is passed over.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "client/game/common/BaseController.h"
#include "client/game/setting/SettingProtectData.h"
#include "client/ports/HpChangePort.h"
#include "client/systool/Runner.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct ItemChange;
struct RoleAttrChange;

class SettingProtectCtrl : public Singleton<SettingProtectCtrl>,
                           public BaseController,
                           public RunObject,
                           public HpChangePort {
 public:
  static constexpr int RUN_LEVEL = 8;
  static constexpr double CHECK_INTERVAL = 3;
  static constexpr double REQUEST_WINDOW = 0.5;
  static constexpr double BUY_ANSWER_WAIT = 2;
  static constexpr double BUY_REFUSED_WAIT = 60;

  SettingProtectCtrl();
  ~SettingProtectCtrl() override;

  SettingProtectData& Data() { return *data_; }

  void Update(double now_time, double elapse_time) override;
  void RoleDataChangeCallback(const RoleAttrChange& change);
  void OnItemDataChange(const ItemChange& change);
  // A check now, or one at the end of the open window. `fell` says whether the value fell; it changes
  // nothing.
  void CanCheckHpMpSetting(bool fell);
  void CheckHpMpSetting();
  // The automatic call of the resting hero companion, switched by option AUTO_CALL_HERO of the older options'
  // numbering, which no option slot holds: it never acts in play. `CallHero` is the check once switched on: a
  // resting hero (as the hero data answers, also without a data object) is sent to the field when the area
  // allows a companion and the role's bound coins cover the call; the server decides the rest. True when
  // the request went out.
  static constexpr int AUTO_CALL_HERO = 12;
  bool CheckCallHeroSetting();
  static bool CallHero();

  // HpChangePort: the floating numbers are handed on to whoever served the port before.
  void OnChangeHp(Vec2 world_pos, int value, int atk_type, bool is_main_role) override;
  void OnMainRoleHpDropped() override;

  // Whether the bag shop sells an item today; the shop's table by default. Tests stock their own.
  using SoldCheck = std::function<bool(int item_id)>;
  void SetSoldCheck(SoldCheck is_sold) { is_sold_ = std::move(is_sold); }

  bool reduce_hp_flag = false;  // The main role has lost health since the last once-per-fall item was used.

 private:
  void OpenWindow();
  void OnWindowEnd();
  // Whether a purchase of the item waits for its answer, or was refused lately; a wait that ended without the
  // item turns into the refusal's.
  bool IsBuyAwaited(int item_id, double now);
  // Tells the player, once an item, that the shop does not sell it.
  void TellNotSold(int item_id, const std::string& name);
  // Once for an item, until the bag receives it: a row in reach could not heal, the bag lacks its item.
  void TellNoItem(int item_id, const std::string& name);

  std::unique_ptr<SettingProtectData> data_;
  double last_check_time_ = 0;
  int request_count_ = 0;
  Subscription window_timer_;
  std::map<int, double> last_use_time_;     // By item id, frame-clock seconds.
  std::map<int, double> buy_awaited_till_;  // By item id: a purchase sent and not yet answered.
  std::map<int, double> buy_refused_till_;  // By item id: a purchase that brought nothing.
  std::set<int> told_not_sold_;             // Item ids the player was told the shop does not sell.
  std::set<int> told_no_item_;              // Item ids the player was told the bag lacks; at most the rows'.
  bool bag_changed_ = false;
  SoldCheck is_sold_;
  Subscription role_observer_;
  Subscription bag_observer_;
  HpChangePort& previous_hp_;
  HpChangePort::Binding hp_binding_{*this};
};

}  // namespace ostrel
