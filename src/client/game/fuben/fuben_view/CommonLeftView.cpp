/*
 * Drives the left panel from two inputs: the table row of the current view type and the last
 * record kept in the dungeon data. Opening, loading and flushing all end in OnFlushData, which
 * returns early until the layout exists, so it does not matter whether the layout or the data
 * comes first. SetUp draws what depends on the row alone and runs again whenever is_set_up_ is
 * cleared; the rest is redrawn from each live record. Button presses go through OnClickBtn, which
 * runs the row's client action first and then confirms, acts locally or sends.
 */
#include "client/game/fuben/fuben_view/CommonLeftView.h"

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/ViewName.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/fuben/FubenData.h"
#include "client/game/fuben/FubenShield.h"
#include "client/game/fuben/fuben_view/CellStrip.h"
#include "client/game/mainui/TrackerSpot.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "client/ports/CombatPort.h"
#include "client/ports/EscortPort.h"
#include "client/ports/GuidePort.h"
#include "client/ports/ScenePort.h"
#include "client/systool/TimerQuest.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "native/WallClock.h"
#include "protocolcommon/protocol/ChallengeMessages.h"

namespace ostrel {
namespace {

constexpr int PANEL_ZORDER = -3;
constexpr double DESC_FONT_SIZE = 15;
constexpr int CAMP_WAR_SCENE = 114;
constexpr const char* ADDED_IMAGE = "img_row_added";

// Orders the player to a path's point. With an npc in the path, the end type and the npc id are
// set before the move is ordered; without one both are left as they were.
void Walk(const LeftFindPath& path) {
  CombatPort& combat = CombatPort::Get();
  if (path.npc > 0) {
    combat.SetMoveEndType(MoveEndType::NpcTask);
    combat.SetMoveParam1(path.npc);
  }
  // -1 stands for the scene the player is in now: a path with scene -1 and point 20, 30, pressed
  // in scene 114, moves to 20, 30 in 114.
  const int scene = path.scene == -1 ? ScenePort::Get().GetSceneId() : path.scene;
  GuidePort::Get().OnPlayerOrder();
  combat.MoveToPos(scene, path.x, path.y, 1, 0);
}

}  // namespace

// Both references are kept, not copied, so the table and the dungeon data must outlive the panel.
CommonLeftView::CommonLeftView(const CommonLeftViewConfig& config, FubenData& data)
    : XuiBaseView(ViewName::CommonLeftView), config_(config), data_(data) {
  texture_path_list = {"res/xui/common.png", "res/xui/fuben_left.png"};
  config_tab = {{"fuben_left_ui_cfg", "layout_common_left_view", {0}}};
  zorder = PANEL_ZORDER;
  can_penetrate = true;
  // The first of the panel's one or two buttons leaves the activity (its exit, the escort's giving up, the
  // guild boss's closing), which closes the panel.
  exit_buttons = {"btn_1_1", "btn_2_1"};
}

// The countdown's callback holds a bare this, so it must be gone before the panel is.
CommonLeftView::~CommonLeftView() {
  StopCountDown();
}

void CommonLeftView::OpenView(int view_type) {
  // Clearing the flag makes the next flush redo the title and buttons even when the same kind is
  // opened twice.
  is_set_up_ = false;
  // 0 keeps the last type; OnFlushData still replaces it if the stored record is live and of
  // another kind.
  if (view_type > 0) view_type_ = view_type;
  Open();
  SetFubenShieldVisible(false);
  OnFlushData();
}

void CommonLeftView::CloseAndSetVisible() {
  StopCountDown();
  SetFubenShieldVisible(true);
  Close();
}

void CommonLeftView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1) return;
  is_set_up_ = false;
  // The panel stands where the tracker it replaces stands, not at the screen's centre.
  PlaceAtTrackerSpot(*this);
  ui.OnClick("btn_1_1", [this] { OnClickBtn(1); });
  ui.OnClick("btn_2_1", [this] { OnClickBtn(1); });
  ui.OnClick("btn_2_2", [this] { OnClickBtn(2); });
  ui.OnClick("btn_tips", [this] { OnClickTips(); });
  ui.OnClick("img_on_off", [this] { OnClickFold(); });
  CreateCellStrip(award_list_, ui.Ph("ph_award_list"), ui.Layout("layout_award_item"));
  // No button shows before a record names it.
  for (const char* button : {"btn_1_1", "btn_2_1", "btn_2_2"}) ui.Button(button).setVisible(false);
  OnFlushData();
}

