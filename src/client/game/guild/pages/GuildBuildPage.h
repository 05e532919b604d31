#pragma once

// The guild window's build page: the guild's level, funds and experience, what this level and the next give,
// and the donation strip (bind coins or gold, in whole units within the daily allowance) with the gains of
// one donation and the player's contribution and vitality progress, and the flag strip: the level texts, or
// the model of the guild's flag level, whose image opens the flag tips. Its tab never shows; links and the
// vitality task open it.

#include <cstdint>
#include <memory>
#include <optional>

#include "client/gameui/widgets/Tabbar.h"

namespace ostrel {

class GuildView;
class ModelAnimate;
class NumKeypad;

namespace GUILD_DONATE_INDEX {
inline constexpr int COIN = 1;  // Equal to the request's donation kinds.
inline constexpr int GOLD = 2;
}  // namespace GUILD_DONATE_INDEX

namespace GUILD_FLAG_INDEX {
inline constexpr int ATTR = 1;
inline constexpr int FLAG = 2;
}  // namespace GUILD_FLAG_INDEX

class GuildBuildPage {
 public:
  static constexpr int DEFAULT_TIMES_LIMIT = 5;  // When the vitality table has no guildjx row.

  explicit GuildBuildPage(GuildView& view);
  ~GuildBuildPage();
  static std::shared_ptr<GuildBuildPage> Add(GuildView& view);

  void InitBuildView();
  void OnFlushBuildView();
  void DeleteBuildView();

  void InitBuildTabbar();
  void ChangeFlagViewIndex(int index);
  void ChangeDonateViewIndex(int index);
  void ChangeDonateTimes(int change);
  void OnOpenPopNum();
  void OnBuildDonateOKCallBack(int64_t number);
  void OnClickBuildDonateEvent();
  void UpdateDonateInfo();
  void FlushSelfInfoInGuildView();
  void OnClickGuildFalg();
  void CreateGuildFlag();
  // The flag's model for a flag level, from the client's rows (config/auto_new/guild_flag_model_auto): the
  // first row for a level below 1, the last for one past the table; none without rows.
  static std::optional<int> FlagModelId(int flag_level);

  int GetDonateTimes() const { return donate_times_; }
  int GetDonateShowIndex() const { return donate_show_index_; }
  int GetFlagShowIndex() const { return flag_show_index_; }
  NumKeypad* GetKeypad() const { return pop_num_view_.get(); }
  ModelAnimate* GetFlagModel() const { return guild_flag_model_.get(); }
  static int GuildTimesLimit();

 private:
  GuildView& view_;
  int donate_show_index_ = GUILD_DONATE_INDEX::COIN;
  int donate_times_ = 0;
  int flag_show_index_ = GUILD_FLAG_INDEX::ATTR;
  std::optional<Tabbar> flag_tabbar_;
  std::optional<Tabbar> donate_tabbar_;
  std::unique_ptr<NumKeypad> pop_num_view_;
  std::unique_ptr<ModelAnimate> guild_flag_model_;
};

}  // namespace ostrel
