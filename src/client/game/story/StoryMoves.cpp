// The actions of a story that move actors and the view or act on the scene: moves, the camera's timed move,
// instant placement, zoom, turning, position resets, imitated fights, the screen shake, the gathering bar and
// the client-side scene change.

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "client/game/story/Story.h"
#include "client/systool/GameMath.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

TilePoint Cell(double x, double y) {
  return {static_cast<int>(x), static_cast<int>(y)};
}

constexpr double PATTING_EASE_RATE = 2;

}  // namespace

// Records where MoveBack and FlyBack return to. Without a cell or an actor id nothing changes and
// an older position stands. For an actor that was not born, such as a camera, this creates an
// entry with a position only, which Actor still resolves to an empty reference.
void Story::CacheOldPos(const StoryActor& actor, std::optional<TilePoint> cell) {
  if (cell && actor.id) actor_cache_list_[*actor.id].old_pos = cell;
}

// Starts a move that goes on after the return. A move back takes its target from the recorded
// position and is dropped when there is none; only a forward move records a new one, so repeated
// moves back keep the same goal.
void Story::ActMove(const StoryActor& actor, const StoryAct& act, bool back) {
  std::optional<TilePoint> target;
  if (back) {
    if (actor.id) target = GetActorOldPos(*actor.id);
    if (!target) return;
  } else {
    const Size screen = stage_->ScreenSize();
    target = Cell(AdaptPos(act.Num(1), screen.width), AdaptPos(act.Num(2), screen.height));
  }
  // A move back has no target parameters, so its speed comes first. The number is a walking speed
  // for objects and a camera speed for the view, but for the nodes moved by MoveTo it is the
  // duration in seconds.
  const std::optional<double> speed = act.Opt(back ? 1 : 3);
  const ActorRef ref = Actor(actor.id);
  std::optional<TilePoint> return_pos;
  switch (actor.kind) {
    case ActorType::MainRole: {
      if (!ref.obj_id) return;
      // On arrival the show ends that had no fixed duration when the walk began, when the show then current
      // has none either.
      const bool ends_show = static_cast<bool>(show_end_callback_);
      stage_->WalkMainRole(*target, lifetime_.Guard([this, ends_show] {
        if (ends_show) CallShowEnd();
      }));
      break;
    }
    case ActorType::Role:
    case ActorType::Monster:
    case ActorType::JingLing:
      if (!ref.obj_id) return;
      // Read before the walk starts, as it is the place a later move back returns to.
      return_pos = stage_->GetObjCell(*ref.obj_id);
      stage_->WalkObj(*ref.obj_id, stage_->CellToWorld(*target), static_cast<int>(speed.value_or(100)));
      break;
    case ActorType::Mount: {
      // Nodes have no move back. They also leave return_pos empty, so the call at the end records
      // nothing for them.
      if (ref.node == nullptr || back) return;
      // The id can be dereferenced because Actor gives a node only for an actor that has one.
      const auto found = actor_cache_list_.find(*actor.id);
      const int res_id = found != actor_cache_list_.end() ? found->second.res_id.value_or(0) : 0;
      Node& sprite = *ref.node;
      // Ends an earlier move first, so its closing callback cannot end the show while the new move
      // is running.
      sprite.stopAllActions();
      const Vec2 end = stage_->CellToWorld(*target);
      const Vec2 travel = end - sprite.getPosition();
      const int dir = GameMath::GetDirectionNumber(travel.x, travel.y);
      SetMountAction(sprite, res_id, true, dir);
      // On arrival the mount stands facing the way it travelled, and only then does the show end.
      sprite.runAction(Sequence::create({MoveTo::create(speed.value_or(0), end),
                                         CallFunc::create(lifetime_.Guard([this, &sprite, res_id, dir] {
                                           sprite.stopAllActions();
                                           SetMountAction(sprite, res_id, false, dir);
                                           CallShowEnd();
                                         }))}));
      break;
    }
    case ActorType::Camera:
      // What is recorded is the view centred on the main role and not the present view, so a
      // camera moving back returns to where the main role was when the move began.
      return_pos = stage_->WorldToCell(stage_->MainRoleViewCenter());
      MoveCamera(stage_->CellToWorld(*target), speed, back);
      break;
    case ActorType::Patting:
      if (ref.node == nullptr || back) return;
      // The target is used as a screen position here, not as a cell, though Cell has cut it to
      // whole units. The easing makes the picture start slowly and gain speed.
      ref.node->runAction(EaseIn::create(
          MoveTo::create(speed.value_or(0), {static_cast<double>(target->x), static_cast<double>(target->y)}),
          PATTING_EASE_RATE));
      break;
    case ActorType::Subtitle: {
      if (ref.node == nullptr || back) return;
      const ActorEntry& entry = actor_cache_list_[*actor.id];
      // The text's laid-out size is measured again, so that its alignment in the box at the target
      // matches the one it was born with.
      Size real = ref.node->getContentSize();
      if (auto* text = dynamic_cast<XRichText*>(ref.node)) {
        text->refreshView();
        real = text->getInnerContainerSize();
      }
      ref.node->runAction(
          MoveTo::create(speed.value_or(0), GetAdjustAlignPos(target->x, target->y, entry.width, entry.height,
                                                              real.width, real.height, entry.align)));
      break;
    }
    case ActorType::Effect: {
      if (ref.node == nullptr || back) return;
      const Vec2 end = stage_->CellToWorld(*target);
      const Vec2 travel = end - ref.node->getPosition();
      // Turns the effect into its direction of travel, with upward as 0: travel (0, 10) gives 90 -
      // 90 = 0, travel (10, 0) gives 90 and travel (-10, 0) gives -90.
      ref.node->setRotation(90 - std::atan2(travel.y, travel.x) * 180 / std::numbers::pi);
      ref.node->runAction(MoveTo::create(speed.value_or(0), end));
      break;
    }
    default:
      return;
  }
  if (!back) CacheOldPos(actor, return_pos);
}

