/*
 * Turns a server info into stored data plus a summary of what changed, and passes that summary,
 * the growths and the results to the registered tabs. An info is written to data_ in full before
 * the tabs hear of it, so they can read the new values there. Requests go the other way: they read
 * data_ when they need a repeat count but do not change it, so a new level, grade or look shows up
 * only when a later info brings it.
 */
#include "client/game/wing/older/WingEvol.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr int LAST_STAR = 10;

constexpr int SPECIAL_IMAGES = 32;

// A packed count of the table out of the request's range sends one attempt.
uint16_t Repeats(int pack_num) {
  // The range check comes before the cast, which would turn 65,536 into 0 repeats; here it becomes
  // 1, while 20 stays 20.
  return pack_num >= 1 && pack_num <= UINT16_MAX ? static_cast<uint16_t>(pack_num) : 1;
}

// Returns the request it has sent, so that a sender's answer is exactly what went out.
template <class M>
M Sent(M request) {
  request.EncodeAndSend();
  return request;
}

}  // namespace

// The list holds plain pointers and owns nothing, so a tab must be removed before it is destroyed.
void WingEvol::AddTabs(WingEvolTabs* tabs) {
  if (tabs != nullptr && !HasTabs(tabs)) tabs_.push_back(tabs);
}

void WingEvol::RemoveTabs(WingEvolTabs* tabs) {
  std::erase(tabs_, tabs);
}

bool WingEvol::HasTabs(const WingEvolTabs* tabs) const {
  return std::ranges::find(tabs_, tabs) != tabs_.end();
}

template <class Call>
void WingEvol::EachTabs(Call call) {
  // A tab may leave while it hears: walk a copy, skipping those that left.
  const std::vector<WingEvolTabs*> tabs = tabs_;
  for (WingEvolTabs* tab : tabs) {
    // Compares addresses only, so a tab that left and was destroyed during the walk is not
    // touched. A tab added during the walk hears from the next one on.
    if (HasTabs(tab)) call(*tab);
  }
}

SwingInfoEffects WingEvol::OnSwingInfo(const SwingInfo& info) {
  WingEvolData& data = *data_;
  // The old level and grade are read before the setters below overwrite them. A missing grade
  // counts as 0, so a first info with grade 0 reports no grade change.
  const int old_level = data.GetJinHua();
  const int old_grade = data.GetFaZhenData().grade.value_or(0);
  data.SetSelectImageId(info.select_jinhua_img);
  data.SetJinHua(info.jinhua == 0 ? 1 : info.jinhua);
  data.SetJinHuaBless(info.jinhua_bless);
  data.SetSpecialImgFlag(info.special_img_flag);
  data.SetSelectSpecialImg(info.select_special_img);
  data.SetShuxingdanInfo(info.shuxingdan_list);
  data.SetFaZhenData(
      {.grade = info.grade, .use_grade = info.use_grade, .grade_bless_val = info.grade_bless_val});

  SwingInfoEffects effects;
  effects.level_changed = data.GetJinHua() != old_level;
  effects.grade_changed = info.grade != old_grade;
  effects.is_level_below_max = info.jinhua < data.GetMaxLevel();
  effects.is_fazhen_max = data.GetIsFaZhenMaxGrade(info.grade);
  const WingJinhuaRow* old_row = data.GetJinhuaCfg(old_level);
  const WingJinhuaRow* new_row = data.GetJinhuaCfg(info.jinhua);
  // Both rows are needed for a comparison, so a level without a row on either side gives no look
  // or star effect.
  if (old_row && new_row) {
    // With ten stars to a big grade, going from level 10 to 11 sets both the new look (11) and the
    // star effect (1). Going from 9 to 10 sets neither, as the tenth star is left out.
    if (old_row->big_grade != new_row->big_grade) effects.new_look_level = info.jinhua;
    if (old_row->star != new_row->star && new_row->star != LAST_STAR) effects.star_effect = new_row->star;
  }
  const WingFazhenRow* old_fz = data.GetFaZhenCofig(old_grade);
  const WingFazhenRow* new_fz = data.GetFaZhenCofig(info.grade);
  if (old_fz && new_fz && old_fz->star != new_fz->star && new_fz->star != LAST_STAR)
    effects.fz_star_effect = new_fz->star;
  EachTabs([&effects](WingEvolTabs& tab) { tab.OnEvolInfo(effects); });
  return effects;
}