// Drops what was built for the layout. With is_set_up_ false the next layout is filled from the
// row again, while view_type_ stays for an opening with 0.
void CommonLeftView::ReleaseCallBack() {
  StopCountDown();
  award_list_.reset();
  alert_.reset();
  rank_.reset();
  is_set_up_ = false;
}

void CommonLeftView::OnFlush(const FlushParams&, int) {
  OnFlushData();
}

void CommonLeftView::SetUp(const LeftViewRow& row) {
  is_set_up_ = true;
  ui.Text("txt_title").setString(row.title);
  ui.Layout("layout_time_item").setVisible(row.isShowRemainTime);
  XLayout& layout = ui.Layout("layout_common_left_view");
  // The added image is found again by its name and taken off first; otherwise the images of
  // successive kinds would pile up.
  if (const auto shown = layout.getChildByName(ADDED_IMAGE)) shown->removeFromParent();
  if (row.addImg) {
    if (auto image =
            XUI::CreateImageView(row.addImg->x, row.addImg->y, ResPath::GetFubenLeft(row.addImg->name))) {
      image->setName(ADDED_IMAGE);
      layout.addChild(image);
    }
  }
  ui.Button("btn_tips").setVisible(!row.isHideTipsBtn);
  FlushButtons(row);  // The buttons are the kind's own, not those of a panel shown before.
}

// Works in two stages: the row's fixed parts are drawn even without a live record, the time,
// description, awards and draw image only with one. Say the panel was opened for type 3 and a live
// record of type 5 arrives: view_type_ becomes 5, is_set_up_ falls to false, and SetUp runs with
// the row of 5 before the record is drawn.
void CommonLeftView::OnFlushData() {
  if (!IsOpen() || !ui.Has("layout_common_left_view")) return;
  const FubenData::CommonLeftViewData& stored = data_.GetCommonLeftViewData();
  // A record of a run that is over, or of none, draws nothing: the panel keeps the title of the kind it was
  // opened for until its run's first record comes. A live record of another kind sets the panel up anew.
  const bool live = stored.info.openState != 0 && config_.IsValid(stored.info.viewType);
  if (live && stored.info.viewType != view_type_) {
    view_type_ = stored.info.viewType;
    is_set_up_ = false;
  }
  const LeftViewRow* row = config_.Find(view_type_);
  if (row == nullptr) return;
  if (!is_set_up_) SetUp(*row);
  if (!live) return;
  // A kind without the time row must not keep the countdown of a kind shown before. For the others
  // one running timer serves later records too, because UpdateTime reads the stored record anew at
  // each run.
  if (!row->isShowRemainTime) {
    StopCountDown();
  } else if (!countdown_.IsActive() && GlobalTimerQuest != nullptr) {
    countdown_ = GlobalTimerQuest->AddRunQuest([this] { UpdateTime(); }, 1);
  }
  // Draws the time at once instead of waiting for the timer's next run; for a record already run
  // out it also stops the countdown just started.
  if (row->isShowRemainTime) UpdateTime();
  RichTextUtil::ParseRichText(ui.Rich("rich_descride"), FormatLeftViewDesc(*row, stored.info), DESC_FONT_SIZE,
                              COLOR3B::COLOR_FFE199);
  FlushAwards(*row, stored.info);
  ui.Image("img_draw").setVisible(stored.info.isShowGetAward == 1);
  FlushButtons(*row);
}

// A row without awards hides the whole award layout. Otherwise the cells are chosen again on each
// flush, since the choice takes the record and the scene as well as the row.
void CommonLeftView::FlushAwards(const LeftViewRow& row, const CommonLeftViewInfo& info) {
  const bool has_awards = row.awards.Size() > 0;
  ui.Layout("layout_award_item").setVisible(has_awards);
  if (!has_awards || !award_list_) return;
  std::vector<AnyValue> cells;
  for (Json& award : ChooseLeftViewAwards(row, info, ScenePort::Get().GetSceneId()))
    cells.emplace_back(std::move(award));
  award_list_->SetDataList(std::move(cells));
}

