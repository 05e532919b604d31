/*
 * Runs the red-envelope tab: sending an envelope, grabbing from the current one and showing the
 * log. Init sets the amounts to their configured minimums and builds the list and keypads; the
 * keypads write back through their callbacks, and the send button asks for confirmation before
 * GuildCtrl sends. A flush copies the current envelope from GuildData to the labels and makes sure
 * a one-second timer is running. When the time is up, the timer stops itself and requests fresh
 * data, and the next flush starts it again.
 */
#include "client/game/guild/pages/GuildRedEnvelopePage.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildData.h"
#include "client/game/guild/GuildView.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/popups/NumKeypad.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/RolePort.h"
#include "client/systool/TimerQuest.h"
#include "engine/widgets/XRichText.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr double ROW_GAP = 1;
constexpr double TICK_SECONDS = 1;
constexpr int LIST_ZORDER = 10;

}  // namespace

void EnvelopeRecordListItem::CreateChild() {
  BaseRender::CreateChild();
  text_ = XUI::CreateRichText(0, 0, width_, height_);
  // The row keeps its own shared pointer to the text besides adding it to the view, so OnFlush can
  // reach it directly.
  if (text_ && GetView()) GetView()->addChild(text_);
}

void EnvelopeRecordListItem::OnFlush() {
  if (!text_) return;
  const RedEnvelopeLogEntry* entry = Data();
  if (entry == nullptr) return RichTextUtil::ParseRichText(*text_, "", FONT_SIZE);
  // The name comes from another player: escaped, it cannot bring marks of its own.
  RichTextUtil::ParseRichText(*text_,
                              Language::Format("Guild", entry->log_type == 0 ? "RedLog1" : "RedLog2",
                                               RichTextUtil::Escape(entry->name), entry->money),
                              FONT_SIZE);
}

GuildRedEnvelopePage::GuildRedEnvelopePage(GuildView& view) : view_(view) {}

// Defined in this file because the unique_ptr members need the complete Alert and NumKeypad types,
// which the header only declares.
GuildRedEnvelopePage::~GuildRedEnvelopePage() = default;

// The three hooks each capture the shared pointer, so the page lives at least as long as the view
// keeps them, even if the caller drops the returned one. The page holds a reference to the view,
// which must outlive it.
std::shared_ptr<GuildRedEnvelopePage> GuildRedEnvelopePage::Add(GuildView& view) {
  auto page = std::make_shared<GuildRedEnvelopePage>(view);
  view.AddPageHooks(TabIndex::guild_rob_red_envelope,
                    {.init = {[page] { page->InitRobRedEnvelopeView(); }},
                     .flush = {[page](const FlushParams&) { page->OnFlushRobRedEnvelopeView(); }},
                     .release = [page] { page->DeleteRobRedEnvelopeView(); }});
  return page;
}

// Negative configured values are raised to 0 as well, so callers can cast the result to an
// unsigned type once they have capped its upper end.
std::pair<int64_t, int64_t> GuildRedEnvelopePage::Limit(std::string_view field) {
  const Json pair = GuildData::GetGuildCfg()["guildRed"][field];
  return {std::max<int64_t>(0, pair.At(0).AsInt64()), std::max<int64_t>(0, pair.At(1).AsInt64())};
}

void GuildRedEnvelopePage::InitRobRedEnvelopeView() {
  if (view_.ui.Find<XLayout>("layout_guild_red_envelope") == nullptr) return;
  // The limits are 64-bit, while the amount is sent as 32 bits and the share count as 16. Capping
  // before the cast avoids wrapping: a count of 70000 becomes 65535, not 4464.
  send_total_gold_num_ = static_cast<uint32_t>(std::min<int64_t>(Limit("gold_limite").first, UINT32_MAX));
  send_num_ = static_cast<uint16_t>(std::min<int64_t>(Limit("count_limite").first, UINT16_MAX));
  // The grab area stays hidden until a flush finds an envelope with shares left.
  view_.ui.Layout("layout_rob_red_envelope").setVisible(false);
  CreateEnvelopeRecordList();
  // Init may run again while the keypads exist; they are kept, and only a release drops them.
  if (!gold_num_keypad_) {
    gold_num_keypad_ = NewView<NumKeypad>();
    gold_num_keypad_->SetOkCallBack([this](int64_t number) { OnGoldNumCallBack(number); });
  }
  if (!envelope_num_keypad_) {
    envelope_num_keypad_ = NewView<NumKeypad>();
    envelope_num_keypad_->SetOkCallBack([this](int64_t number) { OnEnvelopeNumCallBack(number); });
  }
  view_.ui.OnClick(
      "btn_send_envelope", [this] { OnClickSendRedEnvelope(); }, true);
  view_.ui.OnClick("layout_send_gold", [this] { OpenKeypadByGoldNum(); });
  view_.ui.OnClick("layout_send_num", [this] { OpenKeypadByNum(); });
  view_.ui.OnClick(
      "btn_envelope_tips", [this] { OnClickRedEnvelopeTips(); }, true);
  view_.ui.OnClick("layout_rob_red_envelope", [this] { OnClickRobRedEnvelope(); });
  FlushSentEnvelopeInfo();
}

