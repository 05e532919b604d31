/*
 * Shows a dropped item or money as an icon with a name board and answers clicks on it. Loading
 * picks the icon and makes the board, and InitAnimation draws the icon chosen there, so loading
 * comes first. Lock time and item id live in the record, not in the object.
 */
#include "client/game/scene/sceneobj/FallItem.h"

#include <cmath>

#include <fmt/format.h>

#include "client/gameui/board/BoardFactory.h"
#include "client/game/common/Colors.h"
#include "client/game/common/MoneyType.h"
#include "client/game/common/ResPath.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"
#include "engine/Sprite.h"
#include "engine/base/Log.h"

namespace ostrel {

namespace L = InnerLayerType;

FallItem::FallItem(std::unique_ptr<FallItemVo> vo, GameScene* scene)
    : SceneObj(std::unique_ptr<BaseVo>(std::move(vo)), scene), fall_vo_(static_cast<FallItemVo&>(GetVo())) {
  obj_type_ = SceneObjType::FallItem;
}

FallItem::~FallItem() {
  ExpireHandle();
}

void FallItem::LoadInfoFromVo() {
  SceneObj::LoadInfoFromVo();
  icon_id_ = fall_vo_.icon_id;
  // An item id of 0 marks money, whose icon follows from its type; a type outside these four keeps
  // the record's icon.
  if (fall_vo_.item_id == 0) {
    switch (fall_vo_.item_type.value_or(-1)) {
      case EMONEYTYPE::MTBINDCOIN: icon_id_ = ICON_BIND_COIN; break;
      case EMONEYTYPE::MTCOIN: icon_id_ = ICON_COIN; break;
      case EMONEYTYPE::MTBINDYUANBAO: icon_id_ = ICON_BIND_YUANBAO; break;
      case EMONEYTYPE::MTYUANBAO: icon_id_ = ICON_YUANBAO; break;
      default: break;
    }
  }
  if (GetNameBoard() == nullptr) {
    SetNameBoard(BoardFactory::CreateNameBoard(fall_vo_.name,
                                               UInt2C3b(static_cast<uint32_t>(fall_vo_.color.value_or(0)))));
  }
}

void FallItem::InitAnimation() {
  NodePtr sprite = Sprite::create(ResPath::GetItem(icon_id_), false);
  // Without a picture the object stays in place, and its name board is untouched.
  if (!sprite) {
    ErrorLog(fmt::format("FallItem create sprite error item_id:{} icon_id:{}", fall_vo_.item_id, icon_id_));
    return;
  }
  sprite->setScale(ICON_SCALE);
  GetModel().AttachNode(std::move(sprite), Vec2{}, GRQ_SCENE_OBJ, L::Main);
}

bool FallItem::IsClick(double x, double y) const {
  const Vec2 real_pos = GetRealPos();
  // The square is centred on the position and includes its edges: 30 pixels off on either axis
  // hits, 31 misses.
  return std::abs(x - real_pos.x) <= CLICK_HALF && std::abs(y - real_pos.y) <= CLICK_HALF;
}

void FallItem::SetLockTime(int lock_time) {
  fall_vo_.lock_time = lock_time;
}

void FallItem::SetNameLayerVisible(bool is_visible) {
  if (NameBoard* board = GetNameBoard()) board->SetVisible(is_visible);
}

int FallItem::GetItemID() const {
  return fall_vo_.item_id;
}

}  // namespace ostrel