// One name shows btn_1_1 alone, two show btn_2_1 and btn_2_2, and none or more than two hide all
// three. btn_1_1 and btn_2_1 get the same first name, and both report index 1 when pressed.
void CommonLeftView::FlushButtons(const LeftViewRow& row) {
  const size_t count = row.btnName.size();
  ui.Button("btn_1_1").setVisible(count == 1);
  ui.Button("btn_2_1").setVisible(count == 2);
  ui.Button("btn_2_2").setVisible(count == 2);
  if (count >= 1) {
    ui.Button("btn_1_1").setTitleText(row.btnName[0]);
    ui.Button("btn_2_1").setTitleText(row.btnName[0]);
  }
  if (count >= 2) ui.Button("btn_2_2").setTitleText(row.btnName[1]);
}

void CommonLeftView::UpdateTime() {
  if (!ui.Has("txt_remain_time")) return;
  const FubenData::CommonLeftViewData& stored = data_.GetCommonLeftViewData();
  // The time gone since the record's arrival is taken off what it carried: 300 carried, arrived at
  // 1000, now 1120, leaves 180.
  const double left = stored.info.remainTime - (static_cast<double>(WallClock::Now()) - stored.scTime);
  // Only the timer stops; the text below is still written for zero or less.
  if (left <= 0) StopCountDown();
  ui.Text("txt_remain_time").setString(LeftViewTimeText(left));
  if (ScenePort::Get().GetSceneId() == CAMP_WAR_SCENE)
    ui.Text("txt_remain_name").setString(Language::Text("MaterialFB", "FubenChangeCampTimeText"));
}

void CommonLeftView::OnOpenRankingList(const SCFactionBattleList& protocol) {
  if (!rank_) {
    rank_.emplace();
    rank_->is_async_load = false;  // Built within Open, so that the rows below reach it.
  }
  rank_->Open();
  const std::vector<std::string> titles = Language::List("FactionBattle", "FactionBattleTitle");
  rank_->SetRankMyRankingTitle(protocol.my_rank);
  // The fourth title serves twice, as the label of the player's own points and as the last column
  // heading. With fewer than four titles the label is empty and the headings are left alone.
  rank_->SetRankMyTargetTitle(
      {titles.size() >= 4 ? titles[3] : std::string(), std::to_string(protocol.my_point)});
  if (titles.size() >= 4) rank_->SetRankNameTitle({titles.begin(), titles.begin() + 4});
  std::vector<RankRow> rows;
  for (const FactionBattleRow& row : protocol.faction_battle_list) {
    // A camp without a name in the language table gives an empty string, so its row is still
    // listed.
    const std::string camp = Language::Find("FactionBattle", "Camp", row.camp).value_or("");
    const auto columns = row.Columns(camp);
    rows.emplace_back(columns.begin(), columns.end());
  }
  rank_->SetRankDataList(rows);
}

void CommonLeftView::OnClickFold() {
  is_fold_ = !is_fold_;
  ui.Layout("layout_info_view").setVisible(!is_fold_);
  ui.Image("img_on_off").loadTexture(ResPath::GetMainui(is_fold_ ? "arrow_down" : "arrow_up"));
}

void CommonLeftView::OnClickTips() {
  const LeftViewRow* row = config_.Find(view_type_);
  if (row != nullptr && DescTip::Instance != nullptr) DescTip::Instance->SetContent(row->tipStr, row->title);
}

void CommonLeftView::Send(int btn_index) const {
  FubenCtrl::SendComLeftViewBtnEvent(view_type_, btn_index);
}