// Prepares the move that UpdateMoveCamera carries out step by step. A move back starts from the
// last camera position when one is kept, other moves from the present view centre.
void Story::MoveCamera(Vec2 end, std::optional<double> speed, bool is_moveback) {
  CameraMove& camera = move_camera_cache_;
  camera.moving = true;
  camera.speed = speed.value_or(CAMERA_SPEED);
  const Vec2 start = is_moveback && camera.pos ? *camera.pos : stage_->GetViewCenter();
  camera.pos = start;
  camera.end = end;
  camera.pass_distance = 0;
  camera.total_distance = (end - start).length();
  // A move of no length gets a zero direction instead of a division by zero, and the first update
  // then ends it, since 0 >= 0.
  camera.move_dir = camera.total_distance > 0 ? (end - start) / camera.total_distance : Vec2{};
}

// Needs a preceding MoveCamera, which sets the position dereferenced below. With a distance of
// 100, a speed of 300 and steps of 0.1 seconds, the camera passes 30, 60 and 90; the fourth step
// would reach 120, so the view is set to the exact end.
void Story::UpdateMoveCamera(double elapse_time) {
  CameraMove& camera = move_camera_cache_;
  const double distance = elapse_time * camera.speed;
  camera.pass_distance += distance;
  if (camera.pass_distance >= camera.total_distance) {
    // Cleared before CallShowEnd, because the end of the show may start another camera move, whose
    // flag must not be cleared afterwards.
    camera.moving = false;
    camera.pos = camera.end;
    stage_->SetViewCenter(camera.end);
    stage_->CheckClientObj();
    CallShowEnd();
    return;
  }
  camera.pos = *camera.pos + camera.move_dir * distance;
  stage_->SetViewCenter(*camera.pos);
  stage_->CheckClientObj();
}

// Drops the position and the progress but keeps the speed.
void Story::ClearMoveCameraCache() {
  const double speed = move_camera_cache_.speed;
  move_camera_cache_ = CameraMove{};
  move_camera_cache_.speed = speed;
}

void Story::ActScale(const StoryActor& actor, const StoryAct& act) {
  if (actor.kind == ActorType::Camera) stage_->CameraScaleTo(act.Num(1), act.Num(2, 1));
}

void Story::ActFlying(const StoryActor& actor, const StoryAct& act) {
  const ActorRef ref = Actor(actor.id);
  if (!ref.obj_id) return;
  if (act.Text(1) == "up") {
    // The camera zooms only when the stage reports that the object took up the flight; the same
    // holds for the landing.
    if (stage_->FlyObj(*ref.obj_id, true)) stage_->CameraScaleTo(FLYING_CAMERA_SCALE, FLYING_UP_TIME);
  } else if (act.Text(1) == "down") {
    if (stage_->FlyObj(*ref.obj_id, false)) stage_->CameraScaleTo(1, FLYING_DOWN_TIME);
  }
}

