// The touches that reach the world, which no widget took, and the target choices of auto-battle and quests.

#include <cmath>
#include <limits>

#include "client/config/Config.h"
#include "client/core/RenderUnit.h"
#include "client/events/LayerEventType.h"
#include "client/events/ObjectEventType.h"
#include "client/events/OtherEventType.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/Character.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/Monster.h"
#include "client/ports/GuidePort.h"
#include "client/ports/MainuiPort.h"
#include "client/ports/QueuedSkillPort.h"
#include "client/ports/SkillCastPort.h"
#include "client/systool/FrameClock.h"
#include "client/systool/GameMath.h"

namespace ostrel {
namespace {

constexpr double HOLD_SECONDS = 0.5;    // A touch held longer is a hold, which does nothing when it ends.
constexpr double TAP_INTERVAL = 0.3;    // A touch that ends this soon after the last accepted one is dropped.
constexpr double TAP_DISTANCE = 50;     // Screen points a tap may move.
constexpr double SWIPE_DISTANCE = 100;  // Screen points a swipe must move.
constexpr int AREA_SKILL_RANGE = 10;
constexpr int NPC_ZORDER_BONUS = 20000;

// The larger axis wins, with y growing upwards: a delta of (30, -120) fails the first test because
// 30 < 120, passes the second and gives DirDown. Ties go to the earlier test, so (120, 120) gives
// DirRight.
int SwipeDirection(double dx, double dy) {
  if (dx >= dy && dx >= -dy) return GameMath::DirRight;
  if (-dy >= dx && -dy >= -dx) return GameMath::DirDown;
  if (-dx >= dy && -dx >= -dy) return GameMath::DirLeft;
  return GameMath::DirUp;
}

}  // namespace

void Scene::BindTouches() {
  Bind(LayerEventType::TOUCH_BEGAN, [this](const Touch& touch) { OnTouchBegan(touch); });
  Bind(LayerEventType::TOUCH_MOVED, [this](const Touch& touch) { OnTouchMoved(touch); });
  Bind(LayerEventType::TOUCH_ENDED, [this](const Touch& touch) { OnTouchEnded(touch); });
  // A touch that the system takes away, or one held while the game goes to the background, never ends:
  // tracking it on would walk the main role after a point that the finger has long left.
  Bind(LayerEventType::TOUCH_CANCELLED, [this](const Touch& touch) {
    // The id test keeps the cancel of a second finger from ending the tracking of the first.
    if (touch.getId() == touch_id_) StopTouchTracking();
  });
  Bind(OtherEventType::ENTER_BACKGROUND, [this] { StopTouchTracking(); });
}

void Scene::OnTouchBegan(const Touch& touch) {
  // One finger is followed at a time: a touch that begins while touch_id_ is set is ignored, and
  // its later moves and end fail the id tests.
  if (touch_id_) return;
  touch_id_ = touch.getId();
  touch_began_time_ = Status.NowTime;
  touch_point_ = touch.getLocation();
}

void Scene::OnTouchMoved(const Touch& touch) {
  if (touch.getId() == touch_id_) touch_point_ = touch.getLocation();
}

// With the id empty, a late end of the same touch matches nothing in OnTouchEnded, so a touch
// stopped by a cancel or by the background cannot act as a tap.
void Scene::StopTouchTracking() {
  touch_id_.reset();
  touch_point_.reset();
}

void Scene::OnTouchEnded(const Touch& touch) {
  if (touch.getId() != touch_id_) return;
  // Tracking stops before any test below can return; otherwise a long or dropped touch would leave
  // touch_id_ set and block the next ones.
  StopTouchTracking();
  const double now = Status.NowTime;
  if (now - touch_began_time_ > HOLD_SECONDS) return;
  if (now - m_nLastTouchTime_ <= TAP_INTERVAL) return;
  // The time is stored before the movement is measured, so a swipe or a short drag also starts the
  // interval. After an accepted end at 10.0, one at 10.2 is dropped without moving the stored
  // time, and one at 10.4 is accepted.
  m_nLastTouchTime_ = now;
  const Vec2 delta = touch.getLocation() - touch.getStartLocation();
  MainuiPort::Get().ShowMainuiNormalView();
  // Each axis is tested on its own, so (50, 50) is still a tap. A drag of (70, 20) is neither tap
  // nor swipe and goes straight to StopEscort below.
  if (std::abs(delta.x) <= TAP_DISTANCE && std::abs(delta.y) <= TAP_DISTANCE) return OnTap(touch.getLocation());
  if (std::abs(delta.x) > SWIPE_DISTANCE || std::abs(delta.y) > SWIPE_DISTANCE) {
    Fire(LayerEventType::LINE_GESTURE, SwipeDirection(delta.x, delta.y));
  }
  if (MainRole* main_role = GetMainRole()) main_role->StopEscort();
}

// The tap is offered in a fixed order and the first taker ends it: the fly shoe, a chosen area
// skill, the object under the finger, and last the walk. The main role is given screen points,
// GetClickObj world points and the skill a tile.
void Scene::OnTap(Vec2 location) {
  if (HandleRenderUnit == nullptr) return;
  const Vec2 world = HandleRenderUnit->ScreenToWorld(location);
  MainRole* main_role = GetMainRole();
  if (main_role != nullptr && main_role->PressFlyShoe(location)) return;
  SkillCastPort& cast = SkillCastPort::Get();
  // While the main role is InRun the skill is passed over and the tap goes on to selecting or
  // walking.
  if (const int skill_id = cast.GetAreaSkillId(); skill_id > 0 && (main_role == nullptr || !main_role->InRun())) {
    const TilePoint tile = RenderUnit::WorldToLogic(world);
    QueuedSkillPort& skills = QueuedSkillPort::Get();
    // A skill that cannot be used still consumes the tap, so the role does not walk to the spot
    // meant as its target.
    if (!skills.CanUseSkill(skill_id)) return;
    GuidePort::Get().OnPlayerOrder();
    if (main_role != nullptr && (main_role->IsMove() || main_role->IsRun())) {
      // A role on the move does not cast here: the skill and its tile are left with
      // QueuedSkillPort.
      skills.SetCurUseSkillId(skill_id, tile.x, tile.y);
      return;
    }
    if (const std::optional<int64_t> target = cast.GetGuajiTarget(nullptr)) {
      // The target is known only by its id, which may no longer be registered, hence the null
      // test.
      if (SceneObj* obj = GetObjectByObjId(*target)) obj->CancelSelect();
    }
    cast.DoAtkOperate({.skill_id = skill_id,
                       .x = tile.x,
                       .y = tile.y,
                       .dir = main_role != nullptr ? main_role->GetDirNumber() : 0,
                       .range = AREA_SKILL_RANGE});
    return;
  }
  if (SceneObj* obj = GetClickObj(world.x, world.y)) {
    if (obj->GetType() == SceneObjType::Monster) {
      const auto& monster = static_cast<const Monster&>(*obj);
      // Such a monster still takes the tap: nothing is selected, and the role does not walk there
      // either.
      if (monster.IsPet() || Config::CanNotSelect(monster.GetMonsterId())) return;
    }
    GuidePort::Get().OnPlayerOrder();
    Fire(ObjectEventType::BE_SELECT, obj, std::string("scene"));
    return;
  }
  if (main_role != nullptr) {
    main_role->DoMoveByTap(location);
    main_role->StopEscort();
  }
}

// Picks the topmost clickable object at a world point, or null. The bonus lifts an Npc over its
// neighbours: at z-order 100 it counts as 20100 and beats a monster at 15000. On equal values the
// first one visited stays, and ForEach promises no order.
SceneObj* Scene::GetClickObj(double x, double y) const {
  SceneObj* best = nullptr;
  int best_zorder = -999999;
  registry_.ForEach([&](SceneObj& obj) {
    if (!obj.GetModel().IsVisible() || !obj.CanClick() || !obj.IsClick(x, y)) return;
    const int zorder = obj.GetLocalZOrder() + (obj.GetType() == SceneObjType::Npc ? NPC_ZORDER_BONUS : 0);
    if (zorder > best_zorder) {
      best_zorder = zorder;
      best = &obj;
    }
  });
  return best;
}

// Returns the chosen object and its distance; with no match that is null and `limit` itself.
// `limit` is compared directly with what GetDistance gives, while SelectMinDisMonster squares its
// own limit first.
std::pair<SceneObj*, double> Scene::SelectObjHelper(const ObjGroup& objects, double x, double y, double limit,
                                                    SelectType select_type) const {
  SceneObj* best = nullptr;
  double best_distance = limit;
  for (const auto& [key, obj] : objects) {
    // Characters stay eligible while their model is hidden; other objects must be visible.
    if (!obj->IsCharacter() && !obj->GetModel().IsVisible()) continue;
    bool is_selectable = true;
    switch (select_type) {
      case SelectType::Friend:
        is_selectable = static_cast<bool>(IsFriend(obj));
        break;
      case SelectType::Enemy:
        is_selectable = static_cast<bool>(IsEnemy(obj));
        break;
      case SelectType::Alive:
        is_selectable = !obj->IsRealDead() && !obj->IsDead();
        break;
      case SelectType::All:
        break;
    }
    if (!is_selectable || GetIsInAppearLimitList(*obj)) continue;
    const TilePoint tile = obj->GetLogicPos();
    const double distance = GameMath::GetDistance(x, y, tile.x, tile.y);
    if (distance >= best_distance) continue;
    if (obj->IsInBlock()) {
      // An object in a block is only a fallback and leaves best_distance alone. With a limit of
      // 100, a blocked one at 4 is kept until an open one at 81 replaces it; if none does, the
      // pair carries 100, not 4.
      if (best == nullptr) best = obj;
    } else {
      best = obj;
      best_distance = distance;
    }
    // Close enough ends the search, so the result can be at 1 while an unvisited object is at 0.
    if (best != nullptr && best_distance <= 1) break;
  }
  return {best, best_distance};
}

Monster* Scene::SelectMinDisMonster(int monster_id, double limit) const {
  const MainRole* main_role = GetMainRole();
  if (main_role == nullptr) return nullptr;
  const TilePoint from = main_role->GetLogicPos();
  Monster* best = nullptr;
  // The limit is squared to match the distances compared with it: a limit of 10 accepts values
  // below 100.
  double best_distance = limit * limit;
  for (const auto& [key, obj] : GetMonsterList()) {
    auto* monster = static_cast<Monster*>(obj);
    if (monster->GetMonsterId() != monster_id || monster->IsDead()) continue;
    const TilePoint tile = monster->GetLogicPos();
    const double distance = GameMath::GetDistance(from.x, from.y, tile.x, tile.y);
    if (distance >= best_distance) continue;
    if (monster->IsInBlock()) {
      // A blocked monster is again only a fallback, but here the whole group is searched.
      if (best == nullptr) best = monster;
    } else {
      best = monster;
      best_distance = distance;
    }
  }
  return best;
}

// ScenePort.

void Scene::DoMoveByJoystick(Vec2 screen_point) {
  // Without a main role the order is dropped, as in the escort calls below.
  if (MainRole* main_role = GetMainRole()) main_role->DoMoveByJoystick(screen_point);
}

void Scene::ContinueEscort() {
  if (MainRole* main_role = GetMainRole()) main_role->ContinueEscort();
}

void Scene::StopEscort() {
  if (MainRole* main_role = GetMainRole()) main_role->StopEscort();
}

void Scene::StartEscort() {
  if (MainRole* main_role = GetMainRole()) main_role->StartEscort();
}

void Scene::CheckEscortRange() {
  if (MainRole* main_role = GetMainRole()) main_role->CheckEscortRange();
}

}  // namespace ostrel
