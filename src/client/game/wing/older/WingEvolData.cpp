/*
 * Holds the evolution table and answers lookups over it by level, grade, image id or item. The
 * constructor walks the table once to build the look lists; neither changes afterwards, so row
 * pointers handed out stay valid as long as this object lives. Positions in the lists count from
 * 1, leaving 0 for not found, so a caller subtracts 1 before indexing. The values of the last info
 * are kept beside the table and matter only to the lookups of active special images and of the
 * chosen level.
 */
#include "client/game/wing/older/WingEvolData.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/common/AttributeMath.h"
#include "client/game/common/Colors.h"
#include "client/game/common/CommonTexts.h"

namespace ostrel {
namespace {

// The first match wins when a look stands in the list more than once.
template <class Entry>
int PositionOf(const std::vector<Entry>& list, int res_id) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].res_id == res_id) return static_cast<int>(i) + 1;
  }
  return 0;
}

// Relies on the list rising by level, since the last entry that fits wins. With entries at levels
// 1, 11 and 21, level 15 gives 2 and level 0 gives 0.
int LastAtOrBelow(const std::vector<WingImageEntry>& list, int level) {
  int found = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].level <= level) found = static_cast<int>(i) + 1;
  }
  return found;
}

}  // namespace

WingEvolData::WingEvolData(WingAutoConfig config) : config_(std::move(config)) {
  BuildLists();
}

void WingEvolData::BuildLists() {
  for (const auto& [level, row] : config_.jinhua) {
    // Only the previous entry is compared, so the levels must come in order. Levels 1 to 30 with
    // ten to a big grade give entries at 1, 11 and 21.
    if (image_list_cfg_.empty() || image_list_cfg_.back().cfg.big_grade != row.big_grade)
      image_list_cfg_.push_back({level, row.res_id, row});
  }
  for (const WingImageEntry& entry : image_list_cfg_) {
    // Drops a look only when it repeats the one just before it. Looks 101, 101, 102 leave two
    // entries, the first and the third; 101, 102, 101 keeps all three.
    if (!image_list_.empty() && image_list_.back().res_id == entry.res_id) continue;
    image_list_.push_back(entry);
    show_img_list_.push_back({entry.res_id, entry.cfg.big_grade});
  }
  for (const auto& [grade, row] : config_.fazhen) {
    // The entry kept for a run of equal looks carries the first grade that has the look.
    if (!show_fz_list_.empty() && show_fz_list_.back().res_id == row.res_id) continue;
    show_fz_list_.push_back({row.res_id, grade, row.active_image_id});
  }
}

int WingEvolData::GetSpecialImgJihuo(int index) const {
  // Checked before the cast to size_t, which would turn a negative id into a huge index.
  if (index < 0 || index >= SPECIAL_IMAGES) return 0;
  return special_img_flag_[static_cast<size_t>(index)] == 1 ? 1 : 0;
}

const WingJinhuaRow* WingEvolData::GetJinhuaCfg(int level) const {
  const auto row = config_.jinhua.find(level);
  return row == config_.jinhua.end() ? nullptr : &row->second;
}

int WingEvolData::GetBigGrade(int level) const {
  const WingJinhuaRow* row = GetJinhuaCfg(level);
  return row ? row->big_grade : 1;
}

int WingEvolData::GetWingResId(int level) const {
  const WingJinhuaRow* row = GetJinhuaCfg(level);
  return row ? row->res_id : 0;
}

int WingEvolData::GetSpecialWingResId(std::optional<int> image_id) const {
  if (!image_id) return 0;
  const auto row = config_.special_img.find(*image_id);
  return row == config_.special_img.end() ? 0 : row->second.res_id;
}

int WingEvolData::GetWingHeadResId(int level, int base_prof) const {
  const int index = GetWingImageIndexWithLevel(level);
  if (index == 0) return 0;
  const auto& heads = image_list_cfg_[static_cast<size_t>(index) - 1].cfg.head_ids;
  const auto head = heads.find(base_prof);
  return head == heads.end() ? 0 : head->second;
}

Attribute WingEvolData::GetSpeicalJinHuaAttribute(int index) const {
  const auto row = config_.special_img.find(index);
  return row == config_.special_img.end() ? Attribute{} : row->second.attr;
}

Attribute WingEvolData::GetAllJinHuaAttribute() const {
  Attribute sum;
  for (int index = 0; index < SPECIAL_IMAGES; ++index) {
    // An active image without a row adds a zero record, so it leaves the sum unchanged.
    if (GetSpecialImgJihuo(index) == 1)
      sum = CommonDataManager::AddAttributeAttr(sum, GetSpeicalJinHuaAttribute(index));
  }
  return sum;
}

