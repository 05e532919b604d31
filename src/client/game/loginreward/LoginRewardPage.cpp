/*
 * Builds and updates the seven-day page inside the welfare window. Build sets up the day number
 * and shows a first day; the strip of days is made at the first full Refresh, which also binds the
 * claim button. Both go through SelectRewardIndex, which brings picture, number, gift cells,
 * button and strip to the same day. Pictures and cells are made when first needed and reused until
 * Release drops them, after which Build can run again.
 */
#include "client/game/loginreward/LoginRewardPage.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/loginreward/LoginRewardCtrl.h"
#include "client/game/loginreward/LoginRewardData.h"
#include "client/game/welfare/WelfareView.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr std::string_view PAGE = "layout_login_reward";
constexpr int SELECT_EFFECT = 35;
constexpr double DIGIT_GAP = -2;
constexpr double DAY_NUMBER_DX = 25;
constexpr double DAY_NUMBER_DY = 35;
constexpr double TEXT_FONT = 16;
constexpr int CLAIMED = 1;

// LoginRewardRender has a Data() of its own that hides this one: inside its methods the name means
// the item's day, in the page's methods the reward data.
const LoginRewardData* Data() {
  return LoginRewardData::Instance;
}

std::string Day(std::string_view prefix, int day) {
  return std::string(prefix) + std::to_string(day);
}

}  // namespace

void LoginRewardRender::CreateChild() {
  RenderOf::CreateChild();
  if (GetView() == nullptr) return;
  const ResPath::AnimPath anim = ResPath::GetEffectUiAnimPath(SELECT_EFFECT);
  effect_ = AnimateSprite::create(anim.path, anim.name, 0, FrameTime::Effect);
  effect_->setPosition(GetView()->getContentSize().width / 2, GetView()->getContentSize().height / 2);
  // ShowSelected may be called before the effect exists, so the remembered state is applied here.
  effect_->setVisible(selected_);
  GetView()->addChild(effect_);
}

void LoginRewardRender::OnFlush() {
  const int* day = Data();
  if (day == nullptr) return;
  ui.Image("img_normal").loadTexture(ResPath::GetLoginReward(Day("login_normal_", *day)));
  ui.Image("img_word").loadTexture(ResPath::GetLoginReward(Day("word_small_", *day)));
  ui.Image("img_stamp")
      .setVisible(LoginRewardData::Instance != nullptr &&
                  LoginRewardData::Instance->GetLoginRewardFlag(*day) == CLAIMED);
}

void LoginRewardRender::ShowSelected(bool selected) {
  selected_ = selected;
  if (effect_) effect_->setVisible(selected);
}

LoginRewardPage::LoginRewardPage() = default;
LoginRewardPage::~LoginRewardPage() = default;

void LoginRewardPage::Build(WelfareView& view) {
  // Without the layout or the data nothing is marked as built, so a later call can still succeed.
  if (built_ || !view.ui.Has(PAGE) || Data() == nullptr) return;
  built_ = true;
  // Must be set before SelectRewardIndex, which returns at once without a view. The number bar is
  // also made first, so that it receives the day.
  view_ = &view;
  XImage& day_word = view.ui.Image("img_login_day");
  day_number_.emplace();
  day_number_->Create(day_word.getPositionX() + DAY_NUMBER_DX, day_word.getPositionY() + DAY_NUMBER_DY, 60,
                      40, ResPath::GetLoginReward("num_112_"));
  day_number_->SetSpace(DIGIT_GAP);
  view.ui.Layout(PAGE).addChild(day_number_->GetView());
  SelectRewardIndex(Data()->GetShowIndexFirst());
  SetDayNumber();
}

void LoginRewardPage::Refresh(WelfareView& view, const FlushParams& params) {
  if (!built_ || !params.Has(FLUSH_ALL) || Data() == nullptr) return;
  // The strip has to exist before the selection below, or no day in it would get the effect.
  CreateEveryDayReward();
  for (const auto& day : days_) day->Flush();
  view.ui.OnClick("btn_receive", [this] { OnClickReceive(); });
  // Goes back to the first day worth showing, even if the player had picked another. Once day 2 is
  // reported as claimed, a refresh moves on to the next open day.
  SelectRewardIndex(Data()->GetShowIndexFirst());
  SetDayNumber();
}

void LoginRewardPage::CreateEveryDayReward() {
  // Made once and kept; later refreshes just flush the items.
  if (!days_.empty() || view_ == nullptr) return;
  const UiConfig start = view_->ui.Ph("ph_day_start");
  const UiConfig end = view_->ui.Ph("ph_day_end");
  const int count = Data()->DayCount();
  for (int day = 1; day <= count; ++day) {
    auto item = std::make_unique<LoginRewardRender>();
    item->SetUiConfig(view_->ui.Ph("ph_day_render"), true);
    // Spreads the days evenly from the start place to the end place: of seven days, day 4 gets 3 /
    // 6 = 0.5 and stands halfway. A single day stays at the start, which also avoids dividing by
    // zero.
    const double share = count > 1 ? static_cast<double>(day - 1) / (count - 1) : 0;
    item->SetPosition(start->x + (end->x - start->x) * share, start->y + (end->y - start->y) * share);
    item->SetData(day);
    item->SetClickCallBack([this, day](BaseRender&) { SelectRewardIndex(day); });
    view_->ui.Layout(PAGE).addChild(item->GetView());
    days_.push_back(std::move(item));
  }
}

