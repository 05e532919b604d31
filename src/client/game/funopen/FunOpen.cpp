/*
 * Decides whether a window or one of its tabs may be shown or opened, and reacts when a level
 * unlocks one. CheckFunOpen, registered with ViewManager, goes through the window's table rules
 * and asks its switch only if none of them refuses. OnRoleChange goes through the same rules after
 * a level change to update tabs, the icon bar and reminders. Both work on entries_, which the
 * constructor fills with rules and default switches before it registers any callback.
 */
#include "client/game/funopen/FunOpen.h"

#include <utility>

#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/loginreward/LoginRewardData.h"
#include "client/game/other/OtherData.h"
#include "client/game/scenelogic/BaseSceneLogic.h"
#include "client/manager/RemindManager.h"
#include "client/ports/FeatureIconPort.h"
#include "client/ports/GuidePort.h"
#include "client/ports/RechargePort.h"
#include "client/ports/RolePort.h"
#include "client/ports/SceneLogicPort.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr int UP_LEVEL = 1;  // The one trigger kind the rows use.
constexpr std::string_view ICON_POS = "icon_pos";

// The reminders a window's unlock evaluates once.
std::vector<std::string_view> UnlockReminds(std::string_view view_name) {
  if (view_name == ViewName::LoginReward) return {RemindName::LoginReward};
  if (view_name == ViewName::ActiveDegree) return {RemindName::ActiveDegree};
  if (view_name == ViewName::Compose) {
    return {RemindName::LingYu, RemindName::LingDun, RemindName::LingZhu, RemindName::LingFu};
  }
  if (view_name == ViewName::Achieve) return {RemindName::AchieveMedal};
  if (view_name == ViewName::Hallow) return {RemindName::BambooHat};
  if (view_name == ViewName::Role) return {RemindName::InnerUpGrade};
  return {};
}

std::vector<FunOpenRow> TableRows() {
  std::vector<FunOpenRow> rows;
  for (auto& [name, row] : LoadFunOpenList()) rows.push_back(std::move(row));
  return rows;
}

void FlushIconBar() {
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, ICON_POS);
}

}  // namespace

FunOpen::FunOpen(std::optional<std::vector<FunOpenRow>> rows) {
  // Either choice yields a temporary vector that lives as long as the loop, so its rows can be
  // moved from. Passing an empty list means no rules at all, while passing none loads the table.
  for (FunOpenRow& row : rows ? *rows : TableRows()) {
    const std::optional<int> tab =
        row.ui_type == FunOpenUiType::Tab ? TabIndex::Find(row.index) : std::optional<int>();
    // The tab and the entry are looked up before the row is moved into the rule, as both need its
    // strings. Rows with the same view_name gather in one entry.
    Entry& entry = entries_[row.view_name];
    entry.rules.push_back({std::move(row), tab});
  }
  SetDefaultSwitches();
  if (ViewManager::Instance != nullptr) {
    check_ = ViewManager::Instance->RegisterCheckFunOpen(
        [this](std::string_view view_name, std::optional<int> index, bool is_open) {
          return CheckFunOpen(view_name, index, is_open);
        });
  }
  role_observer_ =
      RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) { OnRoleChange(change); });
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [] { FlushIconBar(); });
}

FunOpen::~FunOpen() = default;

void FunOpen::SetSwitch(std::string_view view_name, Switch view_switch) {
  // Replaces any earlier switch. A window without table rows gets an entry here, and its switch
  // alone decides.
  entries_[std::string(view_name)].view_switch = std::move(view_switch);
}

void FunOpen::SetDefaultSwitches() {
  const auto allowed_when = [](bool allowed) { return FunOpenAnswer{allowed}; };
  SetSwitch(ViewName::NpcDialog, [=] { return allowed_when(!GuidePort::Get().IsFuncGuideing()); });
  SetSwitch(ViewName::ActOpenRemind, [=] {
    const BaseSceneLogic* logic = SceneLogicPort::Get().GetSceneLogic();
    // Having no scene logic counts as allowed; only a fuben type above 0 refuses.
    return allowed_when(logic == nullptr || logic->GetFubenType() <= 0);
  });
  // These windows show while their feature's own state says so; a feature that is not there shows none.
  for (const std::string_view view_name : {
           ViewName::RefiningExp,
           ViewName::OpenServiceDisCountView,
           ViewName::LimitTimeShopView,
           ViewName::OperateActivityView,
           ViewName::CompPack,
           ViewName::SuperMember,
           ViewName::MergeServerView,
           ViewName::HappyGroupBuyView,
           ViewName::MaterialsAthleticsView,
           ViewName::OperateTwo,
           ViewName::OpenServiceAcitivity,
           ViewName::CelebrateView,
           ViewName::MerryChristmas,
           ViewName::ChargeFirst,
           ViewName::ServerRevelryAct,
           ViewName::ContinuRechargeView,
       }) {
    // The lambda copies the string_view and not its text, so the names listed above must outlive
    // the switches.
    SetSwitch(view_name, [=] { return allowed_when(FeatureIconPort::Get().IsIconOpen(view_name)); });
  }
  SetSwitch(ViewName::CommonDiscountView, [=] { return allowed_when(false); });
  SetSwitch(ViewName::LoginReward, [=] {
    // Allowed while the reward data does not exist or something is left to receive.
    return allowed_when(LoginRewardData::Instance == nullptr || !LoginRewardData::Instance->IsReceiveAll());
  });
  // The daily recharge offer tells why it is hidden.
  SetSwitch(ViewName::ChargeEveryDay, [] {
    auto [allowed, reason] = RechargePort::Get().EveryDayChargeCanView();
    return FunOpenAnswer{allowed, allowed ? std::string() : std::move(reason)};
  });
}

