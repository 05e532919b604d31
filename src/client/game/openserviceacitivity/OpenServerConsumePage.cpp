/*
 * Draws two pages: the consumption ranking with its consolation claim, and the imperial-city page
 * with its awards and a way to another window. Both read OpenServiceAcitivityData afresh on each
 * Flush and build their widgets on first need, keeping them until Release. The claim goes out
 * through OpenServiceAcitivityCtrl, and its button follows the isConsumeAward state.
 */
#include "client/game/openserviceacitivity/OpenServerConsumePage.h"

#include <fmt/format.h>

#include "client/config/Language.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/openserviceacitivity/OpenServiceAcitivityCtrl.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int LIST_ZORDER = 10;
constexpr double LIST_GAP = 3;
constexpr int PICTURED_PLACES = 3;
constexpr std::string_view GROUP = "OpenServiceAcitivity";

OpenServiceAcitivityData* Data() {
  return OpenServiceAcitivityData::Instance;
}

std::string Tip(int type) {
  const std::vector<std::string> tips = Language::List(GROUP, "ActivityTips");
  // Types count from 1, so type 9 reads tips[8]; a type beyond the list gives an empty tip.
  return type >= 1 && type <= std::ssize(tips) ? tips[static_cast<size_t>(type - 1)] : "";
}

}  // namespace

std::string ConsumeInfoListRender::RankPicture(int place) {
  // Place 0 and places from 4 on have no picture; the empty result is what makes OnFlush show the
  // rank as text.
  if (place < 1 || place > PICTURED_PLACES) return "";
  return ResPath::GetOpenServerActivities(fmt::format("{:03d}", 27 - place));  // "026" to "024".
}

void ConsumeInfoListRender::OnFlush() {
  const ConsumePlace* place = Data();
  if (place == nullptr) return;
  const std::string picture = RankPicture(place->rank);
  XImage& medal = ui.Image("img_consume_rank");
  // Medal and text exclude each other, and both visibilities are set on each flush because a
  // render can be given another place later.
  medal.setVisible(!picture.empty());
  if (!picture.empty()) medal.loadTexture(picture);
  XText& rank = ui.Text("lab_consume_rank");
  rank.setVisible(picture.empty());
  rank.setString(Language::Format(GROUP, "ConsumeRankName", place->rank));
  // A player's name is plain text, never markup.
  ui.Text("lab_consume_name")
      .setString(place->player ? place->player->name : Language::Text(GROUP, "ConsumeRankUserName"));
  RichTextUtil::ParseRichText(ui.Rich("rich_consumeTips"),
                              Language::Format(GROUP, "ConsumeRankRankRewardP", place->localInfo.awardGrade),
                              OpenServerConsumePage::TEXT_FONT);
  if (!awards_.IsMade()) awards_.Create(*GetView(), ui.Ph("ph_consume_award_list"));
  awards_.SetAwards(CommonFunc::ChangeDataListByParam(Json::Array(place->localInfo.awards),
                                                      {.by_job = true, .by_sex = true, .as_money = true}));
}

void OpenServerConsumePage::Init(const UiNodes& ui) {
  Make(ui);
  ui.OnClick("btn_consume_oreward", [] { OnClickGetConsumeReward(); });
  ui.OnClick("btn_consume_explian", [] {
    if (DescTip::Instance != nullptr)
      DescTip::Instance->SetContent(Language::Text(GROUP, "ConsumeDetail"),
                                    Language::Text(GROUP, "ConsumeTipsTitle"));
  });
}

void OpenServerConsumePage::OnClickGetConsumeReward() {
  OpenServiceAcitivityData* data = Data();
  // 1 is the claimable state. Any other value, or no data, ends the press without a request.
  if (data == nullptr || data->GetConsumeRankInfo().isConsumeAward != 1) return;
  OpenServiceAcitivityCtrl::CSOpenServerActivityOperator(OpenServerActivityType::ActorConsumeRanking,
                                                         OpenServiceAcitivityData::CONSUME_CLAIM_INDEX);
  // The red point state is set to 0 as soon as the request is sent, without waiting for an answer.
  data->changeConsumeActivityRedPointState(0);
}

