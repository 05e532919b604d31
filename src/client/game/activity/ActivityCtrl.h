#pragma once

// The daily activities: the DailyActivity reminder and the main screen's activity icon (idle, counting down
// the last five minutes, open), and the messages of the activity the player is in.
//
//   Handlers   145/20 taking part (ignored), 145/21 an activity's figures, 145/22 the activity is left,
//              145/26 the escort given up, 145/27 where the escort cart is
//   Senders    145/20 leave an activity, 145/19 give up the escort, 145/22 go on with the escort

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/activity/ActivityData.h"
#include "client/game/common/BaseController.h"
#include "engine/Color.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class Alert;
class ActivityView;
class ActivityOpenRemindView;
struct SCParticipateActivity;
struct SCRefreActivityData;
struct SCExitActivity;
struct SCQuitEscortResultPost;
struct SCMoveToEsCarNear;

class ActivityCtrl : public BaseController, public Singleton<ActivityCtrl> {
 public:
  static constexpr std::string_view ICON = "43";
  static constexpr double REMIND_PERIOD = 10;
  static constexpr double ESCORT_MOVE_DELAY = 0.3;
  static constexpr int ESCORT_NPC = 82;
  // The seclusion's gains fly from beneath the screen's centre to its bottom as this interface effect, above
  // the windows of the interface root (their tag).
  static constexpr int GAIN_EFFECT = 918;
  static constexpr int GAIN_EFFECT_ZORDER = 300;

  // What the activity icon shows: its picture number and the text under it (green unless a colour is set).
  struct IconShow {
    std::string image{ICON};
    std::string text;
    std::optional<Color3B> color;

    bool operator==(const IconShow&) const = default;
  };

  explicit ActivityCtrl(StdActivityCfg cfg = StdActivityCfg::Load());
  ~ActivityCtrl() override;

  ActivityData& Data() { return *data_; }
  ActivityView& View() { return *view_; }
  ActivityOpenRemindView& RemindView() { return *remind_view_; }

  // 1 while an activity of the first tab runs now, else 0; updates the icon on the way.
  int GetActivityRemindNum(std::string_view remind_name = {});
  const IconShow& GetIconShow() const { return icon_; }
  bool IsCountingDown() const { return countdown_.IsActive(); }
  // The icon's picture number of an activity; "43" for none and for activities without a picture.
  static std::string_view IconImageOf(std::optional<int> activity_id);

  static void ExitActivity(int activity_id);
  static void SentQuitEscortReq();
  static void SentContinueEscortReq();
  static void ClearEscortGuide();

  void OnParticipateActivity(const SCParticipateActivity& message);
  void OnRefreActivityData(const SCRefreActivityData& message);
  void OnExitActivity(const SCExitActivity& message);
  void OnQuitEscortResultPost(const SCQuitEscortResultPost& message);
  void OnMoveToEsCarNear(const SCMoveToEsCarNear& message);
  bool IsEscortMovePending() const { return escort_move_.IsActive(); }
  // The one confirm dialog of the leave and give-up prompts, made on first use.
  void AskConfirm(std::string text, std::function<void()> ok);
  Alert* GetConfirm() const { return confirm_.get(); }

 private:
  void CheckActivityChange(const std::vector<ActivityRow>& rows, const ActivityClock& clock);
  void ChangeActivityIcon(std::optional<int> activity_id);
  void ChangeActivityIconOpenTxt();
  void ShowCountDown();
  void ShowIconCountDown();
  void ApplyIcon() const;
  void CoutinueEsCar(const SCMoveToEsCarNear& message);
  void PlayGainEffects(int count);

  std::unique_ptr<ActivityData> data_;
  std::unique_ptr<ActivityView> view_;
  std::unique_ptr<ActivityOpenRemindView> remind_view_;
  std::unique_ptr<Alert> confirm_;
  IconShow icon_;
  Subscription countdown_;
  Subscription escort_move_;
  std::vector<Subscription> subscriptions_;
  std::mt19937 fly_random_{std::random_device{}()};  // The gains' curves and flight times.
};

}  // namespace ostrel