// Gives the first condition the role fails, or nothing if the row lets it pass. Without is_open
// only the showing conditions count; with it the click conditions count too. With trigger_param 30
// and trigger_click_level 40, and no day or circle condition, a role of level 35 passes the first
// kind of question and is refused the second with a text naming 40.
std::optional<FunOpenAnswer> FunOpen::Refusal(const FunOpenRow& row, int level, int circle, int open_day,
                                              bool is_open) {
  if (row.trigger_type == UP_LEVEL && level < row.trigger_param) {
    return FunOpenAnswer{false, Language::Format("Common", "FunOpenRoleLevelLimit", row.trigger_param)};
  }
  // An open_day of 0 sets no condition on the server's age.
  if (row.open_day > 0 && open_day < row.open_day) {
    return FunOpenAnswer{false, Language::Format("Common", "FunOpenDayLimit", row.open_day)};
  }
  if (!is_open) return std::nullopt;
  // A circle condition takes the place of the click level: if circle 1 is needed, a role with
  // circle 1 passes here whatever trigger_click_level says.
  if (row.ClickCircle() > 0) {
    if (circle < row.ClickCircle()) {
      return FunOpenAnswer{false, Language::Format("Common", "FunOpenRoleCircleLimit", row.ClickCircle())};
    }
  } else if (level < row.trigger_click_level) {
    return FunOpenAnswer{false, Language::Format("Common", "FunOpenRoleLevelLimit", row.trigger_click_level)};
  }
  return std::nullopt;
}

FunOpenAnswer FunOpen::CheckFunOpen(std::string_view view_name, std::optional<int> index,
                                    bool is_open) const {
  const auto found = entries_.find(view_name);
  // A window with neither rows nor a switch gets the default answer.
  if (found == entries_.end()) return {};
  const Entry& entry = found->second;
  if (!entry.rules.empty()) {
    // Without OtherData the day is 0, so a row with a day condition refuses.
    const int open_day = OtherData::Instance != nullptr ? OtherData::Instance->GetOpenServerDays() : 0;
    const RolePort& role = RolePort::Get();
    const int level = static_cast<int>(role.GetAttr(OBJ_ATTR::CREATURE_LEVEL));
    const int circle = static_cast<int>(role.GetAttr(OBJ_ATTR::ACTOR_CIRCLE));
    for (const Rule& rule : entry.rules) {
      // A Modular row governs every tab of its window, a Tab row its own tab; a Tab row whose tab name is
      // unknown governs the window asked without a tab.
      if (rule.row.ui_type == FunOpenUiType::Tab && rule.tab != index) continue;
      // Rules are tried in the order they were added and the first refusal is returned, so its
      // text is the one passed on and the switch is not asked.
      if (auto refusal = Refusal(rule.row, level, circle, open_day, is_open)) return std::move(*refusal);
    }
  }
  return entry.view_switch ? entry.view_switch() : FunOpenAnswer{};
}

void FunOpen::OnRoleChange(const RoleAttrChange& change) {
  if (change.slot != OBJ_ATTR::CREATURE_LEVEL || change.value == change.old_value) return;
  const double level = change.value;
  for (const auto& [view_name, entry] : entries_) {
    for (const Rule& rule : entry.rules) {
      // Lets through each level row at or below the new level, not just those reached now: going
      // from 49 to 50 handles a row for 30 again. Whatever follows must therefore bear repeating.
      if (rule.row.trigger_type != UP_LEVEL || rule.row.trigger_param > level) continue;
      if (rule.row.ui_type == FunOpenUiType::Tab) {
        // A row with an unknown tab or no tab_param changes no tab, but still goes on to the
        // reminders.
        if (rule.tab && rule.row.tab_param && ViewManager::Instance != nullptr) {
          ViewManager::Instance->SetFunOpenTabVisible(view_name, *rule.tab, *rule.row.tab_param);
        }
      } else {
        FlushIconBar();
      }
      FireUnlockReminds(view_name);
    }
  }
}

void FunOpen::FireUnlockReminds(const std::string& view_name) {
  // OnRoleChange comes here again for the same window at later level changes, and for each of its
  // rows; the cache keeps the reminders to one round per window.
  if (remind_cache_.contains(view_name)) return;
  const std::vector<std::string_view> reminds = UnlockReminds(view_name);
  if (reminds.empty()) return;
  remind_cache_.insert(view_name);
  if (RemindManager::Instance == nullptr) return;
  for (const std::string_view remind : reminds) RemindManager::Instance->DoRemind(remind);
}

}  // namespace ostrel