// A single path ends the press, while a path list or an opened view lets OnClickBtn go on to its
// confirm or send.
bool CommonLeftView::RunClientAction(const LeftClickAction& action) {
  if (const auto* path = std::get_if<LeftFindPath>(&action)) {
    Walk(*path);
    return false;
  }
  if (const auto* list = std::get_if<LeftFindPathList>(&action)) {
    const int scene = ScenePort::Get().GetSceneId();
    for (const LeftFindPathList::Entry& entry : list->posList) {
      // Entries for other scenes are skipped; if none matches, no move is ordered but the press
      // still goes on.
      if (entry.where == scene) Walk(entry.path);
    }
    return true;
  }
  // std::get throws if the action holds another type, so a new kind of action needs its own branch
  // above this line.
  const auto& open = std::get<LeftOpenView>(action);
  // This name goes through the controller, not the view manager; the popup itself is opened by
  // OnOpenRankingList, which needs the list to fill it.
  if (open.name == "CommonRank") {
    FubenCtrl::OpenFactionBattleList();
  } else if (ViewManager::Instance != nullptr) {
    ViewManager::Instance->Open(open.name);
  }
  return true;
}

// One alert is reused for every question, so the texts and the OK handler are all set again on
// each call; a leftover handler would run the action of an earlier press.
void CommonLeftView::Confirm(std::string text, std::string cancel, std::string ok,
                             std::function<void()> on_ok) {
  if (!alert_) alert_.emplace();
  alert_->SetLableString(std::move(text));
  alert_->SetCancelString(std::move(cancel));
  alert_->SetOkString(std::move(ok));
  alert_->SetShowCheckBox(false);
  alert_->SetOkFunc([on_ok = std::move(on_ok)](bool, const AnyValue&) { on_ok(); });
  alert_->Open();
}

// After the client action the view type decides: cases that handle or confirm the press return,
// and those that break reach the plain Send at the end.
void CommonLeftView::OnClickBtn(int btn_index) {
  const LeftViewRow* row = config_.Find(view_type_);
  if (row == nullptr) return;
  if (const auto action = row->clickBtnClient.find(btn_index); action != row->clickBtnClient.end()) {
    if (!RunClientAction(action->second)) return;
  }
  // The type is copied because the player may answer a confirm after a new record has changed
  // view_type_; the message then still names the kind that was asked about.
  const int type = view_type_;
  const auto send = [type, btn_index] { FubenCtrl::SendComLeftViewBtnEvent(type, btn_index); };
  const std::string cancel = Language::Text("Common", "Cancel");
  switch (type) {
    case LeftViewType::Escort:
      // Button 2 sends nothing: with a handle above 0 the escort simply goes on. Button 1 asks
      // first, and StopEscort runs as soon as the question is up, not when it is answered.
      if (btn_index == 2) {
        if (EscortPort::Get().GetEscortHandle() > 0) ScenePort::Get().ContinueEscort();
      } else {
        Confirm(Language::Text("Escort", "GiveUp"), cancel, Language::Text("Escort", "Confirm"), send);
        ScenePort::Get().StopEscort();
      }
      return;
    case LeftViewType::GuildBoss1:
    case LeftViewType::GuildBoss2: {
      const CommonLeftViewInfo& info = data_.GetCommonLeftViewData().info;
      // The first parameter is a text on the wire of these types; "1" asks before opening alone.
      const bool asks = !info.params.empty() && (info.params[0].text == "1" || info.params[0].number == 1);
      // Button 2 sends directly unless the record asks, so an empty parameter list means no
      // question. Button 1 goes on to the confirm in either case, with the closing texts.
      if (btn_index == 2 && !asks) return send();
      const bool opening = btn_index == 2;
      Confirm(Language::Text("Guild", opening ? "BossAloneOpenFBTitle" : "BossAloneCloseFBTitle"),
              Language::Text("Guild", opening ? "BossAlertOpenBtnTitle1" : "BossAlertCloseBtnTitle1"),
              Language::Text("Guild", opening ? "BossAlertOpenBtnTitle2" : "BossAlertCloseBtnTitle2"), send);
      return;
    }
    case LeftViewType::ReincarnationMap:
      // Only button 2 is confirmed here; button 1 leaves the switch and is sent below.
      if (btn_index == 2) {
        Confirm(Language::Text("NpcDialog", "LunHuiNpcStr"), cancel, Language::Text("Escort", "Confirm"),
                send);
        return;
      }
      break;
    default:
      break;
  }
  Send(btn_index);
}

}  // namespace ostrel