// Places the actor at once, without a walk. Parameters 1 and 2 are taken as a cell directly,
// without the fitting to the screen that ActMove does.
void Story::ActFly(const StoryActor& actor, const StoryAct& act, bool back) {
  std::optional<TilePoint> target;
  if (back) {
    if (actor.id) target = GetActorOldPos(*actor.id);
  } else {
    target = Cell(act.Num(1), act.Num(2));
  }
  if (target) {
    const ActorRef ref = Actor(actor.id);
    std::optional<TilePoint> return_pos;
    switch (actor.kind) {
      case ActorType::MainRole:
      case ActorType::Role:
      case ActorType::Monster:
      case ActorType::JingLing:
        if (ref.obj_id) {
          // Read before the object is placed, or FlyBack would return to the target itself.
          return_pos = stage_->GetObjCell(*ref.obj_id);
          stage_->PlaceObj(*ref.obj_id, *target);
        }
        break;
      case ActorType::Camera:
        return_pos = stage_->WorldToCell(stage_->MainRoleViewCenter());
        stage_->SetViewCenter(stage_->CellToWorld(*target));
        stage_->CheckClientObj();
        break;
      default:
        break;
    }
    if (!back) CacheOldPos(actor, return_pos);
  }
  // Runs also when there was no target or no object, so the story does not wait on a placement
  // that could not happen.
  CallShowEnd();
}

void Story::ActTurnRound(const StoryActor& actor, const StoryAct& act) {
  const ActorRef ref = Actor(actor.id);
  // The mask keeps the direction within 0 to 7: 9 becomes 1 and -1 becomes 7.
  if (ref.obj_id) stage_->StandObj(*ref.obj_id, static_cast<int>(act.Num(1)) & 7);
}

// The object is first made to stand. Mode 1 then takes parameters 2 and 3 as a cell, mode 2 takes
// them as a real position with their fractions, and other modes leave the object where it is.
void Story::ActResetPos(const StoryActor& actor, const StoryAct& act) {
  const ActorRef ref = Actor(actor.id);
  if (!ref.obj_id) return;
  stage_->StandObj(*ref.obj_id, std::nullopt);
  const int mode = static_cast<int>(act.Num(1));
  if (mode == 1) {
    stage_->ResetObjBySkill(*ref.obj_id, Cell(act.Num(2), act.Num(3)));
  } else if (mode == 2) {
    stage_->SetObjRealPos(*ref.obj_id, {act.Num(2), act.Num(3)});
  }
}

// Imitates a hit between two actors, with the target's id in parameter 1 and the attacker's in
// parameter 2. Both must resolve to scene objects, otherwise nothing is shown.
void Story::ActChangeBlood(const StoryAct& act) {
  const ActorRef target = Actor(static_cast<int>(act.Num(1)));
  const ActorRef attacker = Actor(static_cast<int>(act.Num(2)));
  if (!target.obj_id || !attacker.obj_id) return;
  StoryFight fight{.obj_id = *target.obj_id,
                   .deliverer = *attacker.obj_id,
                   .skill = static_cast<int>(act.Num(3)),
                   .fighttype = static_cast<int>(act.Num(4)),
                   .blood = static_cast<int>(act.Num(5)),
                   .key = 0};
  const bool by_main_role = fight.deliverer == stage_->MainRoleObjId();
  // The main role's attack is played before the character test, so it is seen even when no change
  // of blood follows.
  if (by_main_role) stage_->FaceAndAttack(fight.deliverer, fight.obj_id, fight.skill);
  if (!stage_->IsCharacter(fight.obj_id) || !stage_->IsCharacter(fight.deliverer)) return;
  if (!by_main_role && !stage_->IsAoeSkill(fight.skill)) {
    // Each imitated attack on a single target gets a key of its own, counting down, and other hits
    // reuse the last one: from 0, two such attacks get -1 and -2, and an area skill after them
    // shows its hit under -2.
    --imitate_atk_key_;
    stage_->FaceAndAttack(fight.deliverer, fight.obj_id, fight.skill);
  }
  fight.key = imitate_atk_key_;
  stage_->ShowHpChange(fight);
}

