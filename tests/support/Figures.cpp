/*
 * Builds a figure out of layers on one draw object. The constructor attaches what stays the same
 * (shadow, boards, selection ring) and then calls `Play`, which draws the layers that depend on
 * action and facing. `Turn` stores the new facing and goes through `Play` again, so the choice of
 * sheets, flips and layers is made in one place.
 */
#include "support/Figures.h"

#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/board/BoardFactory.h"
#include "client/systool/GameMath.h"
#include "engine/AnimateSprite.h"
#include "engine/Sprite.h"
#include "engine/widgets/XText.h"

namespace ostrel::test {
namespace {

namespace L = InnerLayerType;

constexpr int BODY_ID = 1;
constexpr int ATTACK_EFFECT_ID = 10010;
using BoardFactory::NAME_BOARD_OFFY;
constexpr double BOARD_HEIGHT = 120;

bool FacesDown(int dir_number) {
  return dir_number == GameMath::DirDown || dir_number == GameMath::DirDownLeft ||
         dir_number == GameMath::DirDownRight;
}

// The weapon is held on the right: in front of the body unless the figure turns its back.
bool HoldsWeaponInFront(int dir_number) {
  // A range test, so it rests on the numeric order of the direction constants: the facings that
  // show the back must stay outside `DirRight` to `DirLeft`.
  return dir_number >= GameMath::DirRight && dir_number <= GameMath::DirLeft;
}

std::shared_ptr<XText> Board(const std::string& text, Color3B color) {
  auto board = XText::create(text, "", 18);
  board->setColor(color);
  board->enableOutline();
  return board;
}

}  // namespace

Figure::Figure(Kind kind, Vec2 position, int dir_number, const std::string& name)
    : kind_(kind), dir_number_(dir_number), model_(std::in_place, *this) {
  model_->SetPos(position.x, position.y);
  // Without a shadow sprite the figure simply stands without one.
  if (auto shadow = Sprite::create(ResPath::GetOther("shadow"), true))
    model_->AttachNode(std::move(shadow), Vec2{}, GRQ_SHADOW, L::Shadow);
  Boards(name);
  const auto ring = ResPath::GetEffectAnimPath(kind == Kind::NPC ? ResPath::SelectBlue : ResPath::SelectRed);
  model_->ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, L::Select, ring.path, ring.name);
  Play(action_);
}

void Figure::Boards(const std::string& name) {
  model_->AttachNode(Board(name, {255, 255, 255}), Vec2{0, BOARD_HEIGHT + NAME_BOARD_OFFY}, GRQ_SCENE_OBJ,
                     L::Name);
  if (kind_ == Kind::ROLE) {
    model_->AttachNode(Board("天下第一", {255, 223, 60}), Vec2{0, BOARD_HEIGHT + NAME_BOARD_OFFY + 24},
                       GRQ_SCENE_OBJ, L::Title);
  }
  if (kind_ == Kind::NPC) {
    model_->AttachNode(Board("!", {255, 223, 60}), Vec2{0, BOARD_HEIGHT + NAME_BOARD_OFFY + 26},
                       GRQ_SCENE_OBJ, L::TaskMark, true);
  }
}

void Figure::Turn(int dir_number) {
  dir_number_ = dir_number;
  Play(action_);
}

void Figure::Play(std::string_view action, std::optional<double> start_time) {
  // From `Turn` and the constructor, `action` is a view of `action_` itself. The text keeps its
  // length, so the buffer stays and the view remains good for the paths below.
  action_ = action;
  const LayerAnimOptions options{.delay_per_unit = FrameTime::Stand, .anim_start_time = start_time};
  const auto draw = [&](int layer, const ResPath::AnimPath& sheet, bool is_flip_x) {
    LayerAnimOptions flipped = options;
    flipped.is_flip_x = is_flip_x;
    model_->ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, layer, sheet.path, sheet.name, flipped);
  };
  // Monsters, NPCs and the attack effect use this reduced direction with a flip; the role's own
  // sheets take `dir_number_` unflipped.
  const GameMath::ResDir mirrored = GameMath::GetResDirNumAndFlipFlag(dir_number_);
  if (kind_ == Kind::MONSTER) {
    return draw(L::Main, ResPath::GetMonsterAnimPath(BODY_ID, action, mirrored.dir_number), mirrored.is_flip);
  }
  if (kind_ == Kind::NPC) {
    return draw(L::Main, ResPath::GetNpcAnimPath(BODY_ID, action, mirrored.dir_number), mirrored.is_flip);
  }

  // A player has a sheet for each of its eight facings.
  draw(L::Main, ResPath::GetRoleAnimPath(BODY_ID, action, dir_number_), false);
  const int wuqi_layer = HoldsWeaponInFront(dir_number_) ? L::WuqiUp : L::WuqiDown;
  // Wings go the other way round from the weapon: a figure facing down has them in the lower
  // layer, any other facing in the upper one.
  const int chibang_layer = FacesDown(dir_number_) ? L::ChibangDown : L::ChibangUp;
  for (const auto& [last, now] :
       {std::pair{&last_wuqi_layer_, wuqi_layer}, {&last_chibang_layer_, chibang_layer}}) {
    // A turn can move weapon or wings to another layer, and the old layer would keep its picture.
    // So going from `WuqiUp` to `WuqiDown` empties `WuqiUp` first. Zero means that nothing has
    // been drawn yet.
    if (*last != 0 && *last != now) model_->ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, *last, "", "");
    *last = now;
  }
  draw(wuqi_layer, ResPath::GetWuqiAnimPath(BODY_ID, action, dir_number_), false);
  draw(chibang_layer, ResPath::GetChibangAnimPath(BODY_ID, action, dir_number_), false);
  draw(L::DouLi, ResPath::GetDouLiAnimPath(BODY_ID, action, dir_number_), false);
  // The effect's id carries the direction: a reduced direction of 2 gives 10012.
  draw(L::AttackEffect, ResPath::GetEffectAnimPath(ATTACK_EFFECT_ID + mirrored.dir_number), mirrored.is_flip);
  const auto up_level = ResPath::GetEffectUiAnimPath(ResPath::UpLevel);
  // The level-up effect runs at its own frame time and does not take `start_time`.
  model_->ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, L::UpLevel, up_level.path, up_level.name,
                                  {.delay_per_unit = FrameTime::Effect});
}

void Figure::OnMainAnimateCallback(AnimateSprite*, AnimateEventType event, int) {
  if (event == AnimateEventType::Start) ++starts_;
}

}  // namespace ostrel::test