// Searches by the row's own img_id, not by the table key that GetSpecialWingResId uses.
const WingSpecialImgRow* WingEvolData::GetSpeicalWingCfg(int img_id) const {
  for (const auto& [id, row] : config_.special_img) {
    if (row.img_id == img_id) return &row;
  }
  return nullptr;
}

std::optional<SpecialWingRes> WingEvolData::GetWingResByItemId(int item_id) const {
  for (const auto& [id, row] : config_.special_img) {
    if (row.item_id == item_id) return SpecialWingRes{row.res_id, &row};
  }
  return std::nullopt;
}

std::vector<WingSpecialImgRow> WingEvolData::GetSpcWinList() const {
  // Counts the unbroken run from id 1: ids 1, 2, 3 and 5 give 3, so 5 stays out of the list.
  int following = 0;
  while (config_.special_img.contains(following + 1)) ++following;
  std::vector<WingSpecialImgRow> list;
  // Gaps are filled rather than skipped, so that a row's index in the list equals its id. With id
  // 1 alone the list still has three entries, 0 to 2.
  for (int id = 0; id <= std::max(following, 2); ++id) {
    const auto row = config_.special_img.find(id);
    list.push_back(row == config_.special_img.end() ? WingSpecialImgRow{.item_id = 0} : row->second);
  }
  return list;
}

WingName WingEvolData::GetWingName(int level) const {
  const WingJinhuaRow* row = GetJinhuaCfg(level);
  if (row == nullptr) return {"", COLOR3B::WHITE};
  // A big grade that has no colour of its own is shown in white.
  return {Language::Format("Rank", "WingGrade", CommonDataManager::GetSimplifiedCHNNum(row->big_grade),
                           row->star),
          JINJIE_COLOR3B[row->big_grade].value_or(COLOR3B::WHITE)};
}

const WingJinhuaRow* WingEvolData::GetNextWingImageCfgWithLevel(int level) const {
  // Rounds up to the big grade, ten levels each: levels 1 to 10 give 1 and level 11 gives 2. Level
  // 0 gives 0 and is turned away below.
  const int index = (level + 9) / 10;
  if (index < 1 || index > static_cast<int>(image_list_cfg_.size())) return nullptr;
  const int look = image_list_cfg_[static_cast<size_t>(index) - 1].res_id;
  // Big grades that share the look are passed over. With looks 101, 101, 102, level 5 has look 101
  // and gets the third entry's row; level 25 has look 102 and gets nothing.
  bool passed_look = false;
  for (const WingImageEntry& entry : image_list_cfg_) {
    if (entry.res_id == look) {
      passed_look = true;
    } else if (passed_look) {
      return &entry.cfg;
    }
  }
  return nullptr;
}

int WingEvolData::GetShowWingImageCfgindex(int res_id) const {
  return PositionOf(show_img_list_, res_id);
}

int WingEvolData::GetWingImageIndexWithLevel(int level) const {
  return LastAtOrBelow(image_list_, level);
}

int WingEvolData::GetBiggradeWingImageIndexWithLevel(int level) const {
  return LastAtOrBelow(image_list_cfg_, level);
}

int WingEvolData::GetImgLevel() const {
  const int chosen = select_jinhua_img_;
  // Walks down at most ten levels to the one ending in 1: 25 and 30 both give 21. A chosen level
  // of 0 never enters the loop and gives 1.
  for (int level = chosen; level > chosen - 10 && level >= 1; --level) {
    if (level % 10 == 1) return level;
  }
  return 1;
}

const WingFazhenRow* WingEvolData::GetFaZhenCofig(int grade) const {
  const auto row = config_.fazhen.find(grade);
  return row == config_.fazhen.end() ? nullptr : &row->second;
}

int WingEvolData::GetShowFzImageCfgIndex(int res_id) const {
  return PositionOf(show_fz_list_, res_id);
}

bool WingEvolData::GetIsFaZhenMaxGrade(int grade) const {
  return grade >= 0 && GetFaZhenCofig(grade + 1) == nullptr;
}

std::optional<int> WingEvolData::GetFaZhenResId(int grade) const {
  // Matches the grade written in the row, while GetFaZhenCofig goes by the table key. An empty
  // result tells a missing grade apart from a look id of 0.
  for (const auto& [key, row] : config_.fazhen) {
    if (row.grade == grade) return row.res_id;
  }
  return std::nullopt;
}

std::string WingEvolData::GetFaZhenName(int grade) const {
  const WingFazhenRow* row = GetFaZhenCofig(grade);
  return row ? row->name : "";
}

}  // namespace ostrel
