/*
 * Decides when the main role takes or buys a recovery item, and sends the request. The timed
 * Update and the changes of health or inner power go through CanCheckHpMpSetting, which limits how
 * often CheckHpMpSetting runs. There ChooseRow picks a row, after which the item's cooldown, the
 * once-per-fall flag or a pending purchase can still stop the request. Bag changes end the
 * purchase waits and allow a notice to be shown again. The object also stands in front of the
 * previous HpChangePort and notes health drops before passing them on. The hero companion's call
 * is separate from all this.
 */
#include "client/game/setting/SettingProtectCtrl.h"

#include <algorithm>
#include <optional>

#include "client/config/Language.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/BagData.h"
#include "client/game/bag/ItemChangeNotices.h"
#include "client/game/bag/ItemData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/setting/SettingData.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "client/game/zhanjiang/ZhanjiangCtrl.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {
namespace {

constexpr int RECOVERY_ROWS = 3;
constexpr double MS_PER_SECOND = 1000;

// Without a scene or a main role the answer is false, so this alone does not hold back a check.
bool IsMainRoleDead() {
  const MainRole* role = Scene::Instance != nullptr ? Scene::Instance->GetMainRole() : nullptr;
  return role != nullptr && role->IsDead();
}

// 350 of 1000 gives 35. A maximum of 0 or less counts as 1, which avoids a division by zero.
double HpPercent() {
  const double hp = RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_HP);
  double max_hp = RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_MAX_HP);
  if (max_hp <= 0) max_hp = 1;
  return hp <= 0 ? 0 : hp / max_hp * 100;
}

// The row taken by a check: its item entry and, when the bag holds it, the first bag record of it.
struct Choice {
  // A null record means the bag lacks the item and it has to be bought. The margin is the row's
  // threshold minus the present health percent; the smallest one wins.
  Config::RecoveryItem entry;
  ItemData::Record record;
  double margin = 0;
};

// Whether the bag shop sells the item today, by its table.
bool IsSoldInBagShop(int item_id) {
  // Without bag data nothing counts as sold, so no purchase is tried.
  if (BagData::Instance == nullptr) return false;
  const std::vector<BagShopRow> rows = BagData::Instance->SelectBagShopItem();
  return std::ranges::any_of(rows, [item_id](const BagShopRow& row) { return row.id == item_id; });
}

// The chosen row, the buyable item of a row in reach that the shop does not sell, and the item of a row in
// reach that is neither held nor buyable.
std::optional<Choice> ChooseRow(const SettingData& options, double percent,
                                const SettingProtectCtrl::SoldCheck& is_sold,
                                std::optional<Config::RecoveryItem>& not_sold,
                                std::optional<Config::RecoveryItem>& missing) {
  // Picks the row whose threshold lies closest above the health, or equals it. With rows at 80, 50
  // and 30 and health at 45, the margins are 35, 5 and -15: row 2 replaces row 1, and row 3 is out
  // of reach. On equal margins the earlier row stays.
  const auto rows = options.GetRecHpDownBoxData();
  const auto& lines = options.Defaults().recovery_lines;
  std::optional<Choice> chosen;
  for (int row = 0; row < RECOVERY_ROWS && std::cmp_less(row, lines.size()); ++row) {
    if (!options.GetCheckBoxState(CHECK_BOX_TYPE::REC_HP_1 + row)) continue;
    const double margin = rows[row].percent - percent;
    if (margin < 0 || (chosen && margin >= chosen->margin)) continue;
    Config::RecoveryItem entry = lines[row].ItemAt(rows[row].chosen_entry);
    ItemData::Record record =
        ItemData::Instance != nullptr ? ItemData::Instance->GetOneItem(entry.id) : nullptr;
    // The shop is asked only about a buyable item that the bag lacks. Passing the row over before
    // `chosen` is set lets a row with a larger margin still heal.
    if (!record && entry.canShop && !is_sold(entry.id)) {
      not_sold = entry;
      continue;
    }
    if (!record && !entry.canShop) {
      missing = entry;
      continue;
    }
    chosen = Choice{.entry = std::move(entry), .record = std::move(record), .margin = margin};
  }
  return chosen;
}

// Without a scene there is no area to forbid the call, so it counts as allowed.
bool AreaAllowsCompanion() {
  if (Scene::Instance == nullptr) return true;
  return !Scene::Instance->GetCurAreaInfo().attr_t.contains(MapAreaAttribute::aaNotCallZhanJiang);
}

}  // namespace

