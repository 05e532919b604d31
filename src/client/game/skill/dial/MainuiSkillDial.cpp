/*
 * Connects the skill bar to the rest of the client in both directions. Global events come in
 * through subscriptions made in the constructor and are passed to the bar, which calls back
 * through the SkillDialHost methods for item counts, enemies, target selection and stopping the
 * role. Init mounts the bar on two layout groups and then has it read the options once. The host
 * methods look up the singletons they need on each call and check them for null, so they give an
 * empty result or do nothing while the scene or bag is absent.
 */
#include "client/game/skill/dial/MainuiSkillDial.h"

#include <string>

#include "client/events/ObjectEventType.h"
#include "client/events/OtherEventType.h"
#include "client/events/SettingEventType.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/fight/FightCtrl.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/game/role/RoleCtrl.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/ports/CombatPort.h"
#include "client/systool/EventSystem.h"

namespace ostrel {
namespace {

// Transfer stones count by their durability, a thousand to a stone.
constexpr double TRANSFER_STONE_DURABILITY = 1000;

}  // namespace

MainuiSkillDial::MainuiSkillDial() : bar_(*this) {
  // Without the event system the dial is still built but follows no events. subscriptions_ is
  // declared after bar_, so it is destroyed first, while the bar that the handlers call still
  // exists.
  if (GlobalEventSystem == nullptr) return;
  subscriptions_.push_back(
      GlobalEventSystem->Bind(SettingEventType::SKILL_BAR_CHANGE, [this] { bar_.OnSkillBarChange(); }));
  subscriptions_.push_back(GlobalEventSystem->Bind(
      ObjectEventType::MAIN_ROLE_USE_SKILL, [this](int skill_id) { bar_.OnMainRoleUseSkill(skill_id); }));
  // The event carries the mode as a plain int, so it is cast back to the enum before the bar sees
  // it.
  subscriptions_.push_back(GlobalEventSystem->Bind(OtherEventType::GUAJI_TYPE_CHANGE, [this](int mode) {
    bar_.OnGuajiTypeChange(static_cast<GuajiType>(mode));
  }));
  subscriptions_.push_back(GlobalEventSystem->Bind(
      OtherEventType::GUAJI_EFFECT_CHANGE, [this](bool visible) { bar_.OnGuajiEffectChange(visible); }));
  subscriptions_.push_back(GlobalEventSystem->Bind(
      OtherEventType::AREA_SKILL_ID_CHANGE, [this](int skill_id) { bar_.OnAreaSkillIdChange(skill_id); }));
}

MainuiSkillDial::~MainuiSkillDial() = default;

void MainuiSkillDial::Init(MainuiMultiLayout& root) {
  const Size screen = root.GetContentSize();
  auto_fight_group_ = MainuiMultiLayout::CreateMultiLayout(0, 0, {0, 0}, screen, root);
  dial_group_ = MainuiMultiLayout::CreateMultiLayout(0, 0, {0, 0}, screen, root);
  bar_.Init(dial_group_->TextureLayout(), auto_fight_group_->TextureLayout());
  // The options may have arrived before the window was built.
  bar_.OnSkillBarChange();
}

GuideTarget MainuiSkillDial::OnGetUiNode(std::string_view node_name) {
  return {.node = bar_.OnGetUiNode(node_name)};
}

void MainuiSkillDial::OpenSkillSelect() {
  RoleCtrl::Open(TabIndex::role_skill_select);
}

std::optional<double> MainuiSkillDial::GetBarItemCount(int item_id) {
  ItemData* items = ItemData::Instance;
  // An empty result means that the configuration is not there yet, which differs from a count of 0
  // for an item the bag has run out of.
  if (items == nullptr || items->GetItemConfig(item_id) == nullptr) return std::nullopt;
  // A total durability of 2500 gives 2.5 stones, which is why the count is a double.
  if (items->GetIsTransferStone(item_id))
    return static_cast<double>(items->GetItemDurabilityInBagById(item_id)) / TRANSFER_STONE_DURABILITY;
  return static_cast<double>(items->GetItemNumInBagById(item_id));
}

std::string MainuiSkillDial::GetBarItemIcon(int item_id) {
  ItemData* items = ItemData::Instance;
  const ItemConfig* config = items != nullptr ? items->GetItemConfig(item_id) : nullptr;
  return config != nullptr ? ResPath::GetItem(config->icon) : ResPath::DefTexture();
}

void MainuiSkillDial::UseBarItem(int item_id) {
  if (ItemData::Instance == nullptr) return;
  // The use request names the bag record by its series, not by the item id, so the record is
  // looked up first; if there is none, nothing is sent.
  if (const ItemData::Record item = ItemData::Instance->GetItem(item_id)) BagCtrl::SendUseItem(item->series);
}

std::vector<SwipeCandidate> MainuiSkillDial::GetEnemies(bool players) {
  std::vector<SwipeCandidate> enemies;
  const Scene* scene = Scene::Instance;
  const MainRole* role = scene != nullptr ? scene->GetMainRole() : nullptr;
  if (role == nullptr) return enemies;
  const TilePoint from = role->GetFightPos();
  for (const auto& [obj_id, obj] :
       scene->GetObjListByType(players ? SceneObjType::Role : SceneObjType::Monster)) {
    if (obj == nullptr || !scene->IsEnemy(obj)) continue;
    const TilePoint at = obj->GetFightPos();
    const double dx = at.x - from.x;
    const double dy = at.y - from.y;
    // The distance stays squared, which is enough to compare candidates and saves the root: an
    // enemy 3 tiles across and 4 up gets 25.
    enemies.push_back({.obj_id = obj_id, .distance2 = dx * dx + dy * dy});
  }
  return enemies;
}

void MainuiSkillDial::SelectObj(int64_t obj_id) {
  // The object is looked up again by id, since it may have left the scene after GetEnemies listed
  // it; then no selection is fired.
  SceneObj* obj = Scene::Instance != nullptr ? Scene::Instance->GetObjectByObjId(obj_id) : nullptr;
  if (obj != nullptr && GlobalEventSystem != nullptr)
    GlobalEventSystem->Fire(ObjectEventType::BE_SELECT, obj, std::string("select"));
}

double MainuiSkillDial::NextAttackTime() const {
  return FightCtrl::NextAttackTime();
}

void MainuiSkillDial::StopMainRole() {
  if (Scene::Instance != nullptr)
    if (MainRole* role = Scene::Instance->GetMainRole()) role->StopMove(false);
  // Auto-battle is switched off even when there is no scene or main role to stop.
  CombatPort::Get().SetGuajiType(GuajiType::None);
}

}  // namespace ostrel
