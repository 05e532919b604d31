/*
 * Draws the competition page for whichever type current_type_ returns, so the competition tabs can
 * share one object and its lists. Make builds the two lists once the layout exists, Flush refills
 * them from OpenServiceAcitivityData, and Tick renews the countdown between flushes. A claim or a
 * press on the rank button sends a request through OpenServiceAcitivityCtrl, and UpdateRankView
 * later copies the ranking data held by then into the popup. Language lists and the level packing
 * are shared by the page and its row renders through the helpers at the top.
 */
#include "client/game/openserviceacitivity/OpenServerCompetPage.h"

#include <fmt/format.h>

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/compose/ComposeData.h"
#include "client/game/equipment/EquipmentData.h"
#include "client/game/openserviceacitivity/OpenServiceAcitivityCtrl.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/time/ServerCalendar.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/EquipPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/ItemRecord.h"
#include "client/utils/TimeUtil.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int LIST_ZORDER = 10;
constexpr double LIST_GAP = 3;
constexpr int64_t DAY = 86400;
// Packs a circle and a level into one number that still sorts by circle first: circle 2 at level
// 80 becomes 20080. It splits back correctly only while the level stays below 10000.
constexpr uint32_t CIRCLE_FACTOR = 10000;
constexpr std::string_view GROUP = "OpenServiceAcitivity";

OpenServiceAcitivityData* Data() {
  return OpenServiceAcitivityData::Instance;
}

// Types count from 1 and the list from 0, so type 3 reads list[2]. A type outside the list gives
// an empty string instead of reading past its end.
std::string Entry(std::string_view key, int type) {
  const std::vector<std::string> list = Language::List(GROUP, key);
  return type >= 1 && type <= std::ssize(list) ? list[static_cast<size_t>(type - 1)] : "";
}

std::vector<Json> Shown(const std::vector<Json>& awards) {
  return CommonFunc::ChangeDataListByParam(Json::Array(awards),
                                           {.by_job = true, .by_sex = true, .as_money = true});
}

// Without a TimeCtrl the time is 0, so the countdown still yields a number in its normal range.
int64_t ServerNow() {
  return TimeCtrl::Instance != nullptr ? static_cast<int64_t>(TimeCtrl::Instance->GetServerTime()) : 0;
}

// The profession names run from 1 to 3; a stage is counted in tens above the base profession.
std::string ProfName(int job) {
  constexpr int PROFESSIONS = 3;
  // The last digit is the base profession: job 12 gives 2, while job 10 gives 0 and so an empty
  // name.
  const int base = job % 10;
  return base >= 1 && base <= PROFESSIONS ? Language::Text("Common", "ProfName", base) : "";
}

}  // namespace

int64_t OpenServerCompetPage::SecondsToServerMidnight(int64_t server_now) {
  const int64_t local = server_now + ServerCalendar::UtcOffsetSeconds();
  // Adding DAY before the second remainder keeps the result within 0 to 86399 even for a negative
  // local time, since % in C++ keeps the sign of the dividend.
  const int64_t into_day = ((local % DAY) + DAY) % DAY;
  // A local time of 90000 is 3600 seconds into its day and leaves 82800. Exactly at midnight the
  // result is the full 86400, so it is never 0.
  return DAY - into_day;
}

std::string OpenServerCompetPage::ValueText(int type, uint32_t value) {
  // Undoes the packing of OwnValue: 20080 is shown as circle 2 and level 80. Other types print the
  // number as it is.
  if (type == OpenServerActivityType::LevelActivity)
    return Language::Format(GROUP, "CompetLevelTarget2", value / CIRCLE_FACTOR, value % CIRCLE_FACTOR);
  return std::to_string(value);
}

uint32_t OpenServerCompetPage::GetSpiritualEquipLevelByConfig(const StoveChain* chain, int worn_item_id) {
  // An item id of 0 means an empty slot and is turned away before the search, so it cannot match a
  // row whose award_id is 0.
  if (chain == nullptr || worn_item_id == 0) return 0;
  const auto found = std::ranges::find(*chain, worn_item_id, &StoveRow::award_id);
  // The distance from the start of the chain is the stage: an item awarded by the third row gives
  // 2. The first row gives 0, the same as an item that is not found.
  return found == chain->end() ? 0 : static_cast<uint32_t>(found - chain->begin());
}

