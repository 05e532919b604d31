/*
 * Shows a function page whose button texts and functions outlast the page that set them. A record
 * arrives through SetPageRecord or as a flush value, and both lead to BuildPage, which finds the
 * NPC, applies the button marks and starts the countdown. Tick then redraws the countdown line
 * each second until a page without one arrives or the layout is released. The NPC id found while
 * building also decides the red colour and whether the second button acts.
 */
#include "client/game/task/view/SpecialNpcDialogView.h"

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/Npc.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/TaskPort.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"
#include "client/utils/TimeUtil.h"

namespace ostrel {
namespace {

constexpr double DESC_FONT_SIZE = 16;
constexpr double FIRST_CENTRED_X = 300;
constexpr double FIRST_RIGHT_X = 450;
constexpr double SECOND_LEFT_X = 150;
constexpr double BUTTON_Y = 40;

// Gives 0 when there is no scene, when the object isn't in it or when it isn't an NPC.
int NpcIdOf(int64_t obj_id) {
  if (Scene::Instance == nullptr) return 0;
  const auto* npc = dynamic_cast<const Npc*>(Scene::Instance->GetObjectByObjId(obj_id));
  return npc != nullptr ? npc->GetNpcId() : 0;
}

}  // namespace

SpecialNpcDialogView::SpecialNpcDialogView(std::string_view view_name) : XuiBaseView(view_name) {
  config_tab = {{"npc_dialog_ui_cfg", "layout_special_dialog"}};
  is_any_click_close = true;
}

SpecialNpcDialogView::~SpecialNpcDialogView() = default;

void SpecialNpcDialogView::SetPageRecord(NpcDialogPageRecord record) {
  record_ = std::move(record);
  Flush();
}

// The two buttons show once a page gives them their labels: until then the dialog shows none.
void SpecialNpcDialogView::LoadCallBack(int, int) {
  ui.Button("btn_first").setVisible(first_shown_ && first_label_.has_value());
  ui.Button("btn_second").setVisible(second_shown_ && second_label_.has_value());
}

void SpecialNpcDialogView::ReleaseCallBack() {
  // Tick writes to a label of the layout, so the timer must not outlive it.
  countdown_timer_.Reset();
  confirm_.reset();
}

void SpecialNpcDialogView::OnFlush(const FlushParams& param_list, int) {
  for (const auto& [key, values] : param_list) {
    // A flush without a page value rebuilds from the record already held; with several, the last
    // one wins.
    if (const NpcDialogPageRecord* record = values.Find(NPC_DIALOG_PAGE)) record_ = *record;
  }
  BuildPage();
}

void SpecialNpcDialogView::BuildPage() {
  npc_id_ = NpcIdOf(record_.obj_id);
  // An NPC with no picture of its own leaves the title as it was. For NPC 98 the name looked up is
  // "npc_98".
  if (const std::string title = ResPath::GetCommon("npc_" + std::to_string(npc_id_));
      XUI::GetSpriteFrame(title)) {
    ui.Image("img_title").loadTexture(title);
  }
  countdown_.reset();
  const NpcDialogPage page = NpcDialogMarkup::ParseFunctionPage(record_.talk_str.value_or(""));
  description_ = page.description;
  RichTextUtil::ParseRichText(ui.Rich("rich_desc"), description_, DESC_FONT_SIZE, COLOR3B::COLOR_FFE199);
  button_marks_ = 0;
  // A page without any marks leaves labels, functions and visibility as the previous page set
  // them. Otherwise the second button starts hidden and needs a mark of its own to return.
  if (!page.marks.empty()) {
    second_shown_ = false;
    for (const NpcDialogMark& mark : page.marks) {
      if (mark.kind != NpcDialogMark::Kind::Button) continue;
      const bool first = button_marks_ == 0;
      std::optional<std::string>& label = first ? first_label_ : second_label_;
      bool& shown = first ? first_shown_ : second_shown_;
      // A mark without a label keeps the old text and visibility. The hidden flag is checked
      // afterwards, so it beats a label in the same mark.
      if (mark.label) {
        label = mark.label;
        shown = true;
      }
      if (mark.hidden) shown = false;
      (first ? first_func_ : second_func_) = mark.func_name.value_or("");
      ++button_marks_;
    }
  }
  XButton& first = ui.Button("btn_first");
  XButton& second = ui.Button("btn_second");
  first.setTitleText(first_label_.value_or(""));
  second.setTitleText(second_label_.value_or(""));
  first.setVisible(first_shown_);
  second.setVisible(second_shown_);
  // With two button marks the first stands at 450 and the second at 150; with fewer, the first is
  // centred at 300. The count includes marks that hide their button.
  first.setPositionX(button_marks_ >= 2 ? FIRST_RIGHT_X : FIRST_CENTRED_X);
  second.setPositionX(SECOND_LEFT_X);
  first.setPositionY(BUTTON_Y);
  ui.OnClick("btn_first", [this] { PressFirst(); });
  ui.OnClick("btn_second", [this] { PressSecond(); });

  countdown_ = page.countdown;
  ui.Text("lbl_countdown").setVisible(countdown_.has_value());
  if (countdown_) {
    // Kept as an end time, so a late tick causes no drift: 90 seconds starting at 1000 end at
    // 1090, and a tick at 1035 shows 55 left.
    countdown_end_ = Status.NowTime + countdown_->seconds;
    Tick();
    // A timer still running from the previous page is reused, since Tick reads the end time
    // afresh.
    if (!countdown_timer_.IsActive() && GlobalTimerQuest != nullptr) {
      countdown_timer_ = GlobalTimerQuest->AddRunQuest([this] { Tick(); }, 1);
    }
  }
}

void SpecialNpcDialogView::Tick() {
  if (!countdown_) {
    countdown_timer_.Reset();
    return;
  }
  const double left = std::max(0.0, countdown_end_ - Status.NowTime);
  countdown_text_ = countdown_->label + TimeUtil::FormatSecond2Str(left);
  // With 55 seconds left the line is red for NPC 98 and keeps its normal colour for any other.
  countdown_red_ = npc_id_ == REINCARNATION_NPC_ID && left < RED_BELOW_SECONDS;
  XText& line = ui.Text("lbl_countdown");
  line.setString(countdown_text_);
  line.setColor(countdown_red_ ? COLOR3B::COLOR_FF3934 : COLOR3B::COLOR_FFF7D8);
}

void SpecialNpcDialogView::PressFirst() {
  TaskPort::Get().SendNpcTalkReq(record_.obj_id, first_func_);
}

// Acts only for the reincarnation NPC and only with a function to send, and asks for confirmation
// first. The object id and function are read when the player agrees, not when the question opens.
void SpecialNpcDialogView::PressSecond() {
  if (second_func_.empty() || npc_id_ != REINCARNATION_NPC_ID) return;
  if (!confirm_) confirm_ = NewView<Alert>();
  confirm_->SetLableString(Language::Text("NpcDialog", "LunHuiNpcStr"));
  confirm_->SetOkFunc(
      [this](bool, const AnyValue&) { TaskPort::Get().SendNpcTalkReq(record_.obj_id, second_func_); });
  confirm_->Open();
}

}  // namespace ostrel
