#pragma once

// The tutorial: guides from the guide table that highlight one node at a time, started by a level, by quest
// changes, by the server or by id; progress saved on the server so an interrupted guide starts again at the
// next login. It is also the home of the unlock rules, the welcome window and the beginner auto-quest loop.
//
//   Handlers   26/79 the saved progress, 139/59 a guide the server starts
//   Senders    26/61 ask for the progress (op 0) or save one value of it (op 1)

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "client/config/Exports.h"
#include "client/game/common/BaseController.h"
#include "client/game/guide/AutoTaskLoop.h"
#include "client/game/guide/GuideData.h"
#include "client/game/guide/KeyEquipFeed.h"
#include "client/game/guide/KeyEquipOffer.h"
#include "client/ports/CombatPort.h"
#include "client/ports/GuidePort.h"
#include "client/systool/Runner.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class FunOpen;
class GuideView;
class KeyEquipView;
class KeyItemUseView;
class Node;
class Story;
class WelcomeView;
struct RoleAttrChange;
struct SCGuideInfoMsg;
struct SCGuideOpenByServer;

class GuideCtrl : public BaseController, public Singleton<GuideCtrl>, public RunObject, public GuidePort {
 public:
  static constexpr int TaskGuideLevel = AutoTaskLoop::TaskGuideLevel;
  static constexpr int AutoTaskLevel = AutoTaskLoop::AutoTaskLevel;
  static constexpr double AutoTimeInterval = AutoTaskLoop::AutoTimeInterval;
  static constexpr int RUN_LEVEL = 4;
  static constexpr int SAVE_GUIDE = 0, SAVE_PREVIEW = 1;  // The flags of a save.
  // A guide whose step has nothing to highlight for this long (its node missing, hidden or locked) is given
  // up for this run of the program, so that the automation it stopped comes back; the server keeps the guide,
  // which starts again at the next login.
  static constexpr double STEP_GIVE_UP_SECONDS = 10;

  struct Options {
    std::optional<GuideData::Table> guides;               // The guide table; read from the data without.
    std::optional<std::vector<FunOpenRow>> funopen_rows;  // The unlock table; read from the data without.
    std::optional<AutoTaskLoop::World> world;  // The auto-quest loop's world; the real one without.
  };

  explicit GuideCtrl(Options options = {});
  ~GuideCtrl() override;

  // GuidePort.
  void StartGuide(int guide_id) override;
  void SetGuideOpen(bool is_open) override { m_bIsOpen = is_open; }
  void SetGmAuto() override { auto_task_.SetAnyLevel(); }
  bool IsAutoTaskLevel(int level) const override { return auto_task_.RunsAtLevel(level); }
  void DelayLastTaskTime(double seconds) override;
  void OnPlayerOrder() override { auto_task_.SetHeldByPlayer(true); }
  void GiveBackAutoTask() override;
  bool IsFuncGuideing() const override;

  // The tap on the highlight, also made by a step's automatic tap.
  void OnClick();
  void StopAllGuajiOperate();
  void ResumeAllGuajiOperate();
  static void CSSaveGuideInfo(int flag, int value);
  // Stops the last guide voice and plays this one, which becomes the last.
  static void PlayGuideVoice(int effect, double interval);
  // Called with the preview id of the saved progress at login.
  void SetPreviewListener(std::function<void(int preview_id)> listener) {
    preview_listener_ = std::move(listener);
  }

  // Counts the welcome as shown in this run, closing it when it is open.
  void MarkWelcomeShown();

  void Update(double now_time, double elapse_time) override;

  // State.
  bool IsGuideing() const { return is_guideing_; }
  int GetGuideId() const { return guide_id_; }
  int GetGuideIndex() const { return guide_index_; }
  bool IsInGuideView() const { return is_in_guide_view_; }
  bool IsOpen() const { return m_bIsOpen; }
  FunOpen& GetFunOpen() { return *fun_open_; }
  GuideView& View() { return *guide_view_; }
  WelcomeView& Welcome() { return *welcome_view_; }
  AutoTaskLoop& AutoTask() { return auto_task_; }
  KeyEquipFeed& KeyEquip() { return key_equip_; }

  KeyEquipView& KeyEquipPopup() { return *key_equip_view_; }
  KeyItemUseView& KeyItemUsePopup() { return *key_item_use_view_; }

  // Off, no popup offers anything: waiting items are checked and dropped unseen. On at construction; the
  // test entries of other features switch it off so that no popup covers their windows.
  void SetKeyEquipOffers(bool on) { key_equip_offers_ = on; }

  // Looks a queued or parked series up in the bag and offers it; true when a popup opened.
  bool CheckKeyEquipViewOpen(Identity series);
  // The offer for a bag item, or none: better equipment (against the worn piece, or an empty configuration
  // for a free slot), a wing stone, a key item of the common list, or one of the role's profession list
  // (except the recovery potion while a blood-returning buff is on).
  std::optional<KeyEquipOffer> CanShowKeyEquipView(const ItemRecord& item) const;
  void OpenKeyEquipView(KeyEquipOffer offer);
  // A popup has finished closing.
  void KeyEquipViewCloseCallBack() { key_equip_.KeyEquipViewCloseCallBack(); }

 private:
  void RecvMainRoleInfo();
  void OnGuideInfo(const SCGuideInfoMsg& msg);
  void OnGuideOpenByServer(const SCGuideOpenByServer& msg);
  void OnRoleChange(const RoleAttrChange& change);
  void OnTaskChange(std::string_view reason, int task_id);
  void StartTriggered(FuncGuideTriggerType type, int param);
  bool ServeWelcome();
  void ServeStep();
  // Ends the running guide once its step has shown nothing for STEP_GIVE_UP_SECONDS.
  void GiveUpUnshownStep(double now_time);
  // Whether the step's target may be pointed at: its function is open and no window the player opened lies
  // over the window that holds it.
  bool IsServable(const GuideStep& step) const;
  void PlaceHighlight(Node& node, const GuideStep& step);
  void NextStep();
  void EndGuide();
  void ClickNode();
  int Level() const;
  const GuideStep* CurrentStep() const;

  // The cutscene engine: made first and deleted last.
  std::unique_ptr<Story> story_;
  bool m_bIsOpen = true;
  bool is_guideing_ = false;
  int guide_id_ = 0;
  std::vector<GuideStep> step_list_;
  int guide_index_ = 0;
  int show_index_ = 0;
  int next_guide_id_ = 0;
  GuideMolelType guide_model_ = GuideMolelType::Sequence;
  bool is_in_guide_view_ = false;
  std::optional<double> unshown_since_;  // Frame time from which the running step has shown nothing.
  bool is_next_ = true;
  std::weak_ptr<Node> click_node_;
  Subscription auto_click_timer_;
  std::optional<GuajiType> old_type_;
  bool is_welcome_guided_ = false;
  bool key_equip_offers_ = true;

  std::unique_ptr<GuideData> guide_data_;
  std::unique_ptr<GuideView> guide_view_;
  std::unique_ptr<FunOpen> fun_open_;
  std::unique_ptr<KeyEquipView> key_equip_view_;
  std::unique_ptr<KeyItemUseView> key_item_use_view_;
  std::unique_ptr<WelcomeView> welcome_view_;
  AutoTaskLoop auto_task_;
  KeyEquipFeed key_equip_;
  std::function<void(int)> preview_listener_;
  GuidePort::Binding port_binding_{*this};
  std::vector<Subscription> subscriptions_;
};

}  // namespace ostrel
