/*
 * Answers the skill code's questions about the main role and its target, sends its attack orders,
 * and tracks the auto-battle mode and the selection. Cast looks up the role and the objects in the
 * scene on every call, and the selection is kept as an id, so no object pointer is held between
 * calls. SelectObj only fires BE_SELECT; the handler bound in the constructor stores the id, as it
 * does for a selection fired elsewhere. A perform that the server reports for the main role comes
 * back as MAIN_ROLE_USE_SKILL.
 */
#include "client/game/standin/StandInCombat.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "client/events/ObjectEventType.h"
#include "client/events/OtherEventType.h"
#include "client/game/mainui/MainuiData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/Character.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/skill/SkillCtrl.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/ports/SkillCastPort.h"
#include "client/protocolcommon/protocol/SceneActionMessages.h"
#include "client/systool/GameMath.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

// A range type that counts only the cells on the eight straight lines and diagonals.
constexpr int RANGE_TYPE_LINES = 2;

MainRole* TheMainRole() {
  return Scene::Instance != nullptr ? Scene::Instance->GetMainRole() : nullptr;
}

SceneObj* Find(int64_t obj_id) {
  return Scene::Instance != nullptr ? Scene::Instance->GetObjectByObjId(obj_id) : nullptr;
}

// Left squared, which is enough for comparing: (1, 2) to (4, 6) gives 9 + 16 = 25.
int Distance2(TilePoint a, TilePoint b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Null is accepted, so the result of Find can be passed straight in. Any other object must belong
// to the current scene, which is used unchecked.
bool IsLivingEnemy(const SceneObj* obj) {
  return obj != nullptr && !obj->IsRealDead() && Scene::Instance->IsEnemy(obj);
}

// The nearest living enemy of a kind, and its squared distance.
std::optional<std::pair<int64_t, int>> Nearest(SceneObjType kind, TilePoint from) {
  std::optional<std::pair<int64_t, int>> best;
  // Needs a scene; SelectAtkTarget gets here only after it has found a main role.
  for (const auto& [obj_id, obj] : Scene::Instance->GetObjListByType(kind)) {
    if (!IsLivingEnemy(obj)) continue;
    const int distance2 = Distance2(obj->GetFightPos(), from);
    // Equal distances go to the lower id, so the order of the list does not matter: id 7 at 25
    // beats id 9 at 25, but id 9 at 16 beats both.
    if (!best || std::tie(distance2, obj_id) < std::tie(best->second, best->first))
      best = {{obj_id, distance2}};
  }
  return best;
}

}  // namespace

// Casting as the skills see it.
class StandInCombat::Cast : public SkillCastPort {
 public:
  explicit Cast(StandInCombat& combat) : combat_(combat) {}

  std::pair<int, int> GetFightPos() const override {
    const MainRole* role = TheMainRole();
    // Without a main role the position is (0, 0); the queries below likewise fall back to 0 or
    // false.
    if (role == nullptr) return {0, 0};
    const TilePoint at = role->GetFightPos();
    return {at.x, at.y};
  }
  int GetMainRoleDir() const override {
    const MainRole* role = TheMainRole();
    return role != nullptr ? role->GetDirNumber() : 0;
  }
  bool HasBuffByGroup(int group) const override {
    const MainRole* role = TheMainRole();
    return role != nullptr && role->HasBuffByGroup(group);
  }
  bool IsMainRoleMoving() const override {
    const MainRole* role = TheMainRole();
    return role != nullptr && (role->IsMove() || role->IsRun());
  }
  bool InRun() const override {
    const MainRole* role = TheMainRole();
    return role != nullptr && role->IsRun();
  }
  int64_t MainRoleObjId() const override {
    const MainRole* role = TheMainRole();
    return role != nullptr ? role->GetObjId() : 0;
  }

  int GetAreaSkillId() const override {
    return MainuiData::Instance != nullptr ? MainuiData::Instance->GetAreaSkillId() : 0;
  }
  void SetAreaSkillId(int skill_id) override {
    if (MainuiData::Instance != nullptr) MainuiData::Instance->SetAreaSkillId(skill_id);
  }
  void SetAreaSkillRange(int range) override {
    if (MainuiData::Instance != nullptr) MainuiData::Instance->SetAreaSkillRange(range);
  }
  void SetAutoFightType(GuajiType mode) override {
    if (MainuiData::Instance != nullptr) MainuiData::Instance->SetAutoFightType(mode);
  }

  GuajiType GetGuajiType() const override { return combat_.mode_; }
  void SetGuajiType(GuajiType mode) override { combat_.SetGuajiType(mode); }

  std::optional<int64_t> GetGuajiTarget(bool* is_player) const override {
    // Looked up afresh, so a target that has left the scene counts as none even while its id is
    // still stored.
    const SceneObj* obj = combat_.selected_ ? Find(*combat_.selected_) : nullptr;
    if (obj == nullptr) return std::nullopt;
    // The caller may pass null, and the flag stays untouched when there is no target.
    if (is_player != nullptr)
      *is_player = obj->GetType() == SceneObjType::Role || obj->GetType() == SceneObjType::MainRole;
    return obj->GetObjId();
  }

