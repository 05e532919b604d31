/*
 * Shows a proposal, or the news that one succeeded, and sends the player's answer. OnFlush picks
 * the form from is_succ_ and reads the names from the proposal stored in MarryData, so both must
 * be set before the flush. The question form starts a countdown whose end refuses. Buttons, back
 * key and timeout all meet in Answer, which sends the result and closes the window.
 */
#include "client/game/marry/MarryProposeView.h"

#include "client/config/Language.h"
#include "client/game/common/ViewName.h"
#include "client/game/marry/MarryCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/Markup.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {
namespace {

constexpr double TEXT_FONT_SIZE = 18;
constexpr double BUTTONS_CENTRE = 210;
constexpr double BUTTONS_APART = 90;

void ParseCentred(XRichText& rich, std::string_view text) {
  RichTextUtil::ParseRichText(rich, text, TEXT_FONT_SIZE);
  rich.setHorizontalAlignment(RichHAlignment::HA_CENTER);
}

}  // namespace

MarryProposeView::MarryProposeView() : XuiBaseView(ViewName::MarryProposeView) {
  texture_path_list = {"res/xui/MarryView.png"};
  config_tab = {{"marry_propose_ui_cfg", "layout_propose"}};
  is_modal = true;
  way_out_buttons = {"btn_refuse", "btn_accept"};
}

void MarryProposeView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1) return;
  ui.OnClick("btn_accept", [this] { Answer(1); });
  ui.OnClick("btn_refuse", [this] { Answer(0); });
}

void MarryProposeView::OnFlush(const FlushParams&, int) {
  if (MarryData::Instance == nullptr) return;
  const SCToMarryState& proposal = MarryData::Instance->getProposeINfo();
  // The name is escaped because it goes into rich text, where markup inside it would otherwise be
  // parsed.
  const std::string name = RichTextUtil::Escape(proposal.name);
  XButton& accept = ui.Button("btn_accept");
  XButton& refuse = ui.Button("btn_refuse");
  // Every value but 1 means the question form, the initial -1 included.
  const bool is_question = is_succ_ != 1;
  ui.Rich("rich_grade").setVisible(is_question);
  refuse.setVisible(is_question);
  ui.Text("lbl_count_down").setVisible(is_question);
  if (!is_question) {
    ParseCentred(ui.Rich("rich_names"), Language::Format("Marry", "ProposeSucc", name));
    accept.setTitleText(Language::Text("Marry", "BtnStr", 2));
    accept.setPositionX(BUTTONS_CENTRE);
    // A countdown left from an earlier question must not refuse while the success form is showing.
    count_down_.Reset();
    return;
  }
  ParseCentred(ui.Rich("rich_names"), Language::Format("Marry", "Propose", name, proposal.level));
  const MarryGrade* grade = MarryData::Instance->GetOneMarryConfig(proposal.wedding_index);
  ParseCentred(
      ui.Rich("rich_grade"),
      Language::Format("Marry", "ProposeType", RichTextUtil::Escape(grade != nullptr ? grade->name : "")));
  accept.setTitleText(Language::Text("Marry", "BtnStr", 1));
  // The two buttons stand evenly about the centre, at 210 - 90 = 120 and 210 + 90 = 300.
  accept.setPositionX(BUTTONS_CENTRE - BUTTONS_APART);
  refuse.setPositionX(BUTTONS_CENTRE + BUTTONS_APART);
  StartCountDown();
}

void MarryProposeView::StartCountDown() {
  count_down_.Reset();
  counter_ = ANSWER_SECONDS;
  // The first Tick runs at once, so the label starts at 59, not 60. It reaches 0 after 59 timer
  // ticks, and the 60th takes the counter to -1 and refuses.
  Tick();
  // The counter is below 0 here if that first Tick has already answered; no timer may start then.
  if (counter_ >= 0 && GlobalTimerQuest != nullptr)
    count_down_ = GlobalTimerQuest->AddRunQuest([this] { Tick(); }, 1);
}

void MarryProposeView::Tick() {
  --counter_;
  if (counter_ >= 0) {
    ui.Text("lbl_count_down").setString(Language::Format("Marry", "SorryText", counter_));
    return;
  }
  count_down_.Reset();
  Answer(0);
}

// The back key refuses the question; the success form has only its button, which the key presses.
void MarryProposeView::OnCloseHandler() {
  Answer(ui.Has("btn_refuse") && ui.Button("btn_refuse").isVisible() ? 0 : 1);
}

void MarryProposeView::Answer(uint8_t result) {
  const uint32_t obj_id = MarryData::Instance != nullptr ? MarryData::Instance->getProposeINfo().obj_id : 0;
  MarryCtrl::ReqMarryMsg(1, obj_id, result);
  Close();
}

void MarryProposeView::CloseCallBack() {
  // The timer's callback holds this window, so without the reset it would go on counting and
  // refuse after an answer was given.
  count_down_.Reset();
}

}  // namespace ostrel
