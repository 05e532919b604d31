/*
 * Runs a castle war window of four pages: siege, rewards, applications and rules. LoadCallBack
 * builds the widgets of a page, ShowIndexCallBack moves the tab bar and requests a flush, and
 * OnFlush fills the page from WangChengZhengBaData. The list rows are drawn by two renderers, for
 * reward cells and for guild ranks. Clicks leave through the static senders of
 * WangChengZhengBaCtrl, so the window never changes the store itself. ReleaseCallBack drops the
 * widgets, and the flush methods check for lists that are not built.
 */
#include "client/game/citywar/WangChengZhengBaView.h"

#include <string>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/citywar/CityWarConfig.h"
#include "client/game/citywar/WangChengZhengBaCtrl.h"
#include "client/game/citywar/WangChengZhengBaData.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/role/RoleData.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/displays/RoleDisplay.h"
#include "client/gameui/richtext/HtmlTextUtil.h"
#include "client/ports/GuildPort.h"
#include "protocolcommon/SocialMaskDef.h"
#include "engine/base/Log.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XScrollView.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

using namespace SOCIAL_MASK_DEF;

constexpr double TAB_SPACE = 5;
constexpr double REWARD_MARGIN = 3;
constexpr double REWARD_INTERVAL = 10;
constexpr double APPLY_MARGIN = 3;
constexpr double APPLY_INTERVAL = 4;
constexpr double RULE_WIDTH = 500;

// The siege page's post of each position.
constexpr std::array<std::pair<int, int>, WangChengZhengBaView::RolePostMaxCount> POSTS = {
    {{GUILD_LEADER, 1},
     {GUILD_ASSIST_LEADER, 2},
     {GUILD_TANGZHU_FIR, 3},
     {GUILD_TANGZHU_THI, 4},
     {GUILD_TANGZHU_SRC, 5},
     {GUILD_TANGZHU_FOU, 6}}};

// Null while no store exists, so callers test it before use.
WangChengZhengBaData* Store() {
  return WangChengZhengBaData::Instance;
}

std::string Text(std::string_view key) {
  return Language::Text("WangChengZhengBa", key);
}

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

int64_t ServerNow() {
  return TimeCtrl::Instance != nullptr ? static_cast<int64_t>(TimeCtrl::Instance->GetServerTime()) : 0;
}

}  // namespace

void WangChengZhengBaRewardsRender::CreateChild() {
  BaseRender::CreateChild();
  for (int k = 0; k < CELL_COUNT; ++k) {
    const UiConfig place = ui.FindPh("ph_reward_cell_" + std::to_string(k + 1));
    // A layout without this placeholder leaves the cell unset, and OnFlush skips it.
    if (!place) continue;
    auto& cell = cells_[static_cast<size_t>(k)].emplace();
    cell.SetPosition(place->x, place->y);
    cell.SetIsShowTips(show_tips_);
    GetView()->addChild(cell.GetView());
  }
}

void WangChengZhengBaRewardsRender::OnFlush() {
  const SbkRewardRow* row = Data();
  if (row == nullptr) return;
  if (auto* background = ui.Find<XImage>("img_reward_bg"))
    background->loadTexture(ResPath::GetWangChengZhengBa("bg_lingjiang_" + std::to_string(row->index)));
  for (size_t k = 0; k < cells_.size(); ++k) {
    if (!cells_[k]) continue;
    cells_[k]->SetCellBg(ResPath::GetWangChengZhengBa("item_lingjiang_" + std::to_string(row->index)));
    if (k < row->reward_data.size()) {
      cells_[k]->SetData(row->reward_data[k]);
    } else {
      // The row may have shown a longer reward before, so surplus cells are emptied rather than
      // left as they were.
      cells_[k]->ClearData();
    }
  }
}

void WangChengZhengBaRankingRender::OnFlush() {
  const SbkApplyRow* row = Data();
  if (row == nullptr) return;
  // Odd ranks get the background, which stripes the list, padding rows included.
  ui.Image("img_apply_bg").setVisible(row->rank % 2 == 1);
  const bool filled = !row->guild_name.empty();
  // Padding rows have a rank but no guild name; their number is hidden so that they look blank.
  ui.Text("txt_apply_rank").setString(filled ? std::to_string(row->rank) : "");
  ui.Text("txt_apply_guild_name").setString(row->guild_name);
}