void GuildRedEnvelopePage::CreateEnvelopeRecordList() {
  if (record_list_) return;
  record_list_.emplace();
  const UiConfig place = view_.ui.Ph("ph_envelope_record");
  const auto list = record_list_->CreateView(place, {.ui_config = view_.ui.Ph("ph_envelope_item")});
  // Dropping the half-built list lets a later call try again, and until then
  // FlushEnvelopeRecordList skips it.
  if (!list) return record_list_.reset();
  list->setItemsInterval(ROW_GAP);
  list->setMargin(ROW_GAP);
  record_list_->SetAutoSupply(true);
  view_.ui.Layout("layout_guild_red_envelope").addChild(list, LIST_ZORDER);
}

void GuildRedEnvelopePage::OnFlushRobRedEnvelopeView() {
  if (view_.ui.Find<XLayout>("layout_guild_red_envelope") == nullptr || GuildData::Instance == nullptr)
    return;
  // Bound by reference to the data in GuildData, so the labels show whatever envelope is current
  // there at the time of the flush.
  const GuildRedEnvelope& info = GuildData::Instance->GetRedEnvelopeInfo();
  view_.ui.Text("label_envelope_sender").setString(info.sender_name);
  view_.ui.Text("label_envelope_left").setString(std::to_string(info.left_num));
  view_.ui.Layout("layout_rob_red_envelope").setVisible(info.left_num > 0);
  // Shows the player's chosen amounts, which are kept on this page and are not part of the
  // envelope received.
  FlushSentEnvelopeInfo();
  UpdateRedEnvelopeTime();
  FlushEnvelopeRecordList();
}

void GuildRedEnvelopePage::FlushSentEnvelopeInfo() {
  view_.ui.Text("label_send_gold").setString(std::to_string(send_total_gold_num_));
  view_.ui.Text("label_send_num").setString(std::to_string(send_num_));
}

void GuildRedEnvelopePage::FlushEnvelopeRecordList() {
  if (record_list_ && GuildData::Instance != nullptr)
    record_list_->SetDataList(GuildData::Instance->GetEnvelopeRecordList());
}

void GuildRedEnvelopePage::UpdateRedEnvelopeTime() {
  CreateRedEnvelopeTimer();
}

void GuildRedEnvelopePage::CreateRedEnvelopeTimer() {
  // Each flush comes through here, so a running timer is kept; otherwise every flush would add
  // another tick per second or restart the second.
  if (red_envelope_timer_.IsActive() || GlobalTimerQuest == nullptr) return;
  red_envelope_timer_ = GlobalTimerQuest->AddRunQuest([this] { OnRedEnvelopeTime(); }, TICK_SECONDS);
}

void GuildRedEnvelopePage::DeleteRedEnvelopeTimer() {
  red_envelope_timer_.Reset();
}