void LoginRewardPage::SelectRewardIndex(int requested) {
  if (view_ == nullptr || Data() == nullptr) return;
  int day = requested;
  // With seven days in the table and day 4 shown, a request for day 9 keeps day 4; before any day
  // was shown it gives day 1.
  if (day < 1 || day > Data()->DayCount()) day = shown_day_ > 0 ? shown_day_ : 1;
  shown_day_ = day;
  XLayout& page = view_->ui.Layout(PAGE);
  const UiConfig picture_place = view_->ui.Ph("ph_big_pic");
  // A day's picture is loaded the first time the day is shown and afterwards just hidden or shown
  // again.
  if (!big_pictures_.contains(day)) {
    auto picture = std::make_shared<XImage>();
    picture->loadTexture(ResPath::GetLoginReward(Day("login_big_", day)));
    picture->setPosition(picture_place->x + picture_place->w / 2, picture_place->y + picture_place->h / 2);
    auto word = std::make_shared<XImage>();
    word->loadTexture(ResPath::GetLoginReward(Day("word_day_", day)));
    // Relative to the picture, since the word is its child and is shown and hidden with it.
    word->setPosition(picture_place->w / 2, 20);
    picture->addChild(word);
    page.addChild(picture);
    big_pictures_[day] = picture;
  }
  for (const auto& [picture_day, picture] : big_pictures_) picture->setVisible(picture_day == day);
  if (day_number_) day_number_->SetNumber(day);
  const LoginRewardData::DayGifts* gifts = Data()->GetLoginRewardData(day);
  for (int place = 1; gifts != nullptr && place <= static_cast<int>(gifts->size()); ++place) {
    // The places are placeholders of the page's layout, not nodes of it.
    const UiConfig spot = view_->ui.FindPh("ph_cell_" + std::to_string(place));
    // The first missing place ends the row: with four gifts and places 1 to 3, the fourth gift is
    // not shown.
    if (!spot) break;
    // Finds the cell of this place or makes it, so position and parent are set just once while the
    // gift is set at each call.
    auto [found, made] = cells_.try_emplace(place);
    BaseCell& cell = found->second;
    if (made) {
      cell.SetPosition(spot->x, spot->y);
      page.addChild(cell.GetView());
    }
    cell.SetData((*gifts)[static_cast<size_t>(place) - 1]);
  }
  // Places beyond the shown day's last gift are emptied, not left with an earlier day's gift.
  for (auto& [place, cell] : cells_) {
    // Going from a day with four gifts to one with two clears cells 3 and 4; a day without gifts
    // clears them all.
    if (gifts == nullptr || place > static_cast<int>(gifts->size())) cell.ClearData();
  }
  OnFlushBtnState();
  for (const auto& item : days_) {
    const int* item_day = item->Data();
    // The effect needs a request that was met: when the day was replaced, as with 9 by 4, no item
    // of the strip is marked.
    item->ShowSelected(item_day != nullptr && *item_day == requested && requested == day);
  }
}

void LoginRewardPage::OnFlushBtnState() {
  XButton& button = view_->ui.Button("btn_receive");
  button.setVisible(true);
  // Claimed is tested first, because a claimed day is normally a reached one too and would
  // otherwise enable the button.
  if (Data()->GetLoginRewardFlag(shown_day_) == CLAIMED) {
    button.setTitleText(Language::Text("LoginReward", "hasGet"));
    button.setEnabled(false);
    return;
  }
  button.setTitleText(Language::Text("LoginReward", "noGet"));
  // With 3 login days, day 3 can be clicked, while day 4 shows the same title on a disabled
  // button.
  button.setEnabled(shown_day_ <= Data()->GetAddLoginTimes());
}

void LoginRewardPage::OnClickReceive() {
  // Nothing changes on the page yet; the stamp and the button follow the flags at a later refresh.
  LoginRewardCtrl::GetSevenDaysLoadingRewardsReq(shown_day_);
}

void LoginRewardPage::SetDayNumber() {
  RichTextUtil::ParseRichText(view_->ui.Rich("rich_login_days"),
                              Language::Format("LoginReward", "login_day", Data()->GetAddLoginTimes()),
                              TEXT_FONT);
}

// Returns the page to its state before Build. Clearing `built_` lets Build run again, and a shown
// day of 0 makes day 1 the fallback once more.
void LoginRewardPage::Release() {
  days_.clear();
  big_pictures_.clear();
  cells_.clear();
  day_number_.reset();
  view_ = nullptr;
  shown_day_ = 0;
  built_ = false;
}

}  // namespace ostrel