void WingEvol::OnWingGrowExpType(int increase_point, int grow_type) {
  // Nothing is stored here: the bless values are written by OnSwingInfo.
  EachTabs([=](WingEvolTabs& tab) { tab.OnGrowExp(increase_point, grow_type); });
}

void WingEvol::OnUppEvolOptResult(int result) {
  EachTabs([result](WingEvolTabs& tab) { tab.OnEvolResult(result); });
}

void WingEvol::OnUppFaZhenOptResult(int result) {
  EachTabs([result](WingEvolTabs& tab) { tab.OnFaZhenResult(result); });
}

SwingInfo WingEvol::InfoOf(const SCSwingInfo& message) {
  SwingInfo info{.select_jinhua_img = message.select_jinhua_img,
                 .jinhua = message.jinhua,
                 .jinhua_bless = message.jinhua_bless,
                 .select_special_img = message.select_special_img,
                 .grade = message.grade,
                 .use_grade = message.use_grade,
                 .grade_bless_val = message.grade_bless_val};
  // Spreads the bits into one entry per image id: a flag of 5 sets ids 0 and 2 to 1 and leaves the
  // others 0.
  for (int id = 0; id < SPECIAL_IMAGES; ++id)
    info.special_img_flag[static_cast<size_t>(id)] = static_cast<int>(message.special_img_flag >> id & 1U);
  for (const WingPillEntry& pill : message.shuxingdan_list)
    info.shuxingdan_list.push_back({.id = pill.id, .count = pill.count});
  return info;
}

CSWingUseImage WingEvol::SendUseImageReq(int image_id, int is_spec) const {
  // Compared with 0 rather than cast, so that a value such as 256 still goes out as 1.
  return Sent(CSWingUseImage{.wing_jinhua = image_id, .is_special_img = static_cast<uint8_t>(is_spec != 0)});
}

CSWingPromoteJinghua WingEvol::SendUppEvolHaReq(int auto_buy) const {
  CSWingPromoteJinghua request{.is_auto_buy = static_cast<uint8_t>(auto_buy == WingDataConst::AUTOBUY::YES)};
  // The packed count comes from the row of the current level. Without automatic buying the request
  // keeps its default repeat count.
  if (auto_buy == WingDataConst::AUTOBUY::YES) {
    const WingJinhuaRow* row = data_->GetJinhuaCfg(data_->GetJinHua());
    request.repeat_times = row ? Repeats(row->pack_num) : 1;
  }
  return Sent(request);
}

std::optional<CSWingFaZhenUpgrade> WingEvol::SendWingUpgrade(int is_auto_buy, bool is_one_key) const {
  CSWingFaZhenUpgrade request{.auto_buy = static_cast<uint8_t>(is_auto_buy == WingDataConst::AUTOBUY::YES)};
  // Both conditions are needed for packed repeats; automatic buying alone sends the default count.
  if (is_auto_buy == WingDataConst::AUTOBUY::YES && is_one_key) {
    const std::optional<int> grade = data_->GetFaZhenData().grade;
    if (!grade) return std::nullopt;
    const WingFazhenRow* row = data_->GetFaZhenCofig(*grade);
    request.repeat_times = row ? Repeats(row->pack_num) : 1;
  }
  return Sent(request);
}

CSWingUseGrade WingEvol::SendWingUseGrade(int grade) const {
  return Sent(CSWingUseGrade{.grade = grade});
}

}  // namespace ostrel
