/*
 * Builds the shop page from the data singleton. Flush makes the widgets once, turns each level the
 * server sent into a card, then has UpdateProfusionBottomList draw the rewards, background and buy
 * button of the selected pack. The selection is kept in the data, not in the page, so a tap on a
 * card, the lower part and the buy click all go by one number. Packs and levels count from 1, so
 * each table read subtracts one.
 */
#include "client/game/operatetwo/OperateTwoGiftPackPage.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/operatetwo/OperateActTwoCtrl.h"
#include "client/game/operatetwo/OperateActTwoData.h"
#include "client/gameui/XUI.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

// The buy request sends the tab's number as its type, which must be the gift shop's.
static_assert(TabIndex::operate_two_best_gift == OperateActType::GiftShopType);

constexpr double CARD_GAP = 5;
constexpr double REWARD_GAP = 4;  // 76 points per reward.
constexpr int LIST_ZORDER = 10;

// Inside ProfusionPackListRender the name Data() means the card's own ProfusionPack, which hides
// this function; the card reaches the singleton through Levels.
OperateActTwoData* Data() {
  return OperateActTwoData::Instance;
}

// Gives null without the data or for a pack outside the table, so callers test the pointer before
// indexing. Pack 3 reads index 2.
const std::vector<GiftLevelCfg>* Levels(int pack) {
  if (Data() == nullptr) return nullptr;
  const auto& packs = Data()->GetProfusionBugFlagList();
  if (pack < 1 || pack > std::ssize(packs)) return nullptr;
  return &packs[static_cast<size_t>(pack - 1)];
}

}  // namespace

std::string OperateTwoGiftPackPage::PackBackground(int pack) {
  static constexpr const char* BACKGROUNDS[] = {"036", "035", "034", "037"};
  return ResPath::GetOperateTwo(pack >= 1 && pack <= 4 ? BACKGROUNDS[pack - 1] : "033");
}

// An unknown pack borrows the picture of pack 1, whereas PackBackground has a separate fallback:
// pack 5 gets "P_operate_profusion_01" here but "033" there.
std::string OperateTwoGiftPackPage::PackPicture(int pack) {
  const int shown = pack >= 1 && pack <= 4 ? pack : 1;
  return ResPath::GetBigPainting("P_operate_profusion_0" + std::to_string(shown));
}

bool ProfusionPackListRender::ShowsSoldOut() const {
  return ui.Has("img_sold_out") && ui.Image("img_sold_out").isVisible();
}

// The mark starts hidden; OnFlush shows it once the level passes the pack's last one.
void ProfusionPackListRender::CreateChild() {
  BaseRender::CreateChild();
  ui.Image("img_sold_out").setVisible(false);
}

// The picture is set before the table lookup, so a pack without levels still gets its picture
// while its price labels stay as they are.
void ProfusionPackListRender::OnFlush() {
  const ProfusionPack* card = Data();
  if (card == nullptr) return;
  ui.Image("img_profusion_cell").loadTexture(OperateTwoGiftPackPage::PackPicture(card->pack), false);
  const std::vector<GiftLevelCfg>* levels = Levels(card->pack);
  if (levels == nullptr) return;
  int level = card->level;
  // A level past the table means that every level is bought. With 5 levels, a level of 6 greys the
  // picture, shows the mark and falls back to 5, so the last prices stay readable.
  if (level > std::ssize(*levels)) {
    level = static_cast<int>(levels->size());
    ui.Image("img_profusion_cell").setGrey(true);
    ui.Image("img_sold_out").setVisible(true);
  }
  // Catches level 0 as well as an empty table, where the step above yields 0; either would index
  // below the first entry.
  if (level < 1) return;
  const GiftLevelCfg& cfg = (*levels)[static_cast<size_t>(level - 1)];
  ui.Text("lbl_old_price").setString(Language::Format("OperateActTwo", "PackListOldPrice", cfg.originalYb));
  ui.Text("lbl_new_price").setString(Language::Format("OperateActTwo", "PackListNewPrice", cfg.needYb));
}

void OperateTwoGiftPackPage::Init(const UiNodes& ui) {
  // The handler captures nothing and reads the selection at the click, so it sends the pack chosen
  // last. The request carries the pack but not the level.
  ui.OnClick("btn_profusion_buy", [] {
    if (Data() == nullptr) return;
    OperateActTwoCtrl::CSReqOperateTwo(TabIndex::operate_two_best_gift, Data()->GetProfusionSelectIndex());
  });
}

