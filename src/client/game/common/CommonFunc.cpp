/*
 * Serves windows through the ports and managers, keeping no state of its own between calls. Reward
 * rows first pass IsForMainRole and may then get a virtual item's id. OpenChargeView hands its
 * question and action to Ask, so the Vip view opens only once the player confirms.
 */
#include "client/game/common/CommonFunc.h"

#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/AwardRowFilter.h"
#include "client/game/common/TabIndex.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RechargePort.h"
#include "client/ports/RolePort.h"
#include "client/utils/TimeUtil.h"
#include "engine/AnimateSprite.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel::CommonFunc {
namespace {

constexpr int REMIND_EFFECT = 36;
constexpr double REMIND_FRAME_SECONDS = 0.17;

constexpr int MINUTE = 60;
constexpr int HOUR = 60 * MINUTE;
constexpr int DAY = 24 * HOUR;

bool IsForMainRole(const Json& award, const AwardFilter& filter) {
  // A filter that is off becomes ANY, so that field of the row excludes nobody.
  const AwardRowRule rule{.job = filter.by_job ? REWARD_LIST_RULE.job : AwardRowRule::Job::ANY,
                          .sex = filter.by_sex ? REWARD_LIST_RULE.sex : AwardRowRule::Sex::ANY};
  return AwardRowFits(award, rule, AwardRole::MainRole());
}

// The dialog is shared, so a check box of its last use must go.
void Ask(Alert* alert, const std::string& question, std::function<void()> on_confirm) {
  // Without a dialog the question is dropped and on_confirm never runs.
  if (alert == nullptr) return;
  alert->SetOkFunc(std::move(on_confirm));
  alert->SetLableString(question);
  alert->SetShowCheckBox(false);
  alert->Open();
}

}  // namespace

std::shared_ptr<AnimateSprite> CreateRemindEffect(Node& parent, int zorder, std::optional<Vec2> position) {
  return RenderUnit::CreateEffect(
      REMIND_EFFECT, &parent,
      {.zorder = zorder, .frame_interval = REMIND_FRAME_SECONDS, .position = position});
}

// The pointer comes by value, so the caller must clear its own copy.
bool RemonveRemindEffect(Node* effect) {
  if (effect == nullptr) return false;
  effect->removeFromParent();
  return true;
}

double CheckMoneyCount(int money_slot) {
  const RolePort& role = RolePort::Get();
  // Either coin slot gives the sum: 300 coins and 200 bound coins return 500 for both, so adding
  // the two results would count the money twice.
  if (money_slot != OBJ_ATTR::ACTOR_COIN && money_slot != OBJ_ATTR::ACTOR_BIND_COIN)
    return role.GetAttr(money_slot);
  return role.GetAttr(OBJ_ATTR::ACTOR_COIN) + role.GetAttr(OBJ_ATTR::ACTOR_BIND_COIN);
}

std::vector<Json> ChangeDataListByParam(const Json& list, const AwardFilter& filter) {
  std::vector<Json> kept;
  for (Json row : list.Items()) {
    if (!row.IsObject() || !IsForMainRole(row, filter)) continue;
    if (filter.as_money && row["type"].ToNumber()) {
      // A type without a virtual item leaves the row's id as it was; the row is kept either way.
      if (const auto item_id = ItemPort::Get().GetVirtualItemId(row["type"].AsInt())) row.Set("id", *item_id);
    }
    kept.push_back(std::move(row));
  }
  return kept;
}

void ShowNotEnoughTips() {
  RechargePort::Get().ShowAddYBTips();
}

void OpenChargeView() {
  Ask(RechargePort::Get().GetChargeAlert(), Language::Text("Common", "IsOpenChargeView"),
      [] { ViewManager::Instance->Open(ViewName::Vip, TabIndex::vip_Charge); });
}

// From midnight, 26 hours lead to 03:00, 02:00 or 01:00 when the day has 23, 24 or 25 hours; the
// outer LocalMidnight cuts that back to 00:00.
int64_t GetNowDayTimeEnd(int64_t time) {
  // Two hours into the next day whatever the length of this one (23 to 25 hours where the clocks change).
  return TimeUtil::LocalMidnight(TimeUtil::LocalMidnight(time) + DAY + 2 * HOUR);
}

}  // namespace ostrel::CommonFunc