uint32_t OpenServerCompetPage::GetSpiritualEquipLevel(int compose_page) {
  const std::optional<int> position = ComposeData::GetEquipIndex(compose_page);
  if (ComposeData::Instance == nullptr || !position) return 0;
  const AnyValue worn = EquipPort::Get().GetGridData(*position);  // Holds the record while it is read.
  const auto* record = worn.As<ItemRecord>();
  return GetSpiritualEquipLevelByConfig(ComposeData::Instance->ChainOf(compose_page),
                                        record != nullptr ? record->item_id : 0);
}

uint32_t OpenServerCompetPage::OwnValue(int type) {
  const RolePort& role = RolePort::Get();
  // Attributes arrive as doubles. Negative ones are raised to 0 first, because converting a
  // negative double to an unsigned integer is undefined.
  const auto attr = [&role](int slot) { return static_cast<uint32_t>(std::max(role.GetAttr(slot), 0.0)); };
  switch (type) {
    case OpenServerActivityType::LevelActivity:
      // Must use the same packing as ValueText and as the split in Flush; change the three
      // together.
      return attr(OBJ_ATTR::ACTOR_CIRCLE) * CIRCLE_FACTOR + attr(OBJ_ATTR::CREATURE_LEVEL);
    case OpenServerActivityType::WingActivity:
      return attr(OBJ_ATTR::ACTOR_WING_LV);
    case OpenServerActivityType::CapacityActivity:
      return attr(OBJ_ATTR::ACTOR_BATTLE_POWER);
    case OpenServerActivityType::SpiritualRuneActivity:
      return GetSpiritualEquipLevel(TabIndex::compose_lingfu);
    case OpenServerActivityType::SpiritualPearlActivity:
      return GetSpiritualEquipLevel(TabIndex::compose_lingzhu);
    case OpenServerActivityType::StrongActivity:
      return EquipmentData::Instance != nullptr
                 ? static_cast<uint32_t>(std::max(EquipmentData::Instance->GetAllStrengthLevel(), 0))
                 : 0;
    default:
      return 0;
  }
}

void CompetInfoListRender::CreateChild() {
  BaseRender::CreateChild();
  // Registered here and not in OnFlush, which runs again for new data. The handler reads Data() at
  // the time of the press, so it acts on the row's current grade.
  ui.OnClick(
      "btn_draw_award", [this] { OnClickDraw(); }, true);
}

void CompetInfoListRender::OnFlush() {
  const CompetGradeRow* grade = Data();
  if (grade == nullptr || grade->row.cfg == nullptr) return;
  const CompetRow& row = grade->row;
  // The award row is made on the first flush and then refilled, so a redraw adds no second set of
  // cells.
  if (!awards_.IsMade()) awards_.Create(*GetView(), ui.Ph("ph_compet_award_list"));
  awards_.SetAwards(Shown(row.cfg->awards));
  ui.Text("lab_remain_num").setString(Language::Format(GROUP, "CompetRemainNum", row.rank_remain_num));
  // A level grade with a circle target shows the circle; one with circl 0 falls back to its plain
  // level, as the other types do.
  const bool circle = grade->type == OpenServerActivityType::LevelActivity && row.cfg->circl > 0;
  ui.Text("lab_target")
      .setString(circle ? Language::Format(GROUP, "CompetLevelTarget1", row.cfg->circl)
                        : FormatText(Entry("CompetTarget", grade->type), row.cfg->level));
  if (!look_) {
    look_.emplace(ClaimRowLook::Options{
        .button = "btn_draw_award", .stamp = "img_draw_stamp", .stamp_picture = ResPath::GetCommon("016")});
  }
  XButton& button = ui.Button("btn_draw_award");
  // The title is set back on each flush because the AlreadyNotAward case below replaces it, and
  // the render may later be given a grade in another state.
  button.setTitleText(Language::Text(GROUP, "CompetBtnTitle1"));
  switch (row.rank_draw_flag) {
    case OpenServerActivityDrawType::CanDraw:
      look_->Apply(ui, ClaimState::Claimable);
      break;
    case OpenServerActivityDrawType::AlreadyDraw:
      look_->Apply(ui, ClaimState::Claimed);
      break;
    case OpenServerActivityDrawType::AlreadyNotAward:
      look_->Apply(ui, ClaimState::Unreached);
      // Comes after Apply so that the shared look cannot undo the disabling.
      XUI::SetButtonEnabled(&button, false);
      button.setTitleText(Language::Text(GROUP, "CompetBtnTitle2"));
      break;
    default:
      look_->Apply(ui, ClaimState::Unreached);
      break;
  }
}

