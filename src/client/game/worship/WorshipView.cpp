/*
 * Builds the worship window's widgets when its layout has loaded, then repaints parts of it
 * according to the keys in each flush. Counters are read from WorshipData at paint time, the
 * castellan from WangChengZhengBaData, and limits and prices from the window's own config. The
 * vote and re-roll clicks check those counters and hand an operation to WorshipCtrl; they never
 * change a counter themselves. LoadCallBack has to run before any repaint, because it creates the
 * stars, bars and images that the flush methods fill in, and ReleaseCallBack drops them again.
 */
#include "client/game/worship/WorshipView.h"

#include <algorithm>
#include <string>

#include "client/config/Language.h"
#include "client/game/citywar/WangChengZhengBaCtrl.h"
#include "client/game/citywar/WangChengZhengBaData.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/worship/WorshipCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XUI.h"
#include "client/gameui/displays/RoleDisplay.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double STAR_WIDTH = 30;
constexpr double NAME_FONT_SIZE = 20;

// Null while no WorshipData exists. FlushVoteTexts and FlushBars use the result unchecked and rely
// on the test in OnFlush.
WorshipData* Store() {
  return WorshipData::Instance;
}

std::string Text(std::string_view key) {
  return Language::Text("Worship", key);
}

// The castellan's record, with the base profession's body in place of a missing model.
std::optional<CastleWarWinner> Castellan() {
  if (WangChengZhengBaData::Instance == nullptr) return std::nullopt;
  std::optional<CastleWarWinner> record = WangChengZhengBaData::Instance->GetChengZhuInfo();
  // Only this local record gets the replacement model. Without RoleData the model stays 0.
  if (record && record->model == 0 && RoleData::Instance != nullptr) {
    record->model = static_cast<uint32_t>(RoleData::Instance->GetRoleBaseProf(record->job).first);
  }
  return record;
}

}  // namespace

WorshipView::WorshipView(WorshipMonarchCfg config)
    : XuiBaseView(ViewName::WorshipView), config_(std::move(config)) {
  texture_path_list = {"res/xui/worship.png", "res/xui/common.png"};
  config_tab = {{"common_new_ui_cfg", "layout_common_frame", {0}}, {"worship_ui_cfg", "layout_worship", {0}}};
  titlePath = ResPath::GetWorship("009");
  is_modal = true;
  is_any_click_close = true;
}

// Defined here because the header only forward-declares Alert and RoleDisplay, and unique_ptr
// needs the complete types to delete them.
WorshipView::~WorshipView() = default;

int WorshipView::StarLevel() const {
  // One star stands in for the counter while there is no data object.
  return config_.ClampStar(Store() != nullptr ? Store()->GetStarNum() : 1);
}

void WorshipView::LoadCallBack(int, int loaded_times) {
  // The setup adds children and click handlers, so running it on a later load pass would double
  // the stars and bars.
  if (loaded_times != 1) return;
  if (WorshipCtrl::Instance != nullptr) WorshipCtrl::Instance->WorshipAllDataReq();
  ui.OnClick("btn_draw_award", [this] { OnClickDrawAward(); });
  ui.OnClick("btn_renovate", [this] { OnClickRenovate(); });
  ui.OnClick("btn_oppose", [this] { OnClickVote(VoteType::Oppose); });
  ui.OnClick("btn_support", [this] { OnClickVote(VoteType::Support); });
  ui.OnClick("btn_explain", [this] { OnClickExplain(); });
  CreateStars();
  const auto castellan = Castellan();
  const double own_id = RolePort::Get().GetAttr(OBJ_ATTR::ENTITY_ID);
  // Only the castellan sees the draw button; with no castellan it is hidden for everybody.
  ui.Button("btn_draw_award").setVisible(castellan && castellan->role_id == own_id);
  XLayout& monarch = ui.Layout("layout_monarch");
  vacant_image_ = XUI::CreateImageView(monarch.getContentSize().width / 2,
                                       monarch.getContentSize().height / 2, ResPath::GetWorship("012"));
  vacant_image_->setVisible(false);
  monarch.addChild(vacant_image_);
  // Has to follow the creation of vacant_image_, since InitMonarchAllView returns at once while
  // that pointer is null.
  InitMonarchAllView();
}

void WorshipView::OpenCallBack() {
  // Asks for the winners at each opening; a flush with MONARCH_INFO_CHANGE then runs
  // InitMonarchAllView.
  WangChengZhengBaCtrl::SendGetGcWinInfo();
}

