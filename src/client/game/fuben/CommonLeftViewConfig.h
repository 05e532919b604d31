#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Json.h"

namespace ostrel {

struct CommonLeftViewInfo;

// The kinds of common left panel, as the server numbers them.
namespace LeftViewType {
inline constexpr int ExpFB = 1, ShenWeiHuanJing = 2, FengShouQingDian = 3, XiLingMaze = 4, Escort = 5,
                     GuildBoss1 = 6, GuildBoss2 = 7, GuildBoss3 = 8, MonTowerFir = 9, MonTowerSec = 10,
                     GuildForbArea = 11, GuildForbAreaOver = 12, ShenWeiHuanJingMaxF = 13, CampWar = 14,
                     MohunTower = 15, PassMohunTower = 16, GuildDemonFuben = 17, MohunTower2NextFloor = 18,
                     WarfareField = 19, ReincarnationMap = 20, MaxType = 20;
}  // namespace LeftViewType

// What a panel button does on the client before (or instead of) telling the server.
struct LeftFindPath {  // Walk to the tile, in that scene (-1: this one), and talk to the NPC if above 0.
  int scene = -1;
  int x = 0;
  int y = 0;
  int npc = 0;
};
struct LeftFindPathList {  // Walk the entry whose `where` is the current scene, then go on.
  struct Entry {
    int where = 0;
    LeftFindPath path;
  };
  std::vector<Entry> posList;
};
struct LeftOpenView {  // Open a window ("CommonRank" asks for the camp-battle ranking), then go on.
  std::string name;
};
using LeftClickAction = std::variant<LeftFindPath, LeftFindPathList, LeftOpenView>;

// One kind of panel: its texts, awards, buttons and the scenes that open it by themselves.
struct LeftViewRow {
  std::vector<int> sceneIdList;
  std::string title;
  std::vector<std::string> btnName;               // 0 to 2 titles.
  std::map<int, LeftClickAction> clickBtnClient;  // By button number.
  bool isShowRemainTime = false;
  bool isChangeAwardByScene = false;
  Json awards;
  std::string descrite;  // A format that takes the record's parameters in order.
  std::vector<std::string> paramList;
  std::vector<std::string> otherParam;
  std::string tipStr;
  bool isHideTipsBtn = false;
  struct Image {
    std::string name;
    double x = 0;
    double y = 0;
  };
  std::optional<Image> addImg;
};

// CommonLeftViewConfig.ViewConfig, by view type from 1. A malformed action is logged and left out.
class CommonLeftViewConfig {
 public:
  static constexpr size_t MAX_DESC_PARAMS = 5;

  static CommonLeftViewConfig Load();
  static CommonLeftViewConfig FromJson(const Json& table);

  const std::vector<LeftViewRow>& ViewConfig() const { return rows_; }
  bool Empty() const { return rows_.empty(); }
  bool IsValid(int view_type) const {
    return view_type >= 1 && static_cast<size_t>(view_type) <= rows_.size();
  }
  const LeftViewRow* Find(int view_type) const {
    return IsValid(view_type) ? &rows_[view_type - 1] : nullptr;
  }

 private:
  std::vector<LeftViewRow> rows_;
};

// The description with the record's parameters filled in; unformatted when the row names more than five. A
// placeholder without a parameter is logged and left as it stands.
std::string FormatLeftViewDesc(const LeftViewRow& row, const CommonLeftViewInfo& info);
// The award rows shown for a record in a scene, through the profession, sex and virtual-item filter.
std::vector<Json> ChooseLeftViewAwards(const LeftViewRow& row, const CommonLeftViewInfo& info, int scene_id);
// The time row: days to seconds with their unit words above an hour, else "%02d:%02d".
std::string LeftViewTimeText(double left);

}  // namespace ostrel