WangChengZhengBaView::WangChengZhengBaView() {
  texture_path_list = {"res/xui/wangchengzhengba.png"};
  config_tab = {{"wangchengzhengba_ui_cfg", "layout_gongcheng_bg", {0}},
                {"wangchengzhengba_ui_cfg", "layout_gcz", {TabIndex::wangchengzhengba_gcz}},
                {"wangchengzhengba_ui_cfg", "layout_rewards", {TabIndex::wangchengzhengba_rewards}},
                {"wangchengzhengba_ui_cfg", "layout_apply", {TabIndex::wangchengzhengba_apply}},
                {"wangchengzhengba_ui_cfg", "layout_rule", {TabIndex::wangchengzhengba_rule}}};
  def_index = TabIndex::wangchengzhengba_gcz;
}

WangChengZhengBaView::~WangChengZhengBaView() = default;

std::vector<SbkRewardRow> WangChengZhengBaView::GetSBKRewardsData() {
  const std::vector<Json>* lists = WangChengZhengBaData::GetGongChengWarAwardList();
  // The posts below index the lists directly, so a short configuration yields no rows at all
  // instead of reading past the end.
  if (lists == nullptr || lists->size() < GONGCHENG_AWARD::COUNT) return {};
  std::vector<SbkRewardRow> rows;
  int index = 1;
  // This order fixes the row numbers 1 to 5 that FlushRewardsPage selects by; changing it here
  // means changing them there.
  for (const int post : {GONGCHENG_AWARD::LEADER, GONGCHENG_AWARD::DEPUTY_LEADER, GONGCHENG_AWARD::ZHANGLAO,
                         GONGCHENG_AWARD::WIN, GONGCHENG_AWARD::FAIL}) {
    // Copies the items, so cutting them to the number of cells leaves the configuration untouched.
    std::vector<Json> items = (*lists)[post - 1].Items();
    if (items.size() > WangChengZhengBaRewardsRender::CELL_COUNT)
      items.resize(WangChengZhengBaRewardsRender::CELL_COUNT);
    rows.push_back({.index = index++, .reward_data = std::move(items)});
  }
  return rows;
}

std::string WangChengZhengBaView::GetNextOpenTimeDateStr() {
  const auto date = Store() != nullptr ? Store()->GetNextOpenTimeDate(ServerNow()) : std::nullopt;
  const auto two = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
  // Without a date the text shows month 01, day 01 and weekday 2. Sunday goes from 0 to 7 here and
  // back to 0 by the remainder below, so it looks up entry 0.
  const int weekday = date ? (date->weekday == 0 ? 7 : date->weekday) : 2;
  return FormatText(Language::Text("WangChengZhengBa", "Rule_Content", 1), date ? two(date->month) : "01",
                    date ? two(date->day) : "01", Language::Text("Common", "CHNWeekDays", weekday % 7));
}

void WangChengZhengBaView::LoadCallBack(int index, int) {
  // The tab bar is shared by the pages, so only the first page to load builds it; after
  // ReleaseCallBack it is built again.
  if (!tabbar_) {
    std::vector<std::string> names;
    for (int k = 1; k <= 4; ++k) names.push_back(Language::Text("WangChengZhengBa", "TabGrop", k));
    tabbar_.emplace();
    tabbar_->space_interval_H = TAB_SPACE;
    tabbar_->CreateWithNameList(
        ui.Layout("layout_gongcheng_bg"), 40, 540, [this](int tab) { ChangeToIndex(tab); }, names, false,
        ResPath::GetWangChengZhengBa("gongcheng_btn"));
  }
  if (index == TabIndex::wangchengzhengba_gcz) BuildSiegePage();
  if (index == TabIndex::wangchengzhengba_rewards) BuildRewardsPage();
  if (index == TabIndex::wangchengzhengba_apply) BuildApplyPage();
  if (index == TabIndex::wangchengzhengba_rule) BuildRulePage();
}

void WangChengZhengBaView::BuildSiegePage() {
  for (int post = 1; post <= RolePostMaxCount; ++post) {
    auto* node = ui.Find<XLayout>("layout_display_role_" + std::to_string(post));
    if (node == nullptr) {
      ErrorLog("[WangChengZhengBaView] the siege page has no post " + std::to_string(post));
      // Stops at the first missing post, so the posts after it get neither picture nor figure.
      return;
    }
    if (auto* image = ui.Find<XImage>("img_post_" + std::to_string(post)))
      image->loadTexture(ResPath::GetWangChengZhengBa("post_" + std::to_string(post)));
    auto* placeholder = ui.Find<XImage>("img_role_ph_" + std::to_string(post));
    // A post without a placeholder adds no figure, so a position in figures_ matches the post
    // number only while all placeholders exist.
    if (placeholder == nullptr) continue;
    placeholder->setVisible(false);
    auto figure = std::make_unique<RoleDisplay>(node, 0, RoleDisplayParts{});
    // The hidden placeholder serves only to mark where the figure stands.
    figure->SetPosition(placeholder->getPositionX(), placeholder->getPositionY());
    figure->SetVisible(false);
    figures_.push_back(std::move(figure));
  }
}