  std::optional<int64_t> SelectAtkTarget(bool players_allowed) override {
    const MainRole* role = TheMainRole();
    if (role == nullptr) return std::nullopt;
    // A living selected enemy wins at any distance; the search below runs only without one. The
    // result is returned and does not change the selection.
    if (combat_.selected_ && IsLivingEnemy(Find(*combat_.selected_))) return combat_.selected_;
    const TilePoint from = role->GetFightPos();
    auto best = Nearest(SceneObjType::Monster, from);
    if (players_allowed) {
      const auto player = Nearest(SceneObjType::Role, from);
      // The player must be strictly nearer: against a monster at 25, a player at 25 loses and one
      // at 24 wins.
      if (player && (!best || player->second < best->second)) best = player;
    }
    if (!best) return std::nullopt;
    return best->first;
  }

  std::optional<std::pair<int, int>> GetObjFightPos(int64_t obj_id) const override {
    const SceneObj* obj = Find(obj_id);
    if (obj == nullptr) return std::nullopt;
    const TilePoint at = obj->GetFightPos();
    return std::pair{at.x, at.y};
  }
  int GetMainRoleDirTo(int x, int y) const override {
    const auto [from_x, from_y] = GetFightPos();
    return GameMath::GetDirectionNumber(x - from_x, y - from_y);
  }
  bool CheckRange(int x, int y, int range, int range_type) const override {
    const auto [from_x, from_y] = GetFightPos();
    const int dx = std::abs(x - from_x);
    const int dy = std::abs(y - from_y);
    // The larger offset counts, so the range is a square: with range 3, offset (3, 3) is inside
    // and (4, 0) is outside.
    if (std::max(dx, dy) > range) return false;
    // On lines only, offsets such as (3, 0) and (2, 2) pass, while (3, 2) fails even within range.
    return range_type != RANGE_TYPE_LINES || dx == 0 || dy == 0 || dx == dy;
  }

  // Sent at once: the server judges the range.
  void DoAtkOperate(const AttackOrder& order) override {
    // An order without a positive skill id is a plain attack; it is logged and dropped.
    if (order.skill_id <= 0) {
      Log("[StandInCombat] a plain attack is not sent: combat has no melee yet");
      return;
    }
    int x = order.x;
    int y = order.y;
    int dir = order.dir;
    // A target still in the scene replaces the order's point and direction with its present ones.
    // If it is gone, the order's own values are sent along with its id; an order without a target
    // sends id 0.
    if (order.target) {
      if (const auto at = GetObjFightPos(*order.target)) {
        std::tie(x, y) = *at;
        dir = GetMainRoleDirTo(x, y);
      }
    }
    SkillCtrl::SendPerformSkillReq(order.skill_id, order.target.value_or(0), x, y, dir);
  }

  void SelectObj(int64_t obj_id) override {
    // An id that is not in the scene fires nothing, so the earlier selection stands.
    if (SceneObj* obj = Find(obj_id); obj != nullptr && GlobalEventSystem != nullptr)
      GlobalEventSystem->Fire(ObjectEventType::BE_SELECT, obj, std::string("select"));
  }
  void FloatingTopRightText(std::string_view text) override { SysMsgCtrl::FloatingTopRightText(text); }

 private:
  // The combat object owns this one through cast_, so the reference stays valid for as long as
  // Cast lives.
  StandInCombat& combat_;
  Binding binding_{*this};
};

// mode_ and selected_ are declared before cast_, so they are ready before Cast is made and outlive
// it. Keep that order.
StandInCombat::StandInCombat() : cast_(std::make_unique<Cast>(*this)) {
  // The scene does not perform skills yet; the main role's perform still starts its cooldowns on the dial.
  RegisterProtocol<SCPerformSkill>([](const SCPerformSkill& perform) {
    const MainRole* role = TheMainRole();
    // Performs of other objects are ignored, since only the main role's belong on the dial.
    if (role != nullptr && role->GetObjId() == perform.obj_id && GlobalEventSystem != nullptr)
      GlobalEventSystem->Fire(ObjectEventType::MAIN_ROLE_USE_SKILL, static_cast<int>(perform.skill_id));
  });
  Bind(ObjectEventType::BE_SELECT, [this](SceneObj* obj, const std::string&) {
    // A null object clears the selection.
    selected_ = obj != nullptr ? std::optional(obj->GetObjId()) : std::nullopt;
  });
}

// Defined here because the unique_ptr needs the complete Cast to delete it, and the header only
// declares that class.
StandInCombat::~StandInCombat() = default;

void StandInCombat::SetGuajiType(GuajiType type) {
  // Setting the same mode again fires nothing. The new mode is stored before the event, so a
  // listener that asks for it already gets the new one.
  if (type == mode_) return;
  mode_ = type;
  Fire(OtherEventType::GUAJI_TYPE_CHANGE, static_cast<int>(type));
}

}  // namespace ostrel
