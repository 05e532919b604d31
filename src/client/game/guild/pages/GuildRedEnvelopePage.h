#pragma once

// The guild window's red-envelope page: the running envelope (sender, shares left, time left) and its grab
// area, the amount and shares of an envelope to send with a keypad each, and the guild's envelope log.

#include <cstdint>
#include <memory>
#include <optional>

#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/ListView.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class Alert;
class GuildView;
class NumKeypad;
class XRichText;

// One log row: who sent or grabbed how much; a row without a record is blank.
class EnvelopeRecordListItem : public RenderOf<RedEnvelopeLogEntry> {
 public:
  static constexpr double FONT_SIZE = 18;
  EnvelopeRecordListItem(double width, double height) : width_(width), height_(height) {}
  XRichText* GetText() const { return text_.get(); }

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  double width_;
  double height_;
  std::shared_ptr<XRichText> text_;
};

class GuildRedEnvelopePage {
 public:
  explicit GuildRedEnvelopePage(GuildView& view);
  ~GuildRedEnvelopePage();
  static std::shared_ptr<GuildRedEnvelopePage> Add(GuildView& view);

  void InitRobRedEnvelopeView();
  void OnFlushRobRedEnvelopeView();
  void DeleteRobRedEnvelopeView();

  void OnClickSendRedEnvelope();
  void OnClickRobRedEnvelope();
  void OnClickRedEnvelopeTips();
  void OpenKeypadByGoldNum();
  void OpenKeypadByNum();
  void OnGoldNumCallBack(int64_t number);
  void OnEnvelopeNumCallBack(int64_t number);
  void FlushSentEnvelopeInfo();
  void CreateEnvelopeRecordList();
  void FlushEnvelopeRecordList();
  void UpdateRedEnvelopeTime();
  void OnRedEnvelopeTime();
  void CreateRedEnvelopeTimer();
  void DeleteRedEnvelopeTimer();

  // hh:mm:ss of two digits each, hours not wrapped; 0 for a negative time.
  static std::string FormatLeftTime(int64_t seconds);

  uint32_t GetSendGold() const { return send_total_gold_num_; }
  uint16_t GetSendNum() const { return send_num_; }
  bool IsTimerRunning() const { return red_envelope_timer_.IsActive(); }
  NumKeypad* GetGoldKeypad() const { return gold_num_keypad_.get(); }
  NumKeypad* GetNumKeypad() const { return envelope_num_keypad_.get(); }
  Alert* GetSendAlert() const { return send_alert_.get(); }  // Null before the first tap on send.
  ListOf<EnvelopeRecordListItem>* GetRecordList() { return record_list_ ? &*record_list_ : nullptr; }

 private:
  // The (least, greatest) pair of a guildRed limit; 0 for what is missing.
  static std::pair<int64_t, int64_t> Limit(std::string_view field);

  GuildView& view_;
  uint32_t send_total_gold_num_ = 0;
  uint16_t send_num_ = 0;
  std::optional<ListOf<EnvelopeRecordListItem>> record_list_;
  std::unique_ptr<NumKeypad> gold_num_keypad_;
  std::unique_ptr<NumKeypad> envelope_num_keypad_;
  std::unique_ptr<Alert> send_alert_;
  Subscription red_envelope_timer_;
};

}  // namespace ostrel
