/*
 * Shows the guild's level, funds and flag, and lets the player donate in whole units of coin or
 * gold. The view's hooks drive it: init builds the tab bars, flag model and keypad, flush redraws
 * from GuildData and the config tables, and release returns everything to its starting state. The
 * tabs, the plus and minus buttons and the keypad all change the same count and kind, then go
 * through UpdateDonateInfo, which cuts the count to what the player can pay and redraws the strip.
 * The donate click turns that count into an amount of money for GuildCtrl.
 */
#include "client/game/guild/pages/GuildBuildPage.h"

#include <fmt/core.h>

#include <algorithm>
#include <string>

#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildData.h"
#include "client/game/guild/GuildView.h"
#include "client/game/guild/pages/GuildDonateRule.h"
#include "client/game/role/RoleData.h"
#include "client/gameui/XUI.h"
#include "client/gameui/displays/ModelAnimate.h"
#include "client/gameui/popups/NumKeypad.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/DailyActivityPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/GameMath.h"

namespace ostrel {
namespace {

constexpr double TAB_SPACING = 15;
constexpr double LEVEL_FONT_SIZE = 20;
constexpr std::string_view NEXT_COLOUR = "1eff00";
constexpr double FLAG_MODEL_BELOW = 100;  // Points below the flag image.
constexpr double FLAG_MODEL_SCALE = 2;

// Signed 64-bit, so that a balance compares directly with the 64-bit costs worked out from it.
int64_t Attr(int slot) {
  return static_cast<int64_t>(RolePort::Get().GetAttr(slot));
}

// Without GuildData the callers get one shared empty record, so they can read fields without a
// null check. It is static because a reference to it is returned.
const GuildInfo& Info() {
  static const GuildInfo none;
  return GuildData::Instance != nullptr ? GuildData::Instance->GetGuildInfo() : none;
}

// Part 1 of a text stands before the number and part 2 after it; a missing part becomes an empty
// string.
std::string Piece(std::string_view key, int part) {
  return Language::Find("Guild", key, part).value_or("");
}

// A level row's text: its welfare attributes, then its member and depot counts with their texts; the next
// level's values in green.
std::string LevelText(const Json& row, bool is_next) {
  const AttrContentColors colours{.value_str_color = is_next ? std::optional(COLOR3B::GREEN) : std::nullopt};
  // The doubled braces come out as single ones, so a next-level value of 50 gives
  // {wordcolor;1eff00;50} with part 2 of the text inside the braces too. The rich text parser then
  // colours the value and its unit but not the leading words.
  const auto count = [&](std::string_view key, std::string_view field) {
    const std::string value = std::to_string(row[field].AsInt()) + Piece(key, 2);
    return Piece(key, 1) + (is_next ? fmt::format("{{wordcolor;{};{}}}", NEXT_COLOUR, value) : value);
  };
  return RoleData::FormatAttrContent(RoleData::ReadAttrList(row["guildLevelWelfare"]), colours) + "\n" +
         count("MaxMemberStr", "maxMember") + "\n" + count("MaxDepotBagCountStr", "maxDepotBagCount");
}

}  // namespace

GuildBuildPage::GuildBuildPage(GuildView& view) : view_(view) {}

GuildBuildPage::~GuildBuildPage() = default;

// Each hook holds a shared pointer to the page, so the page lives as long as the hooks do, even if
// the caller drops the returned pointer. The page itself keeps only a reference to the view.
std::shared_ptr<GuildBuildPage> GuildBuildPage::Add(GuildView& view) {
  auto page = std::make_shared<GuildBuildPage>(view);
  view.AddPageHooks(TabIndex::guild_build,
                    {.init = {[page] { page->InitBuildView(); }},
                     .flush = {[page](const FlushParams&) { page->OnFlushBuildView(); }},
                     .release = [page] { page->DeleteBuildView(); }});
  return page;
}

// Looked up on the first call and kept for the rest of the run, so the daily activity data must be
// ready before anything asks for the limit.
int GuildBuildPage::GuildTimesLimit() {
  static const int limit =
      DailyActivityPort::Get().GetLivenessTaskLimit("guildjx").value_or(DEFAULT_TIMES_LIMIT);
  return limit;
}

void GuildBuildPage::InitBuildView() {
  if (view_.ui.Find<XLayout>("layout_guild_build") == nullptr) return;
  view_.ui.OnClick("img_flag_bg", [this] { OnClickGuildFalg(); });
  // The model comes before the tab bars because choosing a flag tab sets its visibility.
  CreateGuildFlag();
  InitBuildTabbar();
  if (!pop_num_view_) {
    pop_num_view_ = NewView<NumKeypad>();
    pop_num_view_->SetOkCallBack([this](int64_t number) { OnBuildDonateOKCallBack(number); });
  }
  // Starting from 0 makes the step below land on exactly 1, whatever the tab bar's callback or an
  // earlier init left behind. That step also draws the donation strip for the first time.
  donate_times_ = 0;
  ChangeDonateTimes(1);
  view_.ui.OnClick(
      "btn_build_donate", [this] { OnClickBuildDonateEvent(); }, true);
  view_.ui.OnClick(
      "btn_donate_minus", [this] { ChangeDonateTimes(-1); }, true);
  view_.ui.OnClick(
      "btn_donate_plus", [this] { ChangeDonateTimes(1); }, true);
  view_.ui.OnClick("img_donate_times_bg", [this] { OnOpenPopNum(); });
}

void GuildBuildPage::InitBuildTabbar() {
  if (!flag_tabbar_) {
    flag_tabbar_.emplace();
    flag_tabbar_->SetSpaceInterval(TAB_SPACING);
    flag_tabbar_->CreateWithNameList(
        view_.ui.Layout("layout_flag_tabbar"), 0, 0, [this](int index) { ChangeFlagViewIndex(index); },
        Language::List("Guild", "FlagTabGroup"));
    flag_tabbar_->ChangeToIndex(GUILD_FLAG_INDEX::ATTR);
    // Called directly as well, so the stored index and the visibility of both flag views are set
    // without relying on the tab bar to call back.
    ChangeFlagViewIndex(GUILD_FLAG_INDEX::ATTR);
  }
  if (!donate_tabbar_) {
    donate_tabbar_.emplace();
    donate_tabbar_->SetSpaceInterval(TAB_SPACING);
    donate_tabbar_->CreateWithNameList(
        view_.ui.Layout("layout_donate_tabbar"), 0, 0, [this](int index) { ChangeDonateViewIndex(index); },
        Language::List("Guild", "DonateTabGroup"));
    // No direct call is needed for this bar, since InitBuildView draws the strip afterwards
    // through ChangeDonateTimes.
    donate_tabbar_->ChangeToIndex(GUILD_DONATE_INDEX::COIN);
  }
}

void GuildBuildPage::CreateGuildFlag() {
  if (guild_flag_model_) return;
  const XImage& flag = view_.ui.Image("img_flag_bg");
  // The model becomes a sibling of the flag image, so the image's own coordinates can be used to
  // place it. It stays hidden until the flag tab is chosen.
  guild_flag_model_ = std::make_unique<ModelAnimate>(ResPath::GetMonsterAnimPath, flag.getParent(), GameMath::DirUp);
  guild_flag_model_->SetAnimPosition(flag.getPositionX(), flag.getPositionY() - FLAG_MODEL_BELOW);
  guild_flag_model_->SetScale(FLAG_MODEL_SCALE);
  guild_flag_model_->SetVisible(false);
}

std::optional<int> GuildBuildPage::FlagModelId(int flag_level) {
  if (ConfigManager::Instance == nullptr) return std::nullopt;
  const Json rows = ConfigManager::Instance->GetAutoConfig("guild_flag_model_auto")["flagModels"];
  const std::optional<int> row = GuildData::GetGuildFlagRow(flag_level, static_cast<int>(rows.Size()));
  if (!row) return std::nullopt;
  // The row number counts from 1 and the array from 0, so row 1 reads element 0. An entry that is
  // not a number gives no model.
  const Json model = rows.At(static_cast<size_t>(*row - 1));
  return model.IsNumber() ? std::optional(model.AsInt()) : std::nullopt;
}

void GuildBuildPage::ChangeFlagViewIndex(int index) {
  flag_show_index_ = index;
  view_.ui.Layout("layout_flag_view").setVisible(index == GUILD_FLAG_INDEX::ATTR);
  if (guild_flag_model_) guild_flag_model_->SetVisible(index == GUILD_FLAG_INDEX::FLAG);
}

// The flag image can be tapped under either tab, but the tips open only while the model is on
// show.
void GuildBuildPage::OnClickGuildFalg() {
  if (flag_show_index_ == GUILD_FLAG_INDEX::FLAG && GuildCtrl::Instance != nullptr)
    GuildCtrl::Instance->OpenGuildFlagTips();
}

void GuildBuildPage::ChangeDonateViewIndex(int index) {
  // A count chosen for one kind of money is not carried over to the other. Choosing the same tab
  // again keeps it.
  if (index != donate_show_index_) donate_times_ = 1;
  donate_show_index_ = index;
  UpdateDonateInfo();
}

void GuildBuildPage::ChangeDonateTimes(int change) {
  const int next = donate_times_ + change;
  // Stepping down stops at 1: from 1, a change of -1 would give 0 and is ignored. The count can
  // still be 0 when UpdateDonateInfo finds that the player cannot pay for one unit.
  if (next <= 0) return;
  donate_times_ = next;
  UpdateDonateInfo();
}

void GuildBuildPage::OnOpenPopNum() {
  if (!pop_num_view_) return;
  const GuildDonateRule rule = GuildDonateRule::Read();
  pop_num_view_->Open();
  pop_num_view_->SetNum(donate_times_);
  if (rule.coin_limit > 0) {
    // The division rounds down to whole units: with 2500 remaining and a unit of 1000 the keypad
    // allows 2.
    const int64_t remaining = rule.Remaining(Info().today_donate_val);
    // A negative bound is refused by the keypad, which keeps its previous one.
    pop_num_view_->SetMaxValue(remaining >= 0 ? remaining / rule.coin_limit : -1);
  }
}

void GuildBuildPage::OnBuildDonateOKCallBack(int64_t number) {
  // Clamped before the cast, so a number too large for int becomes INT32_MAX instead of wrapping.
  // UpdateDonateInfo then lowers it to what the player can afford.
  donate_times_ = static_cast<int>(std::clamp<int64_t>(number, 0, INT32_MAX));
  UpdateDonateInfo();
}

void GuildBuildPage::OnClickBuildDonateEvent() {
  if (donate_show_index_ > 0 && donate_times_ > 0) {
    const GuildDonateRule rule = GuildDonateRule::Read();
    // The request carries the amount in the kind's own money: units times what a unit is.
    const int64_t unit = donate_show_index_ == GUILD_DONATE_INDEX::GOLD ? rule.yb_limit : rule.coin_limit;
    // Multiplied in 64 bits because the product may not fit the request's 32-bit field; 3 units of
    // 1000 send 3000. An amount of zero, or one beyond that field, sends nothing.
    const int64_t amount = int64_t{donate_times_} * unit;
    if (amount > 0 && amount <= UINT32_MAX) {
      GuildCtrl::DonateGuildBankroll(static_cast<GUILD_DONATE_OPT>(donate_show_index_),
                                     static_cast<uint32_t>(amount));
    }
  }
  UpdateDonateInfo();
}

void GuildBuildPage::OnFlushBuildView() {
  if (view_.ui.Find<XLayout>("layout_guild_build") == nullptr) return;
  const GuildInfo& info = Info();
  const GuildDonateRule rule = GuildDonateRule::Read();
  // Donations past the allowance would make the remainder negative; it is shown as 0, in red, with
  // the button disabled.
  const int64_t can = std::max<int64_t>(rule.Remaining(info.today_donate_val), 0);
  XUI::SetButtonEnabled(&view_.ui.Button("btn_build_donate"), can > 0);
  XText& can_label = view_.ui.Text("label_can_donate");
  can_label.setString(std::to_string(can));
  can_label.setColor(can > 0 ? COLOR3B::LIGHT_BROWN : COLOR3B::RED);
  view_.ui.Text("label_has_donate").setString(std::to_string(info.today_donate_val));
  view_.ui.Text("label_guild_level").setString(std::to_string(info.cur_guild_level));
  view_.ui.Text("label_guild_bankroll").setString(std::to_string(info.guild_bankroll));
  if (guild_flag_model_ && GuildData::Instance != nullptr) {
    if (const std::optional<int> model = FlagModelId(GuildData::Instance->GetGuildFlagLevel())) {
      guild_flag_model_->Show(*model);
      // Visibility follows the chosen tab, so a flush under the attribute tab does not bring the
      // model up.
      guild_flag_model_->SetVisible(flag_show_index_ == GUILD_FLAG_INDEX::FLAG);
    }
  }

  const int need =
      GuildData::GetGuildLevelCfgBylevel(info.cur_guild_level).value_or(Json())["needExp"].AsInt();
  // A level without a needed amount shows an empty bar, which also avoids dividing by zero. With
  // 30 of 120 the bar stands at 25 percent.
  view_.ui.Progress("prog9_guild_exp").setPercent(need > 0 ? 100.0 * info.guild_exp / need : 0);
  view_.ui.Text("label_guild_exp").setString(fmt::format("{}/{}", info.guild_exp, need));

  const std::optional<Json> current = GuildData::GetGuildLevelCfgBylevel(info.cur_guild_level);
  const std::optional<Json> next = GuildData::GetGuildLevelCfgBylevel(info.cur_guild_level + 1);
  if (!current || !next) return;
  RichTextUtil::ParseRichText(view_.ui.Rich("rich_cur_level"), LevelText(*current, false), LEVEL_FONT_SIZE,
                              COLOR3B::OLIVE);
  RichTextUtil::ParseRichText(view_.ui.Rich("rich_next_level"), LevelText(*next, true), LEVEL_FONT_SIZE,
                              COLOR3B::OLIVE);
  FlushSelfInfoInGuildView();
  UpdateDonateInfo();
}

void GuildBuildPage::FlushSelfInfoInGuildView() {
  if (view_.ui.Find<XLayout>("layout_self_info") == nullptr) return;
  const int limit = GuildTimesLimit();
  // Capped so that the progress never reads above its limit: 7 donations with a limit of 5 show as
  // 5/5.
  const int done = std::min(DailyActivityPort::Get().GetGuildDonateTimes(), limit);
  view_.ui.Text("label_self_con")
      .setString(Language::Format("Guild", "ContributionStr", Attr(OBJ_ATTR::ACTOR_GUILD_CON)));
  view_.ui.Text("label_self_act")
      .setString(Language::Format("Guild", "DonateActStr", fmt::format("{}/{}", done, limit)));
}

void GuildBuildPage::UpdateDonateInfo() {
  if (view_.ui.Find<XLayout>("layout_guild_build") == nullptr) return;
  const GuildDonateRule rule = GuildDonateRule::Read();
  const bool is_gold = donate_show_index_ == GUILD_DONATE_INDEX::GOLD;
  const int64_t unit = is_gold ? rule.yb_limit : rule.coin_limit;
  const int64_t own = Attr(is_gold ? OBJ_ATTR::ACTOR_GOLD : OBJ_ATTR::ACTOR_BIND_COIN);
  int64_t cost = donate_times_ * unit;
  // The count is cut to the whole units the player can pay for, and the cost is worked out again
  // to match. With 250 owned, a unit of 100 and 5 chosen, the count becomes 2 and the cost 200.
  // The test on unit keeps a zero from reaching the division.
  if (own < cost && unit > 0) {
    donate_times_ = static_cast<int>(std::max<int64_t>(own, 0) / unit);
    cost = donate_times_ * unit;
  }
  view_.ui.Text("label_donate_times").setString(std::to_string(donate_times_));
  // The daily allowance is not counted in gold, so a gold cost is converted first: 20 gold worth
  // 1000 each use up 20000 of it. Coin counts as it is.
  const int64_t counted = is_gold ? cost * rule.GoldWorth() : cost;
  const int64_t remaining = rule.Remaining(Info().today_donate_val);
  // Using up the allowance exactly is permitted: with 5000 remaining, 5000 leaves the button
  // enabled and 5001 disables it. When nothing remains the button is left as OnFlushBuildView set
  // it.
  if (remaining > 0) XUI::SetButtonEnabled(&view_.ui.Button("btn_build_donate"), remaining - counted >= 0);
  view_.ui.Text("label_gain_bankroll").setString(std::to_string(donate_times_ * rule.guild_coin));
  view_.ui.Text("label_gain_exp").setString(std::to_string(donate_times_ * rule.exp));
  view_.ui.Text("label_gain_con").setString(std::to_string(donate_times_ * rule.gx));
  const int limit = GuildTimesLimit();
  // With a limit of 5, 3 chosen and 1 already done, the label reads 3/5. It reads 5/5 once either
  // the chosen count or the donations done reach the limit.
  const int shown =
      donate_times_ < limit && DailyActivityPort::Get().GetGuildDonateTimes() < limit ? donate_times_ : limit;
  view_.ui.Text("label_vitality").setString(fmt::format("{}/{}", shown, limit));
  view_.ui.Text("label_donate_cost").setString(std::to_string(cost));
  view_.ui.Image("img_money_icon").loadTexture(ResPath::GetCommon(is_gold ? "gold" : "bind_coin"));
  RichTextUtil::ParseRichText(
      view_.ui.Rich("rich_once_need"),
      Language::Format("Guild", "DonateOnceNeed", is_gold ? rule.yb_limit : rule.coin_limit,
                       Language::Text("Common", is_gold ? "Gold" : "BindCoin")),
      LEVEL_FONT_SIZE, COLOR3B::LIGHT_BROWN);
}

void GuildBuildPage::DeleteBuildView() {
  donate_times_ = 0;
  flag_show_index_ = GUILD_FLAG_INDEX::ATTR;
  donate_show_index_ = GUILD_DONATE_INDEX::COIN;
  flag_tabbar_.reset();
  donate_tabbar_.reset();
  pop_num_view_.reset();
  // The model is taken off its parent before the page lets go of it, because its node hangs in the
  // view's layout and not in anything the page owns.
  if (guild_flag_model_) guild_flag_model_->RemoveFromParent();
  guild_flag_model_.reset();
}

}  // namespace ostrel
