/*
 * Shows the guild's join requests and sends the decisions on them to the server. A flush sorts the
 * requests by level, stores them back in GuildData, fills the list and then updates the member
 * count and recruitment settings. A click on a row asks about that applicant, and the refuse
 * button asks once about the whole list. Both ways end in OnAccept, which sends one auditing
 * result for one request, with decision 1 to accept and 0 to refuse.
 */
#include "client/game/guild/pages/GuildJoinReqPage.h"

#include <algorithm>
#include <vector>

#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/pages/GuildRows.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "protocolcommon/CommonReader.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double ROW_INTERVAL = 1;
constexpr double LIST_MARGIN = 1;
constexpr int64_t DAY = 86400;
constexpr int64_t HOUR = 3600;
constexpr int64_t MAX_AGE_DAYS = 7;
constexpr const char* ROW_TEXTS[] = {"lbl_req_name", "lbl_req_level", "lbl_req_power",
                                     "lbl_req_sex",  "lbl_req_prof",  "lbl_req_time"};

double ServerNow() {
  return TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime() : 0;
}

}  // namespace

std::string GuildJoinReqListItem::AgeText(double seconds) {
  // The age is cut to whole seconds, and a negative one, from a request stamped ahead of the
  // client's idea of server time, counts as 0.
  const auto age = std::max<int64_t>(static_cast<int64_t>(seconds), 0);
  const int64_t days = age / DAY;
  const int64_t hours = age % DAY / HOUR;
  // Only the largest unit is shown, rounded down: 200000 seconds read as 2 days, 7500 as 2 hours
  // and 59 as 0 minutes. Ten days read as 7, the highest day count shown.
  if (days > 0) return Language::Format("Guild", "ApplyTimeDay", std::min(days, MAX_AGE_DAYS));
  if (hours > 0) return Language::Format("Guild", "ApplyTimeHour", hours);
  return Language::Format("Guild", "ApplyTimeMin", age % HOUR / 60);
}

void GuildJoinReqListItem::CreateChild() {
  BaseRender::CreateChild();
  // The cast holds because the row registers this handler on itself, so the row passed in is of
  // this class.
  AddClickEventListener([](BaseRender& row) { static_cast<GuildJoinReqListItem&>(row).OnClickHandel(); });
}

void GuildJoinReqListItem::OnFlush() {
  GuildRows::ShowAlternateBg(*this);
  const GuildApplication* request = Data();
  if (request == nullptr) {
    for (const char* name : ROW_TEXTS) ui.Text(name).setString("");
    return;
  }
  ui.Text("lbl_req_name").setString(request->role_name);
  ui.Text("lbl_req_level").setString(std::to_string(request->level));
  ui.Text("lbl_req_power").setString(std::to_string(request->power));
  // A sex or profession without a name in the language table shows as blank.
  ui.Text("lbl_req_sex").setString(Language::Find("Common", "SexName", request->sex).value_or(""));
  ui.Text("lbl_req_prof").setString(Language::Find("Common", "ProfName", request->prof).value_or(""));
  // The request's time is an offset from MINI_TIME_BASE, which is added back before it is compared
  // with the server's clock.
  const double age = ServerNow() - (static_cast<double>(request->time) + static_cast<double>(MINI_TIME_BASE));
  ui.Text("lbl_req_time").setString(AgeText(age));
}

void GuildJoinReqListItem::OnAccept(const GuildApplication& request, int decision) {
  GuildCtrl::SentGuildAuditingResult(request.obj_id, decision, request.role_id);
}

void GuildJoinReqListItem::OnClickHandel() {
  const GuildApplication* request = Data();
  if (request == nullptr || GuildCtrl::Instance == nullptr) return;
  GuildView* view = GuildCtrl::Instance->GetView();
  if (view == nullptr) return;
  // The alert's handlers run later, when the row may hold another request or none, so they keep a
  // copy of the applicant that was clicked.
  const GuildApplication chosen = *request;
  view->ShowAlert(
      Language::Format("Guild", "acceptAlert", RichTextUtil::Escape(chosen.role_name)),
      [chosen] { OnAccept(chosen, 1); }, [chosen] { OnAccept(chosen, 0); }, "通过", "拒绝");
}

