/*
 * Draws the consumption ranking and its participation reward. Init wires the claim button and runs
 * the first Flush; each Flush makes the widgets still absent, then updates the claim state, the
 * two amounts, the reward cell and the rows. A row draws itself from its ConsumeRankRow. A click
 * on the claim button only sends the request, so the page shows a new state at a later Flush.
 */
#include "client/game/operatetwo/OperateTwoRankPage.h"

#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/ResPath.h"
#include "client/game/eventkit/AwardEntry.h"
#include "client/game/operatetwo/OperateActTwoCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double RICH_FONT = 16;
constexpr double ROW_GAP = 3;
constexpr double GLOW_SCALE = 1.1;
constexpr int ABOVE = 10;
// Measured from the button's position, with the cell's size taken off as well: a button at x 300
// puts the cell at 230 less BaseCell::SIZE.
constexpr double REWARD_LEFT_OF_BUTTON = 70;

OperateActTwoData* Data() {
  return OperateActTwoData::Instance;
}

}  // namespace

void RechargeRankListRender::OnFlush() {
  const ConsumeRankRow* row = Data();
  if (row == nullptr || row->cfg == nullptr) return;
  static constexpr const char* BADGES[] = {"026", "025", "024"};
  // Rank 2 shows the picture "025" and hides the label; rank 4 does the reverse. Both visibilities
  // are set at each flush, so a row given another rank drops its former look.
  const bool badge = row->rank >= 1 && row->rank <= 3;
  ui.Image("img_consume_rank").setVisible(badge);
  ui.Text("lab_consume_rank").setVisible(!badge);
  if (badge) {
    ui.Image("img_consume_rank").loadTexture(ResPath::GetOperateTwo(BADGES[row->rank - 1]));
  } else {
    ui.Text("lab_consume_rank")
        .setString(Language::Format("OpenServiceAcitivity", "ConsumeRankName", row->rank));
  }
  // A plain label: a name is never read as markup.
  ui.Text("lab_consume_userName")
      .setString(row->roleInfo ? row->roleInfo->name
                               : Language::Text("OpenServiceAcitivity", "ConsumeRankUserName"));
  RichTextUtil::ParseRichText(ui.Rich("rich_consumeTips"),
                              Language::Format("OperateActTwo", "ReChargeYB", row->cfg->needYb), RICH_FONT);
  // Made on the first flush and reused, so later flushes only replace the rewards in it.
  if (!awards_) awards_.emplace().Create(*GetView(), ui.Ph("ph_consume_award_list"), 0);
  awards_->SetAwards(CommonFunc::ChangeDataListByParam(Json::Array(row->cfg->award),
                                                       {.by_job = true, .by_sex = true, .as_money = true}));
}

void OperateTwoRankPage::Init(const UiNodes& ui) {
  // Hidden here because Flush leaves this picture alone until the claim state is known.
  ui.Image("img_Get").setVisible(false);
  ui.OnClick("btn_consume_oreward", [] {
    if (Data() != nullptr) OperateActTwoCtrl::CSReqOperateTwo(Data()->GetOperateCfg().ConsumeRankType);
  });
  Flush(ui);
}

// False also before the first Flush, after Release, and when the effect could not be created.
bool OperateTwoRankPage::IsGlowing() const {
  return glow_ != nullptr && glow_->isVisible();
}

void OperateTwoRankPage::Flush(const UiNodes& ui) {
  if (Data() == nullptr || !ui.Has("layout_consumer_rank")) return;
  XLayout& layout = ui.Layout("layout_consumer_rank");
  XButton& button = ui.Button("btn_consume_oreward");
  const ConsumeRankCfg& cfg = Data()->GetOperateCfg().consumeRank;
  // This one test guards both the reward cell and the glow, so an effect that fails to load is not
  // tried again until Release has cleared reward_.
  if (!reward_) {
    // Beside the button, so that neither hides the other, and taking no touches.
    reward_ = std::make_shared<GridCell>();
    reward_->GetView()->setPosition({button.getPositionX() - REWARD_LEFT_OF_BUTTON - BaseCell::SIZE,
                                     button.getPositionY() - BaseCell::SIZE / 2});
    reward_->GetView()->setTouchEnabled(false);
    layout.addChild(reward_->GetView(), ABOVE);
    glow_ = RenderUnit::CreateEffect(GLOW_EFFECT, &button, {.zorder = ABOVE});
    if (glow_) {
      glow_->setScale(GLOW_SCALE);
      // Hidden until the claim state below turns it on.
      glow_->setVisible(false);
    }
  }
  // State 1 glows; state 2 stops the glow, shows the picture and disables the button; other values
  // give neither glow nor picture. Without a state, all three stay as they were.
  if (const std::optional<uint8_t> can_get = Data()->GetCanGetState()) {
    if (glow_) glow_->setVisible(*can_get == 1);
    ui.Image("img_Get").setVisible(*can_get == 2);
    XUI::SetButtonEnabled(&button, *can_get != 2);
  }
  RichTextUtil::ParseRichText(ui.Rich("rich_curConsume"),
                              Language::Format("OperateActTwo", "NowCostYB", Data()->GetConsumeRankCost()),
                              RICH_FONT);
  RichTextUtil::ParseRichText(ui.Rich("rich_needConsume"),
                              Language::Format("OperateActTwo", "NeedConsume", cfg.needYb), RICH_FONT);
  // The cell has room for one entry, so only the first award is shown; an empty list leaves the
  // cell unchanged.
  if (!cfg.award.empty()) reward_->SetData(AwardEntry::ForCell(cfg.award.front()));
  if (!list_) {
    const UiConfig place = ui.Ph("ph_total_consume_list");
    // The list comes last, so a layout without its place still gets the reward, the claim state
    // and the amounts.
    if (!place) return;
    list_.emplace().Create(place->x + place->w / 2, place->y + place->h / 2, place->w, place->h,
                           {.ui_config = ui.Ph("ph_calone_compet")});
    list_->SetItemsInterval(ROW_GAP);
    layout.addChild(list_->GetView(), ABOVE);
  }
  // The call hands back the rows to show. When it gives none, the list keeps the rows it has.
  if (std::optional<std::vector<ConsumeRankRow>> rows = Data()->SetConsumeRankInfo())
    list_->SetDataList(*rows);
}

// The reward cell and the glow must go together: Flush makes the glow only when reward_ is empty,
// so clearing glow_ alone would leave the page without one.
void OperateTwoRankPage::Release() {
  list_.reset();
  reward_.reset();
  glow_.reset();
}

}  // namespace ostrel