std::string GuildRedEnvelopePage::FormatLeftTime(int64_t seconds) {
  // For example, 3725 seconds gives 01:02:05, and 360000 gives 100:00:00, since the hours may grow
  // past two digits.
  seconds = std::max<int64_t>(seconds, 0);
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// The time left is worked out anew from the server clock on each tick and not counted down, so a
// late or skipped tick cannot make it drift.
void GuildRedEnvelopePage::OnRedEnvelopeTime() {
  const double now = TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerMiniTime() : 0;
  const uint32_t over =
      GuildData::Instance != nullptr ? GuildData::Instance->GetRedEnvelopeInfo().over_time : 0;
  // With an end time of 1000 and a clock of 990.7, the clock is floored to 990 and 10 seconds are
  // left. Both values are made signed first, so an end time already past gives a negative result
  // and not a huge one.
  auto left = static_cast<int64_t>(over) - static_cast<int64_t>(std::floor(now));  // Whole seconds.
  if (left <= 0) {
    left = 0;
    // Stopped before the request, so that the flush following new data finds no active timer and
    // can start one.
    DeleteRedEnvelopeTimer();
    // Asked again only while this tab is shown; showing it asks anyway.
    if (view_.IsOpen() && view_.GetShowIndex() == TabIndex::guild_rob_red_envelope)
      GuildCtrl::GetGuildRedEnvelopeInfo();
  }
  view_.ui.Text("label_envelope_time").setString(FormatLeftTime(left));
}

void GuildRedEnvelopePage::OpenKeypadByGoldNum() {
  if (!gold_num_keypad_) return;
  const auto gold = static_cast<int64_t>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD));
  gold_num_keypad_->Open();
  // The smaller of the player's gold and the configured maximum applies: with 500 gold and a
  // maximum of 1000, the keypad stops at 500.
  gold_num_keypad_->SetMaxValue(std::min(gold, Limit("gold_limite").second));
  gold_num_keypad_->SetNum(send_total_gold_num_);
}

void GuildRedEnvelopePage::OpenKeypadByNum() {
  if (!envelope_num_keypad_) return;
  envelope_num_keypad_->Open();
  envelope_num_keypad_->SetMaxValue(Limit("count_limite").second);
  envelope_num_keypad_->SetNum(send_num_);
}

// Raises the number to the configured minimum: if that is 100, typing 40 stores 100 and typing 250
// stores 250. The upper limit is set on the keypad when it opens; here the value is only capped to
// what 32 bits hold. The labels are refreshed afterwards, so a raised number is visible at once.
void GuildRedEnvelopePage::OnGoldNumCallBack(int64_t number) {
  const int64_t least = Limit("gold_limite").first;
  send_total_gold_num_ =
      static_cast<uint32_t>(std::min<int64_t>(number > least ? number : least, UINT32_MAX));
  FlushSentEnvelopeInfo();
}

void GuildRedEnvelopePage::OnEnvelopeNumCallBack(int64_t number) {
  const int64_t least = Limit("count_limite").first;
  // Same rule as for the gold, with the cap at 16 bits.
  send_num_ = static_cast<uint16_t>(std::min<int64_t>(number > least ? number : least, UINT16_MAX));
  FlushSentEnvelopeInfo();
}

// The envelope takes its amount from the player: the amount and the shares are confirmed first, and what the
// confirm names is what goes out.
void GuildRedEnvelopePage::OnClickSendRedEnvelope() {
  // Created on the first tap and reused until the tab is released; text and OK handler are set
  // again on each tap, so neither keeps an earlier amount.
  if (!send_alert_) send_alert_ = NewView<Alert>();
  const uint32_t gold = send_total_gold_num_;
  const uint16_t count = send_num_;
  send_alert_->SetLableString(Language::Format("Guild", "SendEnvelopeAlert", gold, count));
  send_alert_->SetOkFunc([gold, count](bool, const AnyValue&) { GuildCtrl::SentRedEnvelope(gold, count); });
  send_alert_->Open();
}

void GuildRedEnvelopePage::OnClickRobRedEnvelope() {
  // Sends the id of the envelope held in GuildData at the moment of the tap.
  if (GuildData::Instance != nullptr) GuildCtrl::RobRedEnvelope(GuildData::Instance->GetRedEnvelopeInfo().id);
}

void GuildRedEnvelopePage::OnClickRedEnvelopeTips() {
  if (DescTip::Instance != nullptr)
    DescTip::Instance->SetContent(Language::Text("Guild", "EnvelopeTipsContent"),
                                  Language::Text("Guild", "EnvelopeTipsTitle"));
}

// The keypad callbacks and the timer capture this page, so they are dropped along with the list.
// The chosen amounts stay until the next init sets them back to the minimums.
void GuildRedEnvelopePage::DeleteRobRedEnvelopeView() {
  record_list_.reset();
  gold_num_keypad_.reset();
  envelope_num_keypad_.reset();
  send_alert_.reset();
  DeleteRedEnvelopeTimer();
}

}  // namespace ostrel