void OpenServerConsumePage::Make(const UiNodes& ui) {
  // places_ stands for the whole build: the list and the consolation row are made together, so
  // testing one is enough. Without the layout or its placeholder nothing is made and the next
  // Flush tries again.
  if (places_ || !ui.Has("layout_consume")) return;
  const UiConfig place = ui.Ph("ph_total_consume_list");
  if (!place) return;
  // Passes the middle of the placeholder: y 40 with h 200 gives 140.
  places_.emplace().Create(place->x + place->w / 2, place->y + place->h / 2, place->w, place->h,
                           {.ui_config = ui.Ph("ph_calone_compet")});
  places_->SetItemsInterval(LIST_GAP);
  ui.Layout("layout_consume").addChild(places_->GetView(), LIST_ZORDER);
  comfort_.emplace().Create(ui.Layout("layout_consume"), ui.Ph("ph_consume_comfort"));
}

void OpenServerConsumePage::Flush(const UiNodes& ui) {
  Make(ui);
  const OpenServiceAcitivityData* data = Data();
  if (data == nullptr) return;
  const int type = OpenServerActivityType::ActorConsumeRanking;
  // Dates and tip do not depend on the ranking data, so they are drawn before the check below.
  ui.Text("lab_consume_actTime").setString(data->GetActivityTimeLabByType(type));
  ui.Text("lab_consume_actExplain").setString(Tip(type));
  // Until the first block the spending lines, the reward and the places stay empty.
  if (!data->HasConsumeRankInfo()) return;
  const ConsumeRankInfo& info = data->GetConsumeRankInfo();
  RichTextUtil::ParseRichText(ui.Rich("rich_consume_curConsume"),
                              Language::Format(GROUP, "ActivityCurConsume", info.curConSumeCount), TEXT_FONT);
  RichTextUtil::ParseRichText(ui.Rich("rich_neetConsume"),
                              Language::Format(GROUP, "ActivityNeedConsume", info.comfortCount), TEXT_FONT);
  // Only the first consolation reward is shown. The empty case is split off because front() on an
  // empty vector is undefined.
  if (comfort_)
    comfort_->SetAwards(info.comfortReward.empty() ? info.comfortReward
                                                   : std::vector{info.comfortReward.front()});
  if (!look_) {
    look_.emplace(ClaimRowLook::Options{.button = "btn_consume_oreward",
                                        .stamp = "img_consume_stamp",
                                        .stamp_picture = ResPath::GetCommon("016"),
                                        .grey_unreached = true});
  }
  // 1 is claimable and 2 claimed; 0 and any other value count as unreached, which the options
  // above draw grey.
  look_->Apply(ui, info.isConsumeAward == 1   ? ClaimState::Claimable
                   : info.isConsumeAward == 2 ? ClaimState::Claimed
                                              : ClaimState::Unreached);
  if (places_) {
    places_->SetDataList(info.Awards);
    places_->JumpToTop();
  }
}

void OpenServerConsumePage::Release() {
  places_.reset();
  comfort_.reset();
  // The look is dropped with the widgets and made anew by the next Flush that has ranking data.
  look_.reset();
}

void OpenServerHuangchengPage::Init(const UiNodes& ui) {
  ui.OnClick("btn_huangcheng", [this] {
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::WangChengZhengBa);
    // The callback may be empty, and calling an empty std::function throws. The other window is
    // opened first, then this one is closed.
    if (close_window_) close_window_();
  });
}

void OpenServerHuangchengPage::Flush(const UiNodes& ui) {
  const OpenServiceAcitivityData* data = Data();
  if (data == nullptr || !ui.Has("layout_huangcheng")) return;
  const int type = OpenServerActivityType::HuangChengActivity;
  ui.Text("lab_huangcheng_surplus_time").setString(data->GetActivityTimeLabByType(type));
  ui.Text("lab_huangcheng_tips").setString(Tip(type));
  // Made here on the first flush that finds the layout, then reused until Release resets it.
  if (!awards_) awards_.emplace().Create(ui.Layout("layout_huangcheng"), ui.Ph("ph_hc_award_list"));
  const OpenServerBlock* cfg = data->GetActorConfigByActivityType(type);
  // Without a block for the type the row is given an empty list, so awards from an earlier flush
  // do not stay.
  awards_->SetAwards(cfg != nullptr ? cfg->awards : std::vector<Json>{});
}

}  // namespace ostrel