GuildJoinReqPage::GuildJoinReqPage(GuildView& view) : view_(view) {
  view_.AddPageHooks(TabIndex::guild_join_req_list,
                     {.init = {[this] { InitJoinReqListView(); }},
                      .flush = {[this](const FlushParams&) { OnFlushJoinReqListView(); }},
                      .release = [this] { DeleteJoinReqListView(); }});
}

void GuildJoinReqPage::InitJoinReqListView() {
  CreateJoinReqList();
  view_.ui.OnClick("btn_refuse_all", [this] { OnClickJoinReqHandleAll(0); });
  view_.ui.OnClick("btn_recruit_set", [] { OnOpenRecruit(); });
}

void GuildJoinReqPage::CreateJoinReqList() {
  // The list is built once and kept until the page is released.
  if (join_req_list_ || !view_.ui.Has("layout_guild_join_req")) return;
  join_req_list_.emplace();
  auto list_view = join_req_list_->CreateView(view_.ui.Ph("ph_join_req_list"),
                                              {.ui_config = view_.ui.Ph("ph_join_req_item")});
  if (list_view) view_.ui.Layout("layout_guild_join_req").addChild(list_view);
  join_req_list_->SetItemsInterval(ROW_INTERVAL);
  join_req_list_->SetMargin(LIST_MARGIN);
  join_req_list_->SetAutoSupply(true);
  join_req_list_->SetJumpDirection(ListView::Top);
}

void GuildJoinReqPage::OnFlushJoinReqListView() {
  FlushJoinReqList();
  OnUpdateReqListViewMember();
  OnUpdateRecruit();
}

void GuildJoinReqPage::FlushJoinReqList() {
  if (!join_req_list_ || GuildData::Instance == nullptr) return;
  std::vector<GuildApplication> requests = GuildData::Instance->GetJoinReqList();
  // Lowest level first; requests of one level keep the server's order.
  std::vector<std::pair<int32_t, size_t>> order;
  for (size_t i = 0; i < requests.size(); ++i) order.emplace_back(requests[i].level, i);
  // Pairs compare by level and then by index, which keeps equal levels in order: levels 30, 10, 30
  // sort to (10,1), (30,0), (30,2).
  std::sort(order.begin(), order.end());
  std::vector<GuildApplication> sorted;
  sorted.reserve(requests.size());
  for (const auto& [level, index] : order) sorted.push_back(requests[index]);
  requests = std::move(sorted);
  // The sorted order is stored back, so refusing the whole list later goes through the requests in
  // the order shown.
  GuildData::Instance->SetJoinReqList(requests);
  join_req_list_->SetDataList(requests);
}

void GuildJoinReqPage::OnUpdateReqListViewMember() {
  if (GuildData::Instance == nullptr) return;
  const GuildData& data = *GuildData::Instance;
  view_.ui.Text("lbl_req_members")
      .setString(std::to_string(data.GetGuildMemberList().size()) + "/" +
                 std::to_string(data.GetGuildInfo().max_member_num));
}

void GuildJoinReqPage::OnUpdateRecruit() {
  if (GuildData::Instance == nullptr) return;
  const GuildRecruit& recruit = GuildData::Instance->recruit;
  // A required power of 0 means no limit: the number is left blank and the no-limit mark shows
  // instead.
  view_.ui.Text("lbl_need_power").setString(recruit.need_power > 0 ? std::to_string(recruit.need_power) : "");
  if (Node* no_limit = view_.ui.Find("img_no_limit")) no_limit->setVisible(recruit.need_power == 0);
  if (Node* no_review = view_.ui.Find("img_no_review")) no_review->setVisible(recruit.result == 1);
}

void GuildJoinReqPage::OnClickJoinReqHandleAll(int decision) {
  view_.ShowAlert(Language::Text("Guild", "RefuseAllAlert"), [decision] {
    // The handler runs when the player confirms, so it looks GuildData up again and takes the
    // requests of that moment, not those present when the alert opened.
    if (GuildData::Instance == nullptr) return;
    // The loop works on a copy, so a change to the stored list during it can't disturb the
    // iteration. Each request gets a message of its own.
    const std::vector<GuildApplication> requests = GuildData::Instance->GetJoinReqList();
    for (const GuildApplication& request : requests) GuildJoinReqListItem::OnAccept(request, decision);
  });
}

void GuildJoinReqPage::OnOpenRecruit() {
  if (GuildCtrl::Instance == nullptr) return;
  if (XuiBaseView* recruit = GuildCtrl::Instance->GetRecruitView()) recruit->Open();
}

}  // namespace ostrel
