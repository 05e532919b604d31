#pragma once

#include <optional>
#include <string>

#include "client/game/fuben/CommonLeftViewConfig.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/popups/CommonRank.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class FubenData;
struct SCFactionBattleList;

// The information panel at the left edge of the screen inside instances and activity areas. One row of the
// panel table fixes each view type's title, description, awards and buttons; the server's last record (kept
// by the dungeon data) fills them, and a button press walks, confirms or tells the server depending on the
// view type. The time row counts down on the device clock from the record's arrival.
class CommonLeftView : public XuiBaseView {
 public:
  CommonLeftView(const CommonLeftViewConfig& config, FubenData& data);
  ~CommonLeftView() override;

  // Opens afresh for a kind of panel (0: the kind of the last record): its title, time row, extra image and
  // tips button are set at once, and set again when a live record of another kind comes.
  void OpenView(int view_type = 0);
  void OnFlushData();
  // Stops the countdown, gives the main screen its tracker and icon row back, and closes.
  void CloseAndSetVisible();
  int GetViewType() const { return view_type_; }
  // Shows the camp battle's ranking in the panel's rank popup, made on first use.
  void OnOpenRankingList(const SCFactionBattleList& protocol);
  CommonRank* GetRankPopup() { return rank_ ? &*rank_ : nullptr; }

  // Button 1 or 2 of the shown view type.
  void OnClickBtn(int btn_index);
  void OnClickFold();
  void OnClickTips();
  bool HasCountDown() const { return countdown_.IsActive(); }
  Alert* GetAlert() { return alert_ ? &*alert_ : nullptr; }
  ListView* GetAwardList() { return award_list_ ? &*award_list_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams& params, int index) override;
  void ReleaseCallBack() override;

 private:
  void SetUp(const LeftViewRow& row);
  void FlushAwards(const LeftViewRow& row, const CommonLeftViewInfo& info);
  void FlushButtons(const LeftViewRow& row);
  void UpdateTime();
  void StopCountDown() { countdown_.Reset(); }
  // Runs the button's client action; false when the press ends there.
  bool RunClientAction(const LeftClickAction& action);
  void Confirm(std::string text, std::string cancel, std::string ok, std::function<void()> on_ok);
  void Send(int btn_index) const;

  const CommonLeftViewConfig& config_;
  FubenData& data_;
  int view_type_ = 0;
  bool is_set_up_ = false;
  bool is_fold_ = false;
  Subscription countdown_;
  std::optional<ListView> award_list_;
  std::optional<OwnedView<Alert>> alert_;
  std::optional<OwnedView<CommonRank>> rank_;
};

}  // namespace ostrel