void OperateTwoGiftPackPage::Flush(const UiNodes& ui) {
  if (Data() == nullptr || !ui.Has("layout_profusion_back")) return;
  // Kept for the select callback, which runs outside Flush and needs the nodes to redraw the lower
  // part.
  ui_ = &ui;
  XLayout& layout = ui.Layout("layout_profusion_back");
  if (!cards_) {
    const UiConfig place = ui.Ph("ph_profusion_total_list");
    if (!place) return;
    // The list is placed by its centre, hence the half sizes: a place at x 100 with width 400
    // gives 300.
    cards_.emplace().Create(
        place->x + place->w / 2, place->y + place->h / 2, place->w, place->h,
        {.direction = ScrollDir::Horizontal, .ui_config = ui.Ph("ph_profusion_alone_list")});
    cards_->SetItemsInterval(CARD_GAP);
    cards_->SetSelectCallBack([this](ProfusionPackListRender* card, int) {
      if (card == nullptr || card->Data() == nullptr || Data() == nullptr || ui_ == nullptr) return;
      // Stored before the redraw, because UpdateProfusionBottomList takes the pack from the data
      // and not from the card.
      Data()->setProfusionSelectIndex(card->Data()->pack);
      UpdateProfusionBottomList(*ui_);
    });
    layout.addChild(cards_->GetView(), LIST_ZORDER);
  }
  if (!rewards_) rewards_.emplace().Create(layout, ui.Ph("ph_profusion_award_list"), REWARD_GAP);
  std::vector<ProfusionPack> packs;
  const std::vector<uint8_t>& levels = Data()->GetProfusionBugList();
  // The position in the list is the pack's number less one: levels {2, 6} become pack 1 at level 2
  // and pack 2 at level 6.
  for (size_t i = 0; i < levels.size(); ++i)
    packs.push_back({.pack = static_cast<int>(i) + 1, .level = levels[i]});
  cards_->SetDataList(packs);
  // Pack 1, while it is the one kept, is selected again at each refresh; another kept pack marks no card.
  if (Data()->GetProfusionSelectIndex() == 1 && !packs.empty()) cards_->ChangeToIndex(1);
  // Called directly, since a kept pack other than 1 selects no card here and its lower part must
  // still follow the new levels.
  UpdateProfusionBottomList(ui);
}

// Uses Data() without a test, so a caller must have made it; Flush and the select callback both
// do.
void OperateTwoGiftPackPage::UpdateProfusionBottomList(const UiNodes& ui) {
  const int pack = Data()->GetProfusionSelectIndex();
  const std::vector<GiftLevelCfg>* levels = Levels(pack);
  if (levels == nullptr) return;  // A pack the table lacks shows nothing and leaves the button.
  const std::vector<uint8_t>& sent = Data()->GetProfusionBugList();
  // Levels has already refused a pack below 1, so only the upper end is tested. A pack beyond the
  // sent list counts as level 0.
  int level = pack <= std::ssize(sent) ? sent[static_cast<size_t>(pack - 1)] : 0;
  XButton& buy = ui.Button("btn_profusion_buy");
  // The last level can still be bought. With 3 levels, 3 keeps the button enabled, while 4
  // disables it and shows the rewards of level 3.
  if (level <= std::ssize(*levels)) {
    XUI::SetButtonEnabled(&buy, true);
  } else {
    level = static_cast<int>(levels->size());
    XUI::SetButtonEnabled(&buy, false);
  }
  if (level < 1) return;
  const GiftLevelCfg& cfg = (*levels)[static_cast<size_t>(level - 1)];
  if (rewards_) {
    rewards_->SetAwards(
        CommonFunc::ChangeDataListByParam(Json::Array(cfg.awards), {.by_job = true, .by_sex = true}));
  }
  ui.Image("img_profusion_index").loadTexture(PackBackground(pack));
}

// Dropping the lists makes the next Flush build them again, and clearing ui_ keeps no pointer to
// the old window's nodes. The selection survives in the data.
void OperateTwoGiftPackPage::Release() {
  cards_.reset();
  rewards_.reset();
  ui_ = nullptr;
}

}  // namespace ostrel