void CompetInfoListRender::OnClickDraw() {
  const CompetGradeRow* grade = Data();
  if (grade == nullptr) return;
  switch (grade->row.rank_draw_flag) {
    case OpenServerActivityDrawType::CanDraw:
      // Nothing is changed locally here: the row keeps its look until new data is flushed into it.
      OpenServiceAcitivityCtrl::CSOpenServerActivityOperator(grade->type, grade->row.index);
      break;
    case OpenServerActivityDrawType::AlreadyDraw:
      SysMsgCtrl::FloatingTopRightText(Language::Text(GROUP, "CompetDrawTitle2"));
      break;
    case OpenServerActivityDrawType::AlreadyNotAward:
      SysMsgCtrl::FloatingTopRightText(Language::Text(GROUP, "CompetDrawTitle3"));
      break;
    default:
      SysMsgCtrl::FloatingTopRightText(Language::Text(GROUP, "CompetDrawTitle1"));
      break;
  }
}

void RankInfoListRender::OnFlush() {
  const CompetRankRow* row = Data();
  if (row == nullptr) return;
  if (!awards_.IsMade()) awards_.Create(*GetView(), ui.Ph("ph_rank_award_list"));
  awards_.SetAwards(Shown(row->awards));
  // Position 1 has a picture of its own; the later positions share the second one.
  ui.Image("img_rank_flag").loadTexture(ResPath::GetCommonRank(row->position == 1 ? "011" : "012"));
  // SecondsToServerMidnight never returns 0, so for rows filled by this page the comparison of
  // days decides whether the ranking is running.
  const bool running = row->current_day == row->open_day && row->seconds_left > 0;
  XImage& closed = ui.Image("img_rank_closed");
  closed.setVisible(!running);
  if (!running) closed.loadTexture(ResPath::GetActivityPic("003"));
  XText& time = ui.Text("lab_alone_rank_time");
  time.setVisible(running);
  time.setString(running ? TimeUtil::FormatSecond2Str(static_cast<double>(row->seconds_left))
                         : Language::Text(GROUP, "ActivityAlreadyCloseLab"));
}

std::vector<CompetRankRow> OpenServerCompetPage::RankRows() const {
  std::vector<CompetRankRow> rows;
  const OpenServiceAcitivityData* data = Data();
  const int type = current_type_();
  const OpenServerBlock* cfg = data != nullptr ? data->GetActorConfigByActivityType(type) : nullptr;
  if (cfg == nullptr) return rows;
  // Taken once before the loop so that the rows show the same countdown.
  const int64_t left = SecondsToServerMidnight(ServerNow());
  for (size_t k = 0; k < cfg->rank.size(); ++k) {
    // The position comes from the order in the table: cfg->rank[0] is position 1.
    rows.push_back({.position = static_cast<int>(k) + 1,
                    .awards = cfg->rank[k],
                    .open_day = cfg->ActivityOpenDay,
                    .current_day = data->GetOpenServerDay(),
                    .seconds_left = left});
  }
  return rows;
}

void OpenServerCompetPage::Make(const UiNodes& ui) {
  // Called from both Init and Flush, so it must do nothing once the lists exist; when the layout
  // is not there yet, a later Flush tries again.
  if (grades_ || !ui.Has("layout_compet")) return;
  const UiConfig grade_place = ui.Ph("ph_total_compet_list");
  const UiConfig rank_place = ui.Ph("ph_total_rank_list");
  // Both placeholders are checked before either list is made. A filled grades_ therefore means a
  // filled rank_rows_, which Flush relies on when it tests grades_ alone.
  if (!grade_place || !rank_place) return;
  // The position passed is the middle of the placeholder: x 100 with w 300 gives 250.
  grades_.emplace().Create(grade_place->x + grade_place->w / 2, grade_place->y + grade_place->h / 2,
                           grade_place->w, grade_place->h, {.ui_config = ui.Ph("ph_alone_compet_list")});
  grades_->SetItemsInterval(LIST_GAP);
  ui.Layout("layout_compet").addChild(grades_->GetView(), LIST_ZORDER);
  rank_rows_.emplace().Create(rank_place->x + rank_place->w / 2, rank_place->y + rank_place->h / 2,
                              rank_place->w, rank_place->h, {.ui_config = ui.Ph("ph_alone_rank_list")});
  rank_rows_->SetItemsInterval(LIST_GAP);
  ui.Layout("layout_compet").addChild(rank_rows_->GetView(), LIST_ZORDER);
}