void WorshipView::CreateStars() {
  XLayout& strip = ui.Layout("img_tips");
  filled_stars_.clear();
  for (int k = 0; k < config_.MaxStarNum; ++k) {
    // Coordinates are star centres: with a width of 30 they fall at 15, 45, 75 and so on.
    const double x = STAR_WIDTH / 2 + k * STAR_WIDTH;
    const double y = strip.getContentSize().height / 2;
    // The empty star stays visible underneath; a level is shown by toggling the filled star laid
    // over it at the same spot.
    strip.addChild(XUI::CreateImageView(x, y, ResPath::GetCommon("025")));
    auto filled = XUI::CreateImageView(x, y, ResPath::GetCommon("026"));
    filled->setVisible(false);
    strip.addChild(filled);
    // Moved only after addChild has used the pointer. The index in this vector is the star's place
    // in the strip, which FlushStarStrip depends on.
    filled_stars_.push_back(std::move(filled));
  }
  const auto make_bar = [this](const char* holder, const char* image) {
    XLayout& box = ui.Layout(holder);
    auto bar = XUI::CreateLoadingBar(box.getContentSize().width / 2, box.getContentSize().height / 2,
                                     ResPath::GetWorship(image));
    // Both bars start empty and get their real shares from the first flush that reaches FlushBars.
    bar->setPercent(0);
    box.addChild(bar);
    return bar;
  };
  oppose_bar_ = make_bar("img_oppose", "006");
  support_bar_ = make_bar("img_support", "005");
}

void WorshipView::InitMonarchAllView() {
  // A null image means the layout is not built yet or has been released, so there is nothing to
  // draw on.
  if (!vacant_image_) return;
  const auto castellan = Castellan();
  if (!castellan) {
    vacant_image_->setVisible(true);
    return;
  }
  vacant_image_->setVisible(false);
  XLayout& monarch = ui.Layout("layout_monarch");
  const double x = monarch.getContentSize().width / 2;
  if (!figure_) {
    figure_ = std::make_unique<RoleDisplay>(&monarch, 0, RoleDisplayParts{});
    figure_->SetPosition(x, monarch.getContentSize().height / 3);
    figure_->SetDirectionAction();
    figure_->SetWuQiResId(static_cast<int>(castellan->wuqi), true);
    figure_->SetRoleModel(static_cast<int>(castellan->model));
  }
  if (!name_label_) {
    name_label_ = XUI::CreateText(0, monarch.getContentSize().height - 4, monarch.getContentSize().width, 24,
                                  castellan->name, {.font_size = NAME_FONT_SIZE});
    monarch.addChild(name_label_);
  }
}

void WorshipView::OnFlush(const FlushParams& param_list, int) {
  // Guards every repaint below: the widgets must exist and the counters must be readable.
  if (!IsLoaded() || Store() == nullptr) return;
  if (param_list.Has(FLUSH_ALL)) {
    ui.Button("btn_draw_award").setTitleText(Text("WorshipDrawAwardBtnTitle"));
    ui.Button("btn_renovate").setTitleText(Text("WorshipRenovateBtnTitle"));
  }
  // A "vote" key repaints the stars as well as the shares and the votes left.
  if (param_list.Covers("renovate_star") || param_list.Has("vote")) {
    FlushStarTexts();
    FlushStarStrip();
  }
  if (param_list.Covers("vote")) {
    FlushVoteTexts();
    FlushBars();
  }
  if (param_list.Has("monarch_draw_award")) FlushAwardLabel();
  if (param_list.Has(MONARCH_INFO_CHANGE)) InitMonarchAllView();
}

void WorshipView::FlushStarTexts() {
  // With no price configured the label keeps the text it had.
  if (config_.MonarchRenovateConsmue)
    ui.Text("lab_renovate_consmue")
        .setString(FormatText(Text("WorshipConsmue"), *config_.MonarchRenovateConsmue));
  const int star = StarLevel();
  const auto row = config_.MonarchVoteCfg.find(star);
  // The vote table is keyed by star level; a level without a row leaves the previous rich text in
  // place.
  if (row == config_.MonarchVoteCfg.end()) return;
  RichTextUtil::ParseRichText(ui.Rich("rich_star"), FormatText(Text("WorshipStarLab"), star,
                                                               row->second.poll_num, row->second.award));
}

void WorshipView::FlushStarStrip() {
  const int star = StarLevel();
  // Indexes count from 0 and levels from 1, so level 3 shows the stars at 0, 1 and 2 and hides the
  // rest.
  for (size_t k = 0; k < filled_stars_.size(); ++k) filled_stars_[k]->setVisible(static_cast<int>(k) < star);
  // At the top level there is nothing left to re-roll for.
  ui.Button("btn_renovate").setEnabled(star != config_.MaxStarNum);
}

