/*
 * Builds a gather point from its record and table row: picture, optional glow, name board and, for
 * a bonfire, flame and ring. Loading settles the name, picture id and scale that InitAnimation
 * uses. InitAnimation then derives the click area from the picture's size and calls SetHeight,
 * which makes the name board, so the name has to be ready by then. Without a row it draws nothing.
 */
#include "client/game/scene/sceneobj/GatherObj.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "client/gameui/board/BoardFactory.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/ResPath.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"
#include "client/game/scene/sceneobj/SceneParticle.h"
#include "engine/AnimateSprite.h"
#include "engine/Sprite.h"
#include "engine/base/Log.h"
#include "engine/resources/AssetCache.h"

namespace ostrel {

namespace L = InnerLayerType;

Gather::Gather(std::unique_ptr<GatherVo> vo, std::optional<GatherRow> row, GameScene* scene)
    : SceneObj(std::unique_ptr<BaseVo>(std::move(vo)), scene),
      gather_vo_(static_cast<GatherVo&>(GetVo())),
      row_(std::move(row)) {
  obj_type_ = SceneObjType::GatherObj;
}

Gather::~Gather() {
  ExpireHandle();
}

void Gather::LoadInfoFromVo() {
  SceneObj::LoadInfoFromVo();
  if (!row_) {
    ErrorLog(fmt::format("gather_config not find, gather_id:{}", gather_vo_.gather_id));
    return;
  }
  // The record gets the plain name, while name_ may carry the bonfire's prefix; SetHeight builds
  // the board from the record and then puts name_ on it.
  gather_vo_.name = row_->show_name;
  name_ = IsBonfire() ? fmt::format("【{}】·{}", gather_vo_.GetText("param2"), row_->show_name) : row_->show_name;
  if (row_->resid) {
    res_id_ = *row_->resid;
  } else {
    res_id_ = 1;
    ErrorLog(fmt::format("Gather res_id == nil gather_id:{}", gather_vo_.gather_id));
  }
  scale_ = row_->scale;
}

void Gather::InitAnimation() {
  if (!row_) return;
  const SpriteFramePtr frame = AssetCache::Picture(ResPath::GetGather(res_id_), true);
  if (!frame) {
    ErrorLog(fmt::format("Gather create sprite error gather_id:{} res_id:{}", gather_vo_.gather_id, res_id_));
    return;
  }
  auto sprite = Sprite::create();
  sprite->setSpriteFrame(frame);
  sprite->setScale(scale_);
  is_gather_visual_ = row_->visual;
  // The transparent picture is still attached and measured, so the click area stays the same.
  if (row_->visual == 0) sprite->setOpacity(0);
  GetModel().AttachNode(sprite, Vec2{}, GRQ_SCENE_OBJ, L::Main, true);
  if (row_->shine == 1) {
    if (NodePtr glow = SceneParticle::Create(SHINE_PARTICLE)) {
      glow->setScale(scale_);
      GetModel().AttachNode(std::move(glow), Vec2{0, 20}, GRQ_SCENE_OBJ, L::Main + 1);
    }
  }
  if (IsBonfire() && gather_vo_.param >= BONFIRE_MIN_PARAM) {
    const ResPath::AnimPath flame = ResPath::GetEffectAnimPath(BONFIRE_FLAME);
    GetModel().ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, L::Buff, flame.path, flame.name,
                                       {.position = Vec2{0, 50}, .off_scale = BonfireFlameScale(gather_vo_.param)});
    // IsBonfire() has already made sure that the range holds a value. A range of 5 gives a radius
    // of 100 pixels.
    const double radius = 20 * *row_->bonfire_timereward_range;
    const ResPath::AnimPath ring = ResPath::GetEffectAnimPath(BONFIRE_RING);
    // Twelve steps of 30 degrees close the ring, each effect on a layer of its own so that none
    // replaces another. For a radius of 100 the first sits at (0, 190) and the fourth at (100,
    // 110): an ellipse flattened to 0.8 and centred 110 above the base.
    for (int index = 1; index <= BONFIRE_RING_COUNT; ++index) {
      const double angle = (90 + 30 * (index - 1)) * std::numbers::pi / 180;
      GetModel().ChangeLayerResFrameAnim(
          GRQ_SCENE_OBJ, L::Buff + index, ring.path, ring.name,
          {.position = Vec2{-radius * std::cos(angle), 0.8 * radius * std::sin(angle) + 110},
           .off_scale = BONFIRE_RING_SCALE});
    }
  }
  // A picture of 60 by 80 at scale 1.5 gives a half width of 45 and a height of 120. A scale of 0
  // or less leaves the half width at 0 and skips the SetHeight call.
  if (scale_ > 0) {
    const Size size{frame->rect.width, frame->rect.height};
    width_half_ = size.width * scale_ / 2;
    SetHeight(size.height * scale_);
  }
  UpdateSpecialGather();
  RefreshAnimation();
}

void Gather::UpdateSpecialGather() {
  if (res_id_ != SPECIAL_RES) return;
  const ResPath::AnimPath sheet = ResPath::GetEffectAnimPath(SPECIAL_EFFECT);
  auto effect = AnimateSprite::create(sheet.path, sheet.name, COMMON_CONSTS::MAX_LOOPS, DrawObj::DEF_DELAY_PER_UNIT);
  effect->setScale(1.5);
  GetModel().AttachNode(std::move(effect), Vec2{1, 28}, GRQ_SCENE_OBJ, L::Main);
}

double Gather::BonfireFlameScale(int param) {
  // Scaling by 10 around the rounding keeps one decimal: 3000 gives 1, 4000 gives 1.1 and 6500
  // gives 1.5.
  return 1 + std::round((param - BONFIRE_MIN_PARAM) / 7000.0 * 10) / 10;
}

void Gather::RefreshAnimation() {
  if (!IsBonfire()) return;
  if (const NodePtr flame = GetModel().GetLayerNode(GRQ_SCENE_OBJ, L::Buff)) {
    // The model's scale is multiplied in because setScale replaces the node's whole scale: heat
    // 6500 on a model at scale 2 gives 3.
    flame->setScale(GetModel().GetScale() * BonfireFlameScale(gather_vo_.param));
  }
}

void Gather::SetHeight(double height) {
  if (GetNameBoard() == nullptr && !name_.empty()) {
    std::unique_ptr<GatherNameBoard> board = BoardFactory::CreateGatherNameBoard(gather_vo_);
    if (board) board->SetName(name_);
    SetNameBoard(std::move(board));
  }
  SceneObj::SetHeight(height);
}

void Gather::UpdateNameBoard() {
  // A gather point's only board is the gather board made in SetHeight.
  if (auto* board = dynamic_cast<GatherNameBoard*>(GetNameBoard())) board->SetGather(gather_vo_);
}

int Gather::GetItemID() const {
  return static_cast<int>(gather_vo_.GetNumber("item_id"));
}

bool Gather::IsClick(double x, double y) const {
  const Vec2 real_pos = GetRealPos();
  // The position is the middle of the bottom edge, so the area reaches up from it and not below.
  return std::abs(x - real_pos.x) <= width_half_ && y >= real_pos.y && y <= real_pos.y + height_;
}

void Gather::OnClick() {
  const ResPath::AnimPath ring = ResPath::GetEffectAnimPath(ResPath::SelectBlue);
  GetModel().ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, L::Select, ring.path, ring.name);
}

}  // namespace ostrel