void OpenServerCompetPage::Init(const UiNodes& ui) {
  Make(ui);
  ui.OnClick("btn_rank", [this] { OnClickRankBtn(); });
}

void OpenServerCompetPage::Flush(const UiNodes& ui) {
  Make(ui);
  const OpenServiceAcitivityData* data = Data();
  if (!grades_ || data == nullptr) return;
  const int type = current_type_();
  ui.Text("lab_compet_tips").setString(Entry("ActivityTips", type));
  const uint32_t own = OwnValue(type);
  // The level text takes three values, rank, circle and level, while the other types take rank and
  // value. The argument order has to match the language entries.
  const std::string line = type == OpenServerActivityType::LevelActivity
                               ? FormatText(Entry("CompetNotEquip", type), data->GetMyselfRank(),
                                            own / CIRCLE_FACTOR, own % CIRCLE_FACTOR)
                               : FormatText(Entry("CompetNotEquip", type), data->GetMyselfRank(), own);
  RichTextUtil::ParseRichText(ui.Rich("rich_compet_level"), line, TEXT_FONT);
  rank_rows_->SetDataList(RankRows());
  rank_rows_->JumpToTop();
  std::vector<CompetGradeRow> rows;
  // A CompetRow is paired with its type here because the render needs it later, for the target
  // text and for the claim request.
  for (const CompetRow& row : data->GetCompetListDataByActivityType(type))
    rows.push_back({.type = type, .row = row});
  grades_->SetDataList(rows);
  grades_->JumpToTop();
}

void OpenServerCompetPage::Tick(const UiNodes& /*ui*/) {
  // Ticks may come before the lists are made or after Release.
  if (!rank_rows_) return;
  for (RankInfoListRender* row : rank_rows_->GetAllItems()) {
    if (const CompetRankRow* data = row->Data()) {
      // Data() is read-only, so the row is copied, given the new countdown and set again. The day
      // numbers stay those of the last Flush, so a row turns to closed by a flush and not by a
      // tick.
      CompetRankRow next = *data;
      next.seconds_left = SecondsToServerMidnight(ServerNow());
      row->SetData(next);
    }
  }
}

void OpenServerCompetPage::OnClickRankBtn() {
  const int type = current_type_();
  // The request goes out before the popup opens and nothing waits for the answer; the rows are
  // filled by UpdateRankView.
  OpenServiceAcitivityCtrl::CSGetOpenServerActivityRankData(type);
  if (!rank_) {
    rank_.emplace();
    rank_->is_async_load = false;  // Built within Open, so that the titles reach it.
  }
  rank_->Open();
  const std::vector<std::string> titles = Language::List(GROUP, "RankNameTitle");
  // Three column titles are common to the types and the fourth names the value of the current one.
  // The size check guards the fixed indexes, so a shorter list leaves the titles unset.
  if (titles.size() >= 3)
    rank_->SetRankNameTitle({titles[0], titles[1], titles[2], Entry("RankValueTitle", type)});
}

void OpenServerCompetPage::UpdateRankView() {
  const OpenServiceAcitivityData* data = Data();
  // The popup exists only after the rank button was pressed, so ranking data arriving earlier is
  // not drawn.
  if (!rank_ || data == nullptr) return;
  const int type = current_type_();
  std::vector<RankRow> rows;
  int place = 0;
  for (const CompetitionRankRow& row : data->GetRankDataList()) {
    // Places are numbered by the order of the data list, from 1, without sorting here.
    rows.push_back({std::to_string(++place), row.name, ProfName(row.job), ValueText(type, row.otherLevel)});
  }
  rank_->SetRankDataList(rows);
  rank_->SetRankMyRankingTitle(data->GetMyselfRank());
  rank_->SetRankMyTargetTitle({Entry("RankValueTitle", type), ValueText(type, data->GetMyselfLevel())});
}

void OpenServerCompetPage::Release() {
  // The tabs share this page, so releasing through one of them drops the lists for the others too;
  // the next Init or Flush builds them again.
  grades_.reset();
  rank_rows_.reset();
  // Closed before it is destroyed, and tested first because the popup may never have been opened.
  if (rank_) rank_->Close();
  rank_.reset();
}

}  // namespace ostrel
