/*
 * Draws the gift-pack page by joining two lists on the pack number: the bought counts the server
 * sent and the stage table. Init and Flush both go through Make, which builds the strip and the
 * reward row once. Choosing a cell stores its pack in cur_pack_index_ and has DrawStage redraw the
 * text, rewards and button, and the buy press sends that same number. The page changes no counts
 * itself; it shows a purchase at a flush after the stored counts have changed.
 */
#include "client/game/openserviceacitivity/OpenServerGiftPage.h"

#include <fmt/format.h>

#include <string>

#include "client/config/Language.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/ResPath.h"
#include "client/game/openserviceacitivity/OpenServiceAcitivityCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr int LIST_ZORDER = 10;
constexpr double STRIP_GAP = 5;
constexpr double AWARD_WIDTH = 76;
constexpr double AWARD_HEIGHT = 85;
constexpr double AWARD_DROP = 10;

const OpenServerBlock* GiftBlock() {
  const OpenServiceAcitivityData* data = OpenServiceAcitivityData::Instance;
  return data != nullptr ? data->GetActorConfigByActivityType(OpenServerActivityType::OpenServerGift)
                         : nullptr;
}

// Yields one entry per count the server sent, so the strip is empty until the first gift block
// arrives. A pack the table lacks gets 0 stages and therefore never counts as sold out.
std::vector<GiftPack> Packs() {
  std::vector<GiftPack> packs;
  const OpenServiceAcitivityData* data = OpenServiceAcitivityData::Instance;
  if (data == nullptr) return packs;
  const OpenServerBlock* cfg = GiftBlock();
  const std::vector<uint8_t>& bought = data->GetGiftBugFlagList();
  for (size_t k = 0; k < bought.size(); ++k) {
    const int stages = cfg != nullptr && k < cfg->gift.size() ? static_cast<int>(cfg->gift[k].size()) : 0;
    packs.push_back({.pack = static_cast<int>(k) + 1, .bought = bought[k], .stages = stages});
  }
  return packs;
}

}  // namespace

std::string GiftPackListRender::PictureOf(int pack) {
  // Numbers below 1 also fall back to pack 1. The file number is 4 + shown padded to three digits:
  // pack 3 gives 7, "007".
  const int shown = pack >= 1 && pack <= PICTURED_PACKS ? pack : 1;
  return ResPath::GetOpenServerActivities(fmt::format("{:03d}", 4 + shown));
}

void GiftPackListRender::OnFlush() {
  const GiftPack* pack = Data();
  if (pack == nullptr) return;
  XImage& picture = ui.Image("img_gift_pack");
  picture.loadTexture(PictureOf(pack->pack));
  picture.setGrey(pack->IsSoldOut());
  XImage& stamp = ui.Image("img_sold_out");
  // Set for both outcomes, so a cell flushed with another pack loses the earlier stamp.
  stamp.setVisible(pack->IsSoldOut());
  if (pack->IsSoldOut()) stamp.loadTexture(ResPath::GetCommon("016"));
}

void OpenServerGiftPage::Init(const UiNodes& ui) {
  Make(ui);
  // The index is read at the press, not here, so the request names the pack chosen last.
  ui.OnClick("btn_buy", [this] {
    OpenServiceAcitivityCtrl::CSOpenServerActivityOperator(OpenServerActivityType::OpenServerGift,
                                                           cur_pack_index_);
  });
}

void OpenServerGiftPage::Make(const UiNodes& ui) {
  // Stored ahead of the early return, because the select callback draws through ui_ and Make runs
  // again at each flush with the widgets already built.
  ui_ = &ui;
  if (strip_ || !ui.Has("layout_gift")) return;
  const UiConfig place = ui.Ph("ph_total_gift_list");
  if (!place) return;
  // The strip is given the middle of its placeholder: x 100 with w 400 gives 300.
  strip_.emplace().Create(place->x + place->w / 2, place->y + place->h / 2, place->w, place->h,
                          {.direction = ScrollDir::Horizontal, .ui_config = ui.Ph("ph_alone_gift_list")});
  strip_->SetItemsInterval(STRIP_GAP);
  strip_->SetSelectCallBack([this](GiftPackListRender* item, int) {
    if (item == nullptr || item->Data() == nullptr || ui_ == nullptr) return;
    cur_pack_index_ = item->Data()->pack;
    DrawStage(*ui_);
  });
  ui.Layout("layout_gift").addChild(strip_->GetView(), LIST_ZORDER);
  awards_.emplace().Create(ui.Layout("layout_gift"), ui.Ph("ph_award_list"),
                           {.width_per_entry = AWARD_WIDTH, .height = AWARD_HEIGHT, .drop = AWARD_DROP});
}

void OpenServerGiftPage::Flush(const UiNodes& ui) {
  Make(ui);
  if (!strip_) return;
  strip_->SetDataList(Packs());
  // A pack number doubles as the strip position, since Packs numbers the cells from 1 without
  // gaps. DrawStage is then called directly, so the page is redrawn whether or not the strip
  // reports a selection.
  strip_->ChangeToIndex(cur_pack_index_);
  DrawStage(ui);
}

void OpenServerGiftPage::DrawStage(const UiNodes& ui) {
  const OpenServiceAcitivityData* data = OpenServiceAcitivityData::Instance;
  const OpenServerBlock* cfg = GiftBlock();
  if (data == nullptr || cfg == nullptr || cur_pack_index_ < 1 || cur_pack_index_ > std::ssize(cfg->gift))
    return;
  const std::vector<GiftStageCfg>& stages = cfg->gift[static_cast<size_t>(cur_pack_index_ - 1)];
  // The counts may be shorter than the table; a pack without a count is drawn as 0 bought, at its
  // first stage.
  const std::vector<uint8_t>& counts = data->GetGiftBugFlagList();
  const int bought =
      cur_pack_index_ <= std::ssize(counts) ? counts[static_cast<size_t>(cur_pack_index_ - 1)] : 0;
  const int stage_count = static_cast<int>(stages.size());
  // With 3 stages, 1 bought shows stage 2, and 3 bought stays at stage 3. A pack without stages
  // gives 0, which the next check turns away before stages is indexed.
  const int shown = bought + 1 > stage_count ? bought : bought + 1;
  if (shown < 1 || shown > stage_count) return;
  const GiftStageCfg& stage = stages[static_cast<size_t>(shown - 1)];
  RichTextUtil::ParseRichText(ui.Rich("rich_buy_txt"),
                              Language::Format("OpenServiceAcitivity", "GiftPackText", stage.yb, stage.name),
                              TEXT_FONT);
  if (awards_)
    awards_->SetAwards(
        CommonFunc::ChangeDataListByParam(Json::Array(stage.awards), {.by_job = true, .by_sex = true}));
  XUI::SetButtonEnabled(&ui.Button("btn_buy"), bought < stage_count);
}

void OpenServerGiftPage::Release() {
  // Emptying strip_ is what lets Make build the widgets again for the next layout; the null ui_
  // makes a late selection return early.
  strip_.reset();
  awards_.reset();
  cur_pack_index_ = 1;
  ui_ = nullptr;
}

}  // namespace ostrel
