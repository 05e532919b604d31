// What the player chose to hide, and the players that a low frame rate hides.

#include <algorithm>
#include <array>
#include <cmath>

#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/FallItem.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/Monster.h"
#include "client/ports/MainuiPort.h"
#include "client/ports/SettingPort.h"

namespace ostrel {
namespace {

// Scenes in which the guild's players are never hidden.
constexpr std::array NOT_PINGBI_GUILD{114, 170};

// The scene type of the one-on-one fights across servers, in which nobody is hidden.
constexpr int KF_ONE_V_ONE = 15;

// Enough players that hiding some of them helps the frame rate.
constexpr int LOW_FPS_HINT_ROLES = 5;
constexpr double LITTLE_PET_SCALE = 0.66;

}  // namespace

// Compares each setting with the flag in force and walks the objects only on a difference. The
// flags start as false, so a setting that is off at the first call causes no refresh.
void Scene::OnCalcSettingCheckBoxdData() {
  const SettingPort& settings = SettingPort::Get();
  const bool guild = settings.GetCheckBoxState(CHECK_BOX_TYPE::SHIELD_GUILD_MER);
  if (guild != is_pingbi_guild_role_) {
    is_pingbi_guild_role_ = guild;
    RefreshPingBiRole();
  }
  const bool all = settings.GetCheckBoxState(CHECK_BOX_TYPE::SHIELD_ALL_ROLE);
  if (all != is_pingbi_other_role_) {
    is_pingbi_other_role_ = all;
    RefreshPingBiRole();
  }
  const bool monsters = settings.GetCheckBoxState(CHECK_BOX_TYPE::SHIELD_MON_MODEL);
  if (monsters != is_pinbi_monster_) {
    is_pinbi_monster_ = monsters;
    RefreshPingBiMonster();
  }
  const bool titles = settings.GetCheckBoxState(CHECK_BOX_TYPE::SHIELD_TITLE);
  if (titles != is_no_title_) {
    // One check box drives both flags, which is why comparing the title flag alone is enough here.
    is_no_title_ = is_simple_name_ = titles;
    RefreshTitleView(is_no_title_);
    RefreshNameView(is_simple_name_);
  }
  is_pingbi_skill_effect_ = settings.GetCheckBoxState(CHECK_BOX_TYPE::SHIELD_EFFECT);
  // The registry keeps a flag of its own, so both must be set together wherever this setting
  // changes.
  registry_.SetIsShieldSkillEffect(is_pingbi_skill_effect_);
}

// Applies a single changed setting without comparing it with the old value. Only a flag of exactly
// 1 means on, and types not listed here are ignored.
void Scene::OnSysSettingChange(int check_box_type, int flag) {
  const bool is_on = flag == 1;
  switch (check_box_type) {
    case CHECK_BOX_TYPE::SHIELD_GUILD_MER:
      is_pingbi_guild_role_ = is_on;
      return RefreshPingBiRole();
    case CHECK_BOX_TYPE::SHIELD_ALL_ROLE:
      is_pingbi_other_role_ = is_on;
      return RefreshPingBiRole();
    case CHECK_BOX_TYPE::SHIELD_MON_MODEL:
      is_pinbi_monster_ = is_on;
      return RefreshPingBiMonster();
    case CHECK_BOX_TYPE::SHIELD_EFFECT:
      is_pingbi_skill_effect_ = is_on;
      registry_.SetIsShieldSkillEffect(is_on);
      return;
    case CHECK_BOX_TYPE::SHIELD_TITLE:
      is_no_title_ = is_simple_name_ = is_on;
      RefreshTitleView(is_no_title_);
      RefreshNameView(is_simple_name_);
      return;
    default:
      return;
  }
}

void Scene::RefreshPingBiRole() {
  for (const auto& [key, obj] : GetRoleList()) RefreshPingBiRoleOne(static_cast<Role&>(*obj));
}

// Skips the main role, and skips players on the appear-limit list because this rule could
// otherwise show someone whom the limit hides. Such a player gets the rule applied when
// RemoveFromAppearLimitList takes them off.
void Scene::RefreshPingBiRoleOne(Role& role) {
  if (role.IsMainRole() || GetIsInAppearLimitList(role)) return;
  bool is_hide = false;
  if (GetSceneTypeId() != KF_ONE_V_ONE) {
    if (is_pingbi_other_role_) {
      // With all players hidden, one for whom IsAtkMainRole holds still stays in view.
      is_hide = !role.IsAtkMainRole();
    } else if (is_pingbi_guild_role_ && IsGuildMember(role)) {
      is_hide = std::ranges::find(NOT_PINGBI_GUILD, GetSceneId()) == NOT_PINGBI_GUILD.end();
    }
  }
  SetRoleReleateVisible(role, !is_hide);
}

// The common end of both the filters and the appear limit. Title and name follow their own
// settings whatever is_visible says, so they are already right when the player is shown again.
void Scene::SetRoleReleateVisible(Role& role, bool is_visible) {
  role.GetModel().SetVisible(is_visible);
  role.SetIsPingbiChibang(is_visible && is_pinbi_wing_);
  role.SetIsPingbiDouli(is_visible && is_pinbi_douli_);
  role.SetTitleLayerVisible(!is_no_title_);
  role.SetNameLayerSimple(is_simple_name_);
}

void Scene::RefreshPingBiMonster() {
  for (const auto& [key, obj] : GetMonsterList()) RefreshPingBiOneMonster(static_cast<Monster&>(*obj));
}

// Bosses that are neither pets nor IsMars are not touched at all: their visibility is left as it
// was, not switched on.
void Scene::RefreshPingBiOneMonster(Monster& monster) {
  if ((monster.IsMonster() && !monster.IsBoss()) || monster.IsPet() || monster.IsMars()) {
    monster.GetModel().SetVisible(!is_pinbi_monster_);
  }
}

void Scene::RefreshTitleView(bool is_hide) {
  if (MainRole* main_role = GetMainRole()) main_role->SetTitleLayerVisible(!is_hide);
  for (const auto& [key, obj] : GetRoleList()) static_cast<Role*>(obj)->SetTitleLayerVisible(!is_hide);
}

void Scene::RefreshNameView(bool is_simple) {
  if (MainRole* main_role = GetMainRole()) main_role->SetNameLayerSimple(is_simple);
  for (const auto& [key, obj] : GetRoleList()) static_cast<Role*>(obj)->SetNameLayerSimple(is_simple);
}

// The appear limit.

void Scene::LowFpsWarnCallback(double low_rate) {
  // The warning needs at least 5 players, but the limit below is lowered for any number.
  if (CountRoles() >= LOW_FPS_HINT_ROLES) MainuiPort::Get().SetIsLowFpsWarn(true);
  // A low_rate of 0.5 gives 30 * 0.5 = 15. A rate near 1 would give almost nobody, but
  // SetMaxAppearRoleCount keeps the result at 5 or more.
  SetMaxAppearRoleCount(static_cast<int>(std::floor(SceneAppearRoleCount::Max * (1 - low_rate))));
}

void Scene::CancleLowFpsWarnCallback() {
  MainuiPort::Get().SetIsLowFpsWarn(false);
  SetMaxAppearRoleCount(SceneAppearRoleCount::Max);
}

// Lowering the limit hides surplus players at once. Raising it changes only the number: those
// already listed stay hidden until RemoveFromAppearLimitList is called for them.
void Scene::SetMaxAppearRoleCount(int count) {
  const int old_count = max_appear_role_count_;
  max_appear_role_count_ = std::clamp(count, SceneAppearRoleCount::Min, SceneAppearRoleCount::Max);
  if (old_count <= max_appear_role_count_) return;
  // Players already listed do not count as shown. With 20 players, 2 of them listed, and a new
  // limit of 15, need is 3; a result of 0 or less hides nobody.
  int need = CountRoles() - static_cast<int>(limit_appear_role_list_.size()) - max_appear_role_count_;
  for (const auto& [key, obj] : GetRoleList()) {
    if (need <= 0) return;
    if (GetIsInAppearLimitList(*obj)) continue;
    AddToAppearLimitList(static_cast<Role&>(*obj));
    --need;
  }
}

// Objects of another type are turned away, which keeps the main role off the list if it carries a
// type of its own. Adding a player twice does no harm, as the list is a set.
void Scene::AddToAppearLimitList(Role& role) {
  if (role.GetType() != SceneObjType::Role) return;
  limit_appear_role_list_.insert(role.GetObjId());
  SetRoleReleateVisible(role, false);
}

bool Scene::GetIsInAppearLimitList(const SceneObj& obj) const {
  return limit_appear_role_list_.contains(obj.GetObjId());
}

void Scene::RemoveFromAppearLimitList(Role& role) {
  // The id must be gone before RefreshPingBiRoleOne runs, since that returns early for listed
  // players. A player who was not listed is left unchanged.
  if (limit_appear_role_list_.erase(role.GetObjId()) == 0) return;
  SetRoleReleateVisible(role, true);
  RefreshPingBiRoleOne(role);
}

// Walks the players present rather than the ids, so an id whose player is no longer in the
// registry is passed over.
void Scene::RefreshAppearLimitList() {
  for (const auto& [key, obj] : GetRoleList()) {
    if (GetIsInAppearLimitList(*obj)) SetRoleReleateVisible(static_cast<Role&>(*obj), false);
  }
}

// Pets are kept in the monster list, so other monsters have to be skipped here.
void Scene::RefreshPingBiPet() {
  for (const auto& [key, obj] : GetMonsterList()) {
    auto& pet = static_cast<Monster&>(*obj);
    if (!pet.IsPet()) continue;
    const bool own = pet.IsMainRolePet();
    pet.GetModel().SetVisible(own || !is_pinbi_pet_);
    pet.SetNameLayerShow(own);
    pet.SetIsPingBiPet(!own);
    pet.UpdateHpBoardVisible();
  }
}

void Scene::RefreshLittlePet(bool is_little) {
  for (const auto& [key, obj] : GetMonsterList()) {
    if (static_cast<Monster*>(obj)->IsPet()) obj->SetScale(is_little ? LITTLE_PET_SCALE : 1);
  }
}

void Scene::RefreshPingBiWing(bool is_hide) {
  is_pinbi_wing_ = is_hide;
  if (MainRole* main_role = GetMainRole()) main_role->SetIsPingbiChibang(is_hide);
  for (const auto& [key, obj] : GetRoleList()) static_cast<Role*>(obj)->SetIsPingbiChibang(is_hide);
}

void Scene::RefreshPingBiDouli(bool is_hide) {
  is_pinbi_douli_ = is_hide;
  if (MainRole* main_role = GetMainRole()) main_role->SetIsPingbiDouli(is_hide);
  for (const auto& [key, obj] : GetRoleList()) static_cast<Role*>(obj)->SetIsPingbiDouli(is_hide);
}

// Nothing is remembered: the call reaches only the items lying in the scene now.
void Scene::RefreshFallNameView(bool is_hide) {
  for (const auto& [key, obj] : GetFallItemList()) static_cast<FallItem*>(obj)->SetNameLayerVisible(!is_hide);
}

void Scene::RefreshMonsterNameView(bool is_show) {
  for (const auto& [key, obj] : GetMonsterList()) static_cast<Monster*>(obj)->SetNameLayerShow(is_show);
}

std::pair<int, int> Scene::GetEffectCount(int effect_id) const {
  const ObjGroup& effects = GetObjListByType(SceneObjType::EffectObj);
  // The cast of the record relies on this group holding effect objects only.
  const auto same = std::ranges::count_if(effects, [effect_id](const auto& entry) {
    return static_cast<const EffectObjVo&>(entry.second->GetVo()).effect_id == effect_id;
  });
  return {static_cast<int>(effects.size()), static_cast<int>(same)};
}

// Strictly more: 30 players at a limit of 30 need no hiding. Players already hidden are counted
// too.
bool Scene::IsNeedLimitAppear() const {
  return CountRoles() > max_appear_role_count_;
}

// Looks at the model alone, so it does not tell a filter from the appear limit. Null counts as not
// hidden.
bool Scene::GetIsHidedRole(const Role* role) const {
  return role != nullptr && !role->GetModel().IsVisible();
}

}  // namespace ostrel