bool SettingProtectCtrl::CheckCallHeroSetting() {
  return SettingData::GetOneGuajiSetting(AUTO_CALL_HERO) && CallHero();
}

bool SettingProtectCtrl::CallHero() {
  // Each condition that fails ends the call before a request goes out. Coins exactly equal to the
  // cost are enough.
  if (ZhanjiangData::GetHeroState() != static_cast<int>(HERO_STATE::REST)) return false;
  if (!AreaAllowsCompanion()) return false;
  if (RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_BIND_COIN) < ZhanjiangData::EXPENDMONEY) return false;
  ZhanjiangCtrl::SetHeroStateReq(HERO_STATE::SHOW);
  return true;
}

// The order of the members matters: previous_hp_ is declared before hp_binding_, so it takes the
// port's holder before this object is bound. The other way round it could refer to this object,
// and OnChangeHp would then call itself without end.
SettingProtectCtrl::SettingProtectCtrl()
    : Singleton(this, "SettingProtectCtrl", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      data_(std::make_unique<SettingProtectData>()),
      is_sold_(&IsSoldInBagShop),
      previous_hp_(HpChangePort::Get()) {
  if (Runner::Instance != nullptr) Runner::Instance->AddRunObj(this, RUN_LEVEL);
  role_observer_ = RolePort::Get().NotifyAttrChange(
      [this](const RoleAttrChange& change) { RoleDataChangeCallback(change); });
  // The bag is subscribed to only here, so ItemData has to exist before this object for arrivals
  // to end the purchase waits.
  if (ItemData::Instance != nullptr)
    bag_observer_ = ItemData::Instance->NotifyDataChangeCallBack(
        [this](const ItemChange& change) { OnItemDataChange(change); }, this);
}

SettingProtectCtrl::~SettingProtectCtrl() {
  // The timer's callback captures this object, so it is dropped before anything else goes.
  window_timer_.Reset();
  data_.reset();
}

void SettingProtectCtrl::Update(double now_time, double /*elapse_time*/) {
  // While the role is dead, last_check_time_ stays as it was, so the first update after the
  // revival can check at once if three seconds have passed.
  if (now_time - last_check_time_ < CHECK_INTERVAL || IsMainRoleDead()) return;
  last_check_time_ = now_time;
  CanCheckHpMpSetting(false);
}

void SettingProtectCtrl::RoleDataChangeCallback(const RoleAttrChange& change) {
  if (change.slot == OBJ_ATTR::CREATURE_HP || change.slot == OBJ_ATTR::CREATURE_MP)
    CanCheckHpMpSetting(change.value < change.old_value);
}

void SettingProtectCtrl::OnItemDataChange(const ItemChange& change) {
  bag_changed_ = true;
  // A LIST change allows the no-item notice again for every item, but leaves the purchase waits
  // and the not-sold notices alone.
  if (change.change_type == ITEM_CHANGE_TYPE::LIST) told_no_item_.clear();
  // The bought item has arrived: the purchase is answered.
  if (change.change_type == ITEM_CHANGE_TYPE::ADD || change.change_type == ITEM_CHANGE_TYPE::CHANGE) {
    buy_awaited_till_.erase(change.item_id);
    buy_refused_till_.erase(change.item_id);
    told_no_item_.erase(change.item_id);
  }
}

// The first request checks at once and opens a window; requests inside it are only counted. With
// changes at 0, 0.1 and 0.3 seconds, one check runs at 0 and one at 0.5 for the two counted.
void SettingProtectCtrl::CanCheckHpMpSetting(bool /*fell*/) {
  if (window_timer_.IsActive()) {
    ++request_count_;
    return;
  }
  CheckHpMpSetting();
  OpenWindow();
}

void SettingProtectCtrl::OpenWindow() {
  request_count_ = 0;
  // Without a timer quest no window opens, so each request checks at once.
  if (GlobalTimerQuest != nullptr)
    window_timer_ = GlobalTimerQuest->AddDelayTimer([this] { OnWindowEnd(); }, REQUEST_WINDOW);
}

void SettingProtectCtrl::OnWindowEnd() {
  // A window without requests ends the chain; otherwise the check is followed by a new window,
  // which keeps steady damage to one check per window.
  if (request_count_ == 0) return;
  CheckHpMpSetting();
  OpenWindow();
}

// An item bought at second 100 is awaited until 102. A check at 103 finds the wait over and starts
// the refusal's, until 163; from then on it may be bought again. The refusal counts from the check
// that notices it, not from the end of the wait.
bool SettingProtectCtrl::IsBuyAwaited(int item_id, double now) {
  if (const auto found = buy_awaited_till_.find(item_id); found != buy_awaited_till_.end()) {
    if (now < found->second) return true;
    buy_awaited_till_.erase(found);
    buy_refused_till_[item_id] = now + BUY_REFUSED_WAIT;
  }
  const auto refused = buy_refused_till_.find(item_id);
  return refused != buy_refused_till_.end() && now < refused->second;
}

void SettingProtectCtrl::TellNotSold(int item_id, const std::string& name) {
  // The insert fails for an id already in the set, so a repeated notice stops here.
  if (!told_not_sold_.insert(item_id).second) return;
  SysMsgCtrl::ErrorRemind(Language::Format("Setting", "AutoBuyNotSold", name));
}

void SettingProtectCtrl::TellNoItem(int item_id, const std::string& name) {
  if (!told_no_item_.insert(item_id).second) return;
  SysMsgCtrl::ErrorRemind(Language::Format("Setting", "AutoUseNoItem", name));
}

void SettingProtectCtrl::CheckHpMpSetting() {
  if (TimeCtrl::Instance == nullptr || !TimeCtrl::Instance->HeartBeatAckHasSend()) return;
  // A dead role waits for its revive: a potion then would be spent for nothing.
  if (SettingData::Instance == nullptr || IsMainRoleDead() ||
      RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_HP) <= 0)
    return;
  const SettingData& options = *SettingData::Instance;
  std::optional<Config::RecoveryItem> not_sold;
  std::optional<Config::RecoveryItem> missing;
  const std::optional<Choice> chosen = ChooseRow(options, HpPercent(), is_sold_, not_sold, missing);
  const bool may_buy = options.GetCheckBoxState(CHECK_BOX_TYPE::AUTO_SHOP_DRUGS);
  // With automatic buying off, an unsold item is reported as simply lacking, and only when no row
  // can heal. With it on, the not-sold notice comes even if another row was chosen.
  if (not_sold && !missing) missing = not_sold;
  if (not_sold && may_buy) {
    TellNotSold(not_sold->id, not_sold->name);
  } else if (!chosen && missing) {
    // Health has fallen to a row, and none can heal: the player hears why.
    TellNoItem(missing->id, missing->name);
  }
  if (!chosen) return;
  const Config::RecoveryItem& entry = chosen->entry;
  const double now = NOW_TIME;
  const auto used = last_use_time_.find(entry.id);
  // cdTime is in milliseconds: with 5000, an item used at second 10 is held back up to and
  // including 15. The check ends here and does not turn to another row.
  if (used != last_use_time_.end() && used->second + entry.cdTime / MS_PER_SECOND >= now) return;
  // Such an item needs a health drop since its last use; this holds back buying it as well.
  if (entry.changeHpUseOne && !reduce_hp_flag) return;
  if (chosen->record) {
    BagCtrl::SendUseItem(chosen->record->series, 0, 1);
    // The cooldown starts when the request is sent, so checks before the server's answer do not
    // spend a second item.
    last_use_time_[entry.id] = now;
    if (entry.changeHpUseOne) reduce_hp_flag = false;
    return;
  }
  if (!entry.canShop || !may_buy) {
    TellNoItem(entry.id, entry.name);
    return;
  }
  if (IsBuyAwaited(entry.id, now)) return;
  BagCtrl::SendBuyBagShopItem(entry.id);
  // No use time is recorded for a purchase, so a later check can use the item as soon as the bag
  // holds it.
  buy_awaited_till_[entry.id] = now + BUY_ANSWER_WAIT;
}

void SettingProtectCtrl::OnChangeHp(Vec2 world_pos, int value, int atk_type, bool is_main_role) {
  previous_hp_.OnChangeHp(world_pos, value, atk_type, is_main_role);
}

void SettingProtectCtrl::OnMainRoleHpDropped() {
  // Arms the next use of a once-per-fall item; CheckHpMpSetting clears the flag when it sends one.
  reduce_hp_flag = true;
  previous_hp_.OnMainRoleHpDropped();
}

}  // namespace ostrel