// Gives the offsets of a shake, one row per update. The tables are static, so the returned
// reference stays valid; an unknown strength gives an empty table, which UpdateShake takes as an
// immediate end.
const std::vector<Vec2>& Story::ShakeTable(int strength) {
  static const std::vector<Vec2> ONE{{-6, -6}, {6, 6},   {-6, -6}, {5, 5}, {-4, -4},
                                     {3, 3},   {-2, -2}, {1, 1},   {0, 0}};
  static const std::vector<Vec2> TWO{{-25, -25}, {23, 23}, {-22, -22}, {20, 20}, {-22, -22}, {20, 20},
                                     {-20, -18}, {18, 18}, {-16, -16}, {14, 14}, {-12, -12}, {10, 10},
                                     {-12, -12}, {10, 10}, {-10, -10}, {9, 9},   {-10, -10}, {9, 9},
                                     {-8, -8},   {8, 8},   {-6, -6},   {4, 4},   {-2, -2}};
  static const std::vector<Vec2> THREE{{-25, -25}, {23, 23}, {-22, -22}, {20, 20}, {-20, -18}, {18, 18},
                                       {-16, -16}, {14, 14}, {-12, -12}, {10, 10}, {-10, -10}, {9, 9},
                                       {-8, -8},   {8, 8},   {-6, -6},   {4, 4},   {-2, -2}};
  // A tremor in four bursts of small offsets, never both 0, with still rows between them and at the end.
  static const std::vector<Vec2> FOUR = [] {
    std::vector<Vec2> rows{{2, 0}, {2, 3}, {-3, 0}, {-1, 0}, {-1, 3}, {1, -2}, {-2, -1}, {-1, 0}};
    const auto tremor = [](size_t row) {
      // Both remainders lie in 0 to 6, so the offsets lie in -3 to 3. Row 9 gives (2, -3). Row 10
      // would give (0, 0), as would each seventh row after it, and gets (1, -1) instead.
      const int x = static_cast<int>((row * 5 + 2) % 7) - 3;
      const int y = static_cast<int>((row * 3 + 1) % 7) - 3;
      return x == 0 && y == 0 ? Vec2{1, -1} : Vec2{x, y};
    };
    const auto burst = [&](size_t first, size_t last) {
      for (size_t row = first; row <= last; ++row) rows.push_back(tremor(row));
    };
    const auto still = [&](size_t count) { rows.insert(rows.end(), count, Vec2{0, 0}); };
    // The row numbers continue the count from 1 of the eight rows above, and each still stretch
    // fills the gap between bursts: 9 to 29, six still rows for 30 to 35, then 36 on. A change to
    // one burst shifts the numbers of those after it; the table ends at row 121.
    burst(9, 29);
    still(6);
    burst(36, 65);
    still(5);
    burst(71, 100);
    still(5);
    burst(106, 120);
    still(1);
    return rows;
  }();
  static const std::vector<Vec2> NONE;
  switch (strength) {
    case 1:
      return ONE;
    case 2:
      return TWO;
    case 3:
      return THREE;
    case 4:
      return FOUR;
    default:
      return NONE;
  }
}

void Story::ActShake(const StoryAct& act) {
  // A shake in progress is left alone; starting over would take the displaced scene position as
  // the new centre.
  if (shake_cache_.shaking) return;
  shake_cache_.step = 1;
  shake_cache_.shaking = true;
  shake_cache_.strength = static_cast<int>(act.Num(1));
  shake_cache_.center = stage_->GetCoreScenePos();
}

// Moves one row per call, however much time has passed, so the pace follows the rate of the
// updates. Strength 1 uses nine calls for its rows, and the tenth ends the shake.
void Story::UpdateShake(double now_time) {
  const std::vector<Vec2>& table = ShakeTable(shake_cache_.strength);
  if (table.empty()) {
    ClearShakeCache();
    return CallShowEnd();
  }
  shake_cache_.prev_time = now_time;
  if (shake_cache_.step <= table.size()) {
    // The step counts from 1, hence the index one lower. Offsets are added to the stored centre
    // and not to the present position, so they do not build up.
    stage_->SetCoreScenePos(shake_cache_.center + table[shake_cache_.step - 1]);
    ++shake_cache_.step;
    return;
  }
  stage_->SetCoreScenePos({0, 0});
  // Cleared before CallShowEnd, since the next show may begin a shake that a later clear would
  // wipe out.
  ClearShakeCache();
  CallShowEnd();
}

void Story::ClearShakeCache() {
  const int strength = shake_cache_.strength;
  shake_cache_ = Shake{};
  shake_cache_.strength = strength;
}

void Story::ActCreateScene(const StoryAct& act) {
  const int scene_id = static_cast<int>(act.Num(1));
  // A scene id that the stage does not know is logged and leaves the present scene in place.
  if (!stage_->HasScene(scene_id)) {
    ErrorLog(
        fmt::format("[Story] \"create_scene\" names scene {}, which the scene list does not hold", scene_id));
    return;
  }
  stage_->ChangeSceneOnClient(scene_id);
  stage_->CheckClientObj();
}

}  // namespace ostrel