void WangChengZhengBaView::BuildRewardsPage() {
  reward_list_.emplace();
  ui.Layout("layout_rewards")
      .addChild(reward_list_->CreateView(ui.Ph("ph_rewards_list"), {.ui_config = ui.Ph("ph_reward_row")}));
  reward_list_->SetMargin(REWARD_MARGIN);
  reward_list_->SetItemsInterval(REWARD_INTERVAL);
  reward_list_->SetSelectCallBack(
      [this](WangChengZhengBaRewardsRender*, int index) { OnSelectReward(index); });
  reward_show_ = std::make_unique<WangChengZhengBaRewardsRender>(true);
  const UiConfig show = ui.Ph("ph_reward_show");
  // The preview uses the same row layout as the list but stands at ph_reward_show.
  reward_show_->SetUiConfig(ui.Ph("ph_reward_row"), true);
  reward_show_->SetPosition(show->x, show->y);
  if (auto* line = reward_show_->ui.Find<XImage>("img_reward_line")) line->setVisible(false);
  ui.Layout("layout_rewards").addChild(reward_show_->GetView());
  // The index is read at the moment of the click, so the request carries the latest selection.
  ui.OnClick("btn_receive",
             [this] { WangChengZhengBaCtrl::SendGetGongChengGuildReward(select_reward_index_); });
}

void WangChengZhengBaView::BuildApplyPage() {
  apply_list_.emplace();
  ui.Layout("layout_apply")
      .addChild(apply_list_->CreateView(ui.Ph("ph_apply_list"), {.ui_config = ui.Ph("ph_apply_row")}));
  apply_list_->SetMargin(APPLY_MARGIN);
  apply_list_->SetItemsInterval(APPLY_INTERVAL);
  ui.OnClick("btn_apply", [] { WangChengZhengBaCtrl::SendApplyGongCheng(); });
}

void WangChengZhengBaView::BuildRulePage() {
  XScrollView& scroll = ui.Get<XScrollView>("scroll_rule");
  rule_text_ = XUI::CreateRichText(0, 0, RULE_WIDTH, 0);
  HtmlTextUtil::SetString(*rule_text_, GetNextOpenTimeDateStr());
  // The text is laid out before its height is measured in the next step.
  rule_text_->refreshView();
  const double height = rule_text_->getInnerContainerSize().height + 20;
  const Size area = scroll.getContentSize();
  // The inner area is never smaller than the visible one. A text 380 high in an area of 300 gives
  // 380 + 20 = 400, and the text is placed at 390.
  scroll.setInnerContainerSize({area.width, std::max(area.height, height)});
  rule_text_->setPosition(0, std::max(area.height, height) - 10);
  scroll.addChild(rule_text_);
  scroll.jumpToTop();
}

void WangChengZhengBaView::OpenCallBack() {
  PlayOpenCloseSound();
  WangChengZhengBaCtrl::SendGetSbkState();  // The older path's request for its state.
}

void WangChengZhengBaView::ShowIndexCallBack(int index) {
  if (tabbar_) tabbar_->ChangeToIndex(index);
  if (index == TabIndex::wangchengzhengba_rewards && reward_list_) {
    // The rows are set before one is selected, since OnSelectReward copies its data from the
    // list's item.
    reward_list_->SetDataList(GetSBKRewardsData());
    reward_list_->SelectIndex(1);
    select_reward_index_ = 0;
  }
  Flush(index);
}

// The rule page has no branch here: its date is the one computed when the page was built.
void WangChengZhengBaView::OnFlush(const FlushParams&, int index) {
  if (index == TabIndex::wangchengzhengba_gcz) FlushSiegePage();
  if (index == TabIndex::wangchengzhengba_rewards) FlushRewardsPage();
  if (index == TabIndex::wangchengzhengba_apply) FlushApplyPage();
}

void WangChengZhengBaView::FlushSiegePage() {
  if (auto* open_time = ui.Find<XText>("txt_opentime")) open_time->setString(GetNextOpenTimeDateStr());
}