void WorshipView::FlushVoteTexts() {
  ui.Text("lab_support").setString(FormatText(Text("WorshipSupportLab"), Store()->GetSupportShare()));
  ui.Text("lab_oppose").setString(FormatText(Text("WorshipOpposeLab"), Store()->GetOpposeShare()));
  // Signed arithmetic keeps an excess count from wrapping: with a maximum of 10 and 12 votes
  // counted, the difference is -2 and the label shows 0.
  const int64_t left =
      std::max<int64_t>(0, config_.MaxVoteCount - static_cast<int64_t>(Store()->GetVoteCount()));
  RichTextUtil::ParseRichText(ui.Rich("rich_count_text"), FormatText(Text("WorshipSurplusVateCount"), left));
  // The award may be an estimate based on the supporting share, so it has to follow each change of
  // the votes.
  FlushAwardLabel();
}

void WorshipView::FlushBars() {
  if (support_bar_) support_bar_->setPercent(Store()->GetSupportShare());
  if (oppose_bar_) oppose_bar_->setPercent(Store()->GetOpposeShare());
}

void WorshipView::FlushAwardLabel() {
  if (Store() == nullptr) return;
  int64_t shown = Store()->GetMonarchDrawCount();
  // A non-zero count from the server is shown as it is. Zero leads to an estimate, the base award
  // raised by the supporting share: a base of 1000 with 75 percent support gives 1000 + 750 =
  // 1750. Without ballots the share is 0 and the base itself is shown. The cast drops any
  // fraction.
  if (shown == 0) {
    const double base = static_cast<double>(config_.MonarchGiveAward);
    shown = static_cast<int64_t>(base + base * Store()->GetSupportShare() / 100);
  }
  ui.Text("lab_reward_num").setString(std::to_string(shown));
}

int WorshipView::ShownStars() const {
  // Counts what the strip displays, not what the data holds, so it is 0 until a flush has painted
  // the stars.
  return static_cast<int>(
      std::ranges::count_if(filled_stars_, [](const auto& star) { return star->isVisible(); }));
}

double WorshipView::SupportPercent() const {
  return support_bar_ ? support_bar_->getPercent() : 0;
}

double WorshipView::OpposePercent() const {
  return oppose_bar_ ? oppose_bar_->getPercent() : 0;
}

void WorshipView::OnClickVote(VoteType vote_type) {
  if (Store() == nullptr) return;
  // Without a castellan there is nobody to vote on: the player hears that before any question of stars.
  if (!Castellan()) {
    SysMsgCtrl::FloatingTopRightText(Text("WorshipNoCastellan"));
    return;
  }
  if (static_cast<int64_t>(Store()->GetVoteCount()) >= config_.MaxVoteCount) {
    SysMsgCtrl::FloatingTopRightText(Text("WorshipNoVateCount"));
    return;
  }
  // At the top star level the vote goes out directly; below it the player has to confirm first.
  if (StarLevel() >= config_.MaxStarNum) {
    SendVote(vote_type);
    return;
  }
  // Created on first need and then reused, so the state of its checkbox outlives a single click.
  if (!alert_) {
    alert_ = NewView<Alert>(Alert::Options{.text = Text("WorshipAlertTips"), .has_checkbox = true});
  }
  // Set again on every click because the callback captures the vote type. Otherwise a support
  // click after an oppose click would still send the opposing vote.
  alert_->SetOkFunc([this, vote_type] { SendVote(vote_type); });
  alert_->Open();
}

void WorshipView::SendVote(VoteType vote_type) {
  if (WorshipCtrl::Instance != nullptr)
    WorshipCtrl::Instance->WorshipOperatorReq(OperatorType::Vote, vote_type);
}

void WorshipView::OnClickRenovate() {
  if (Store() == nullptr) return;
  // Re-rolling is refused under the same limit as voting.
  if (static_cast<int64_t>(Store()->GetVoteCount()) >= config_.MaxVoteCount) {
    SysMsgCtrl::FloatingTopRightText(Text("WorshipNoVateCount"));
    return;
  }
  // NoAvail fills the vote field for operations that carry no vote.
  if (WorshipCtrl::Instance != nullptr)
    WorshipCtrl::Instance->WorshipOperatorReq(OperatorType::Renovate, VoteType::NoAvail);
}

// Makes no check of its own; the button is shown to the castellan alone and the request goes
// straight to the controller.
void WorshipView::OnClickDrawAward() {
  if (WorshipCtrl::Instance != nullptr)
    WorshipCtrl::Instance->WorshipOperatorReq(OperatorType::DrawAward, VoteType::NoAvail);
}

void WorshipView::OnClickExplain() {
  if (DescTip::Instance != nullptr)
    DescTip::Instance->SetContent(Text("WorshipExplainText"), Text("WorshipTitle"));
}

void WorshipView::ReleaseCallBack() {
  // Dropping these handles makes the null tests above hold again, so a later load can build new
  // widgets. The alert is left out on purpose, as it must survive the release.
  filled_stars_.clear();
  support_bar_.reset();
  oppose_bar_.reset();
  vacant_image_.reset();
  figure_.reset();
  name_label_.reset();
}

}  // namespace ostrel
