#pragma once

#include <memory>

#include "client/game/scene/sceneobj/SceneObj.h"

namespace ostrel {

class FallItemVo;

// An item or money lying on the ground: its icon at half size with its name 30 pixels over the tile.
class FallItem : public SceneObj {
 public:
  static constexpr int DEFAULT_ICON = 100;
  static constexpr double ICON_SCALE = 0.5;
  static constexpr double CLICK_HALF = 30;  // Half the side of the square that a click hits.
  // The icons of the four kinds of money.
  static constexpr int ICON_BIND_COIN = 1020;
  static constexpr int ICON_COIN = 1021;
  static constexpr int ICON_BIND_YUANBAO = 1022;
  static constexpr int ICON_YUANBAO = 1023;

  explicit FallItem(std::unique_ptr<FallItemVo> vo, GameScene* scene = nullptr);
  ~FallItem() override;

  void SetLockTime(int lock_time);
  void SetNameLayerVisible(bool is_visible);
  int GetItemID() const;
  bool IsCoin() const { return GetItemID() == 0; }
  int GetAutoPickupMaxDis() const { return 1; }
  int GetItemColor() const { return 0; }
  int GetIconId() const { return icon_id_; }

  bool IsClick(double x, double y) const override;

  // When the auto-battle last asked to pick it up, on the frame clock.
  double next_pick_time = 0;

 protected:
  void LoadInfoFromVo() override;
  void InitAnimation() override;

 private:
  FallItemVo& fall_vo_;
  int icon_id_ = DEFAULT_ICON;
};

}  // namespace ostrel
