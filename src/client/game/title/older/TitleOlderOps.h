#pragma once

// The older title operations (system 139): the older title request, the head-title flags that the main role's
// attributes carry, and the new-title and title-tip popups. Bound to the live TitleCtrl, whose
// own handlers and senders stay in force; the live construction never makes this object, so only tests do.
//
//   Handlers   139/171 the older titles' flags and counters
//   Senders    139/178 ask for them (INFO), wear two titles (SELECT)

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/game/common/BaseController.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class TitleCtrl;
class TitleNewView;
class TitleTipsView;
struct HeadTitleRow;
struct RoleAttrChange;

class TitleOlderOps : public BaseController {
 public:
  static constexpr int FLAG_COUNT = 32;
  static constexpr double LOGIN_QUIET = 3;  // Seconds after the main role's record without popups.

  // `has_look` tells whether a title has a client look (an entry of the client's title table).
  TitleOlderOps(TitleCtrl& live, std::function<bool(int)> has_look);
  ~TitleOlderOps() override;

  static void SendTitleReq(TITLE_REQ kind, int title1 = 0, int title2 = 0);
  static void SendTitleInfoReq() { SendTitleReq(TITLE_REQ::INFO); }
  static void SendTitleSelectReq(int title1, int title2) { SendTitleReq(TITLE_REQ::SELECT, title1, title2); }

  // Entry k (from 1) holds bit 32 - k, so it stands for title 33 - k.
  static std::vector<int> TitleFlags(uint32_t value);
  // The worn pair after wearing `title`: into slot 1 when it is empty, else in place of slot 2.
  static std::pair<int, int> WearSlots(uint32_t worn_value, int title);
  // The condition text of a head-title row: each "$value$" takes the next parameter above 0 (or vanishes),
  // and a parameter beyond the last placeholder follows at the end.
  static std::string ConditionText(std::string_view desc, const std::vector<double>& params);
  // The height of the title tip for its attribute and condition texts' heights.
  static double TipHeight(double attr_height, double condition_height) {
    return 280 + attr_height + condition_height;
  }

  void OnRecvMainRoleInfo(double now);
  // Keeps the message and refreshes the role window's two title pages.
  void OnTitle(const SCTitle& protocol);
  // The new head-title flags: the titles newly gained, with a look, highest id first, once the main role's
  // record is at least LOGIN_QUIET seconds old; those a new-title popup opens for.
  std::vector<int> OnHeadTitleChange(uint32_t value, double now);
  // Wears the title of a new-title popup beside what is worn.
  static void Enter(uint32_t worn_value, int title);

  // The main role's attribute observer: a head-title change opens a new-title popup per title gained (see
  // OnHeadTitleChange), a change of the current head title refreshes the title pages; other keys do nothing.
  void RoleDataChangeCallback(const RoleAttrChange& change);
  void OpenTitleTips(HeadTitleRow row);
  // Every new-title popup made so far, in order; they are kept until this object goes.
  const std::vector<std::unique_ptr<TitleNewView>>& NewTitlePopups() const { return new_title_t_; }
  TitleTipsView& Tips() { return *title_tips_; }

  TitleCtrl& Live() { return live_; }
  const SCTitle& GetTitle() const { return title_; }
  const std::vector<int>& GetTilteActList() const { return act_list_; }

 private:
  TitleCtrl& live_;
  std::function<bool(int)> has_look_;
  SCTitle title_;
  std::vector<int> act_list_;
  std::optional<double> main_role_time_;
  std::unique_ptr<TitleTipsView> title_tips_;
  std::vector<std::unique_ptr<TitleNewView>> new_title_t_;
  Subscription observing_;
};

}  // namespace ostrel
