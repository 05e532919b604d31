/*
 * Holds the state of a dialog that changes page by page: what a page leaves unsaid about its
 * buttons stays from earlier pages, while the description and countdown are replaced each time.
 */
#pragma once

// The function NPC's dialog: the NPC's title picture, the description of a function page (which may end in a
// countdown) and at most two buttons. SpecialSpecialDialogView is the same window under its own name.

#include <cstdint>
#include <optional>
#include <string>

#include "client/game/task/NpcDialogMarkup.h"
#include "client/game/task/TaskFlushFields.h"
#include "client/gameui/XuiBaseView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class Alert;

class SpecialNpcDialogView : public XuiBaseView {
 public:
  // The NPC whose countdown can turn red and whose second button sends its function, after a
  // confirmation.
  static constexpr int REINCARNATION_NPC_ID = 98;
  static constexpr double RED_BELOW_SECONDS = 60;

  explicit SpecialNpcDialogView(std::string_view view_name = "SpecialNpcDialog");
  ~SpecialNpcDialogView() override;

  void SetPageRecord(NpcDialogPageRecord record);

  int GetNpcId() const { return npc_id_; }
  const std::string& GetDescription() const { return description_; }
  const std::optional<std::string>& GetFirstLabel() const { return first_label_; }
  const std::optional<std::string>& GetSecondLabel() const { return second_label_; }
  bool IsFirstShown() const { return first_shown_; }
  bool IsSecondShown() const { return second_shown_; }
  int GetButtonMarks() const { return button_marks_; }
  const std::string& GetCountdownText() const { return countdown_text_; }
  bool IsCountdownRed() const { return countdown_red_; }
  Alert* GetConfirm() const { return confirm_.get(); }

  void PressFirst();
  void PressSecond();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void BuildPage();
  void Tick();

  NpcDialogPageRecord record_;
  int npc_id_ = 0;
  std::string description_;
  // Null until a page's mark gives a label; later marks without one leave it alone.
  std::optional<std::string> first_label_;
  std::optional<std::string> second_label_;
  std::string first_func_;
  std::string second_func_;
  // Visibility is kept apart from the label, so a page can hide a button without losing its text.
  bool first_shown_ = false;
  bool second_shown_ = false;
  // Button marks on the current page, hidden ones included; it decides where the first button
  // stands.
  int button_marks_ = 0;
  std::optional<NpcDialogCountdown> countdown_;
  // On the clock of Status.NowTime, in seconds; meaningful only while countdown_ is set.
  double countdown_end_ = 0;
  std::string countdown_text_;
  bool countdown_red_ = false;
  Subscription countdown_timer_;
  std::unique_ptr<Alert> confirm_;  // Made on first use.
};

class SpecialSpecialDialogView : public SpecialNpcDialogView {
 public:
  SpecialSpecialDialogView() : SpecialNpcDialogView("SpecialSpecialDialog") {}
};

}  // namespace ostrel
