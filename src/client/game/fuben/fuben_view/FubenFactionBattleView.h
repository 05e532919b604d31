#pragma once

#include <optional>
#include <string>

#include "client/game/fuben/FubenData.h"
#include "client/gameui/XuiBaseView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// What the bar counts down to.
enum class FubenFactionBattleViewType { CampWar = 1, GuildDemonFuben = 2 };

// The scene of the guild demon instance.
inline constexpr int GUILD_DEMON_SCENE_ID = 161;

// The camp battle table: the client reads the battle's scene and the price of a revive there; the rest of the
// table is the server's.
struct CampWarConfig {
  std::optional<int> sceneId;
  int reliveNeedYb = 0;

  // camp/CampWarConfig; empty without the table.
  static CampWarConfig Load();
};

// The title bar at the top centre of the camp battle and of the guild demon instance. Each second it counts
// down a time carried by the common left panel's last record: in the camp battle the first extra parameter
// ("%02d:%02d", closing when that parameter is 0), in the guild demon instance the second parameter
// ("%02d:%02d:%02d", then a fixed title once the time is over).
class FubenFactionBattleView : public XuiBaseView {
 public:
  explicit FubenFactionBattleView(const FubenData& data);
  ~FubenFactionBattleView() override;

  // The kind counts at every later tick, and chooses the title at the next build of the layout.
  void SetType(int type) { type_ = type; }
  int GetType() const { return type_; }
  static std::string TitleFrame(int type);

  void Tick();
  bool IsTicking() const { return timer_.IsActive(); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ReleaseCallBack() override;

 private:
  void TickCampWar(const FubenData::CommonLeftViewData& record);
  void TickGuildDemon(const FubenData::CommonLeftViewData& record);
  void ShowTime(std::string text);

  const FubenData& data_;
  int type_ = static_cast<int>(FubenFactionBattleViewType::CampWar);
  Subscription timer_;
};

}  // namespace ostrel
