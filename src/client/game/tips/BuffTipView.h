#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/common/CommonStruct.h"
#include "client/gameui/XuiBaseView.h"

namespace ostrel {

// One buff of the main role as the head bar hands it to the tip.
struct BuffTipRecord {
  int buff_id = 0;
  int buff_type = 0;  // For attribute buffs, the GAME_ATTRIBUTE_TYPE.
  int buff_group = 0;
  std::string buff_name;
  double buff_time = 0;  // The end on the frame clock; 0 for a buff without an end.
  double buff_value = 0;
};

// An attribute, or a lower and upper bound merged under the lower type + 1000.
struct BuffAttr {
  int type = 0;
  double value = 0;
  std::optional<double> value_r = {};  // The upper bound of a merged pair.

  bool operator==(const BuffAttr&) const = default;
};

// The small panel that describes one group of the main role's buffs while a finger rests on its icon:
// title, one line per buff or per attribute of a standing bonus, and the time left.
class BuffTipView : public XuiBaseView {
 public:
  static constexpr std::string_view ALL_KEY = "all";
  static constexpr FlushField<std::vector<BuffTipRecord>> BUFFS{"buffs"};
  static constexpr int VIP_EXPERIENCE_BUFF_GROUP = 21;
  static constexpr double BG_WIDTH = 238;
  static constexpr double BG_HEIGHT = 154;
  static constexpr double LINE_GROWTH = 20;

  BuffTipView();

  // Pairs merged, then sorted by type modulo 1000; nothing for a missing list.
  static std::optional<std::vector<BuffAttr>> GetGroupAttrs(
      const std::optional<std::vector<AttrEntry>>& attrs);
  // One description line, or "" for an attribute without a name.
  static std::string GetBuffAttrText(const BuffAttr& attr);
  // The attributes of a standing bonus that a buff id stands for; nothing for other ids.
  // Whether the buff id stands for a standing bonus, whose attributes its source gives (none when it gives
  // none).
  static bool IsCamouflage(int buff_id);
  static std::optional<std::vector<AttrEntry>> GetCamouflageAttrs(int buff_id);
  static std::optional<std::vector<AttrEntry>> GetCamouflageHeadtitleBuff(int title);
  // The attributes of the role's bought VIP level; none at level 0 or without them.
  static std::optional<std::vector<AttrEntry>> GetCamouflageVipBuff();
  // The welfare of the guild's level; none outside a guild.
  static std::optional<std::vector<AttrEntry>> GetCamouflageGuildBuff();
  // What the role's boss-soul point adds for its base profession; none at grade 0.
  static std::optional<std::vector<AttrEntry>> GetCamouflageSoulBuff();
  // The row of the role's reincarnation circle (the last one beyond the table); none at circle 0.
  static std::optional<std::vector<AttrEntry>> GetCamouflageCircleBuff();
  // The merged hero's share: each merge line, a pair's maximum as its own entry; none without hero data.
  static std::optional<std::vector<AttrEntry>> GetCamouflageZJBuff();

  void RefreshDesc();
  const std::string& GetDescText() const { return desc_text_; }
  int GetLineCount() const { return line_count_; }
  bool HasRefreshTimer() const { return refresh_timer_.IsActive(); }

 protected:
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override { refresh_timer_.Reset(); }
  void ReleaseCallBack() override { refresh_timer_.Reset(); }

 private:
  std::vector<BuffTipRecord> buffs_;
  std::string desc_text_;
  int line_count_ = 0;
  bool shows_time_ = false;
  Subscription refresh_timer_;
};

}  // namespace ostrel
