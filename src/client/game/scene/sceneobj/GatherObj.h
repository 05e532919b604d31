#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/game/scene/sceneobj/SceneObj.h"

namespace ostrel {

class GatherVo;

// A gather point's row of the gather table, and, for the guild's bonfire, the bonfire's settings. The
// scene's factory builds no gather points, so whoever makes one hands its row in.
struct GatherRow {
  std::string show_name;
  std::optional<int> resid;  // The picture; a missing one falls back to 1.
  double scale = 1;
  int visual = 1;  // 0 draws the picture fully transparent; the point stays clickable.
  int shine = 0;   // 1 adds the glow.
  // Set when the point is the guild's bonfire: the radius of its reward range, in tiles.
  std::optional<double> bonfire_timereward_range;
};

// A point that the player gathers from: a picture with its name board, a glow when the row asks for one,
// and, for the guild's bonfire, a flame that grows with its heat and a ring of effects around it.
class Gather : public SceneObj {
 public:
  static constexpr int SHINE_PARTICLE = 10017;
  static constexpr int BONFIRE_FLAME = 3166;
  static constexpr int BONFIRE_RING = 3156;
  static constexpr int BONFIRE_RING_COUNT = 12;
  static constexpr double BONFIRE_RING_SCALE = 0.7;
  static constexpr int BONFIRE_MIN_PARAM = 3000;  // Below this heat the bonfire shows no flame.
  static constexpr int SPECIAL_RES = 28;          // The picture that takes an extra effect.
  static constexpr int SPECIAL_EFFECT = 3167;

  Gather(std::unique_ptr<GatherVo> vo, std::optional<GatherRow> row, GameScene* scene = nullptr);
  ~Gather() override;

  int GetResId() const { return res_id_; }
  double GetGatherScale() const { return scale_; }
  int GetItemID() const;
  void UpdateNameBoard();
  void UpdateSpriteFrame() {}
  // The bonfire flame's scale for a heat: 1 + (heat - 3000) / 7000, rounded to one decimal.
  static double BonfireFlameScale(int param);

  void SetHeight(double height) override;
  bool IsClick(double x, double y) const override;
  void OnClick() override;
  void RefreshAnimation() override;

 protected:
  void LoadInfoFromVo() override;
  void InitAnimation() override;

 private:
  bool IsBonfire() const { return row_ && row_->bonfire_timereward_range.has_value(); }
  void UpdateSpecialGather();

  GatherVo& gather_vo_;
  std::optional<GatherRow> row_;
  int res_id_ = 1;
  double scale_ = 1;
  double width_half_ = 0;
  int is_gather_visual_ = 0;
};

}  // namespace ostrel