void WangChengZhengBaView::OnSelectReward(int index) {
  select_reward_index_ = index;
  if (!reward_list_ || !reward_show_) return;
  // The list may have no item at this index; the preview then keeps its previous reward.
  if (const auto* item = reward_list_->GetItemAt(index)) reward_show_->SetData(item->GetData());
}

void WangChengZhengBaView::FlushRewardsPage() {
  if (Store() == nullptr || !reward_list_) return;
  // Before the first reward message the mark counts as 0, which leaves the button disabled.
  const uint8_t mark = Store()->GetSbkRewardMark().value_or(0);
  ui.Button("btn_receive").setEnabled(mark == 1);
  const std::optional<SCSbkBaseMsg>& base = Store()->GetSbkBaseMsg();
  const auto write = [this](const std::string& name, const std::string& text, bool held) {
    XText& label = ui.Text(name);
    label.setString(text);
    label.setColor(held ? COLOR3B::GREEN : COLOR3B::WHITE);
  };
  // All labels go back to the "no post" text first, so the early returns below and vacant posts
  // cannot leave old names standing.
  write("txt_society_name", Text("RewardNoPost"), false);
  for (const auto& [position, post] : POSTS)
    write("txt_society_post_name_" + std::to_string(post), Text("RewardNoPost"), false);
  if (!base) return;
  if (!base->guild_name.empty()) write("txt_society_name", base->guild_name, true);
  for (const auto& [position, post] : POSTS) {
    const auto officer = base->officers.find(position);
    if (officer != base->officers.end() && !officer->second.role_name.empty())
      write("txt_society_post_name_" + std::to_string(post), officer->second.role_name, true);
  }
  // A row is picked for the player only when a reward can be claimed and the castle has a guild to
  // compare with.
  if (mark != 1 || base->guild_name.empty()) return;
  std::string own_guild = RoleData::Instance != nullptr ? RoleData::Instance->role_vo.guild_name : "";
  // Drops a suffix that starts at '[': "Abc[3]" becomes "Abc". Without a bracket, find returns
  // npos and the whole name stays.
  own_guild = own_guild.substr(0, own_guild.find('['));
  int row = 0;
  // Row 5 holds the FAIL award. A player without a guild lands here too, as an empty name differs
  // from the castle guild's.
  if (own_guild != base->guild_name) {
    row = 5;
  } else if (const std::optional<int> position = GuildPort::Get().GetSelfGuildPosition()) {
    if (*position == GUILD_COMMON) row = 4;
    // Relies on the four hall positions being consecutive values from GUILD_TANGZHU_FIR to
    // GUILD_TANGZHU_FOU; they share one row.
    if (*position >= GUILD_TANGZHU_FIR && *position <= GUILD_TANGZHU_FOU) row = 3;
    if (*position == GUILD_ASSIST_LEADER) row = 2;
    if (*position == GUILD_LEADER) row = 1;
  }
  // An unknown or unlisted guild position keeps the current selection.
  if (row == 0) return;
  reward_list_->SelectIndex(row);
  reward_list_->SetSelectItemToTop(row);
}

void WangChengZhengBaView::FlushApplyPage() {
  if (Store() == nullptr || !apply_list_) return;
  std::vector<SbkApplyRow> rows;
  for (const std::string& name : Store()->GetSignUpGuildNameList()) {
    // Ranks follow the order of the stored list. Two guilds get 1 and 2, and the padding continues
    // from 3 up to MIN_APPLY_ROWS.
    rows.push_back({.rank = static_cast<int>(rows.size()) + 1, .guild_name = name});
  }
  while (rows.size() < MIN_APPLY_ROWS) rows.push_back({.rank = static_cast<int>(rows.size()) + 1});
  apply_list_->SetDataList(rows);
  // A player without a guild position has an empty optional, which compares unequal to
  // GUILD_LEADER, so the button is disabled.
  ui.Button("btn_apply").setEnabled(GuildPort::Get().GetSelfGuildPosition() == GUILD_LEADER);
}

void WangChengZhengBaView::CloseCallBack() {
  PlayOpenCloseSound();
}

void WangChengZhengBaView::ReleaseCallBack() {
  // Clearing the tab bar matters beyond memory: LoadCallBack builds a new one only when none is
  // held.
  tabbar_.reset();
  figures_.clear();
  reward_list_.reset();
  reward_show_.reset();
  apply_list_.reset();
  rule_text_.reset();
}

}  // namespace ostrel
