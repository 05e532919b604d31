/*
 * Replaces the parts of the main window with ones that write down what they are asked. All parts
 * push into one Calls list, each entry led by the part's name, so a test can check the order of
 * calls across parts as well as within one. RecordingMakers supplies the window with factories for
 * them, and the parts then hold a reference to the list, which must outlive them. MainuiFakeScene
 * does the same for the scene: it answers from public fields that a test sets, and keeps the
 * orders it receives in a list of its own.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "client/game/mainui/MainuiShellParts.h"
#include "client/game/mainui/MainuiSmallParts.h"
#include "client/game/mainui/MainuiView.h"
#include "client/ports/ScenePort.h"

namespace ostrel::test {

// What the recording parts were asked, in order, across all parts.
using Calls = std::vector<std::string>;

// Records every call the window makes on a part, keeping the shell's group so the layout switch has something
// to move.
template <class Interface>
class RecordingPart : public MainuiShellPart<Interface> {
 public:
  // The base is initialised before name_, so it reads the name before it is moved from. The moves
  // flag goes to the base and differs by part: true for the icon bar, skill bar and chat, false
  // for the head bar and task part.
  RecordingPart(Calls& calls, std::string name, bool moves)
      : MainuiShellPart<Interface>(name, moves), calls_(calls), name_(std::move(name)) {}

  void Init(MainuiMultiLayout& root) override {
    MainuiShellPart<Interface>::Init(root);
    Note("Init");
  }
  // The question is noted before it is answered, so a test also sees the names this part did not
  // know. A match dereferences the group, which needs Init to have run.
  GuideTarget OnGetUiNode(std::string_view node_name) override {
    Note(fmt::format("OnGetUiNode {}", node_name));
    if (node_name != answers) return {};
    return {.node = &this->GetGroup()->TextureLayout(), .can_highlight = can_highlight};
  }

  // Joins name and call with a dot, as in "headbar.Level 5".
  void Note(const std::string& call) { calls_.push_back(name_ + "." + call); }

  std::string answers;  // The node name this part knows.
  bool can_highlight = true;

 private:
  Calls& calls_;
  std::string name_;
};

class RecordingIconbar : public RecordingPart<MainuiIconbarPart> {
 public:
  explicit RecordingIconbar(Calls& calls) : RecordingPart(calls, "iconbar", true) {}
  void IconbarRemindGroupChange(std::string_view group, int sum) override {
    Note(fmt::format("Remind {} {}", group, sum));
  }
  void UpdateIconPos() override { Note("UpdateIconPos"); }
  void OnPassiveChangeState(bool is_show) override { Note(fmt::format("OnPassiveChangeState {}", is_show)); }
  void SetFubenShieldVisible(bool visible) override { Note(fmt::format("SetFubenShieldVisible {}", visible)); }
  void SetExpFbIconVis(bool visible) override { Note(fmt::format("SetExpFbIconVis {}", visible)); }
};

class RecordingHeadbar : public RecordingPart<MainuiHeadbarPart> {
 public:
  explicit RecordingHeadbar(Calls& calls) : RecordingPart(calls, "headbar", false) {}
  void SetMainRoleName(std::string_view name) override { Note(fmt::format("Name {}", name)); }
  void SetMainRoleCapability(double power) override { Note(fmt::format("Capability {}", power)); }
  void SetMainRoleLevel(int level) override { Note(fmt::format("Level {}", level)); }
  void SetMainRoleHp(double hp, double max_hp) override { Note(fmt::format("Hp {}/{}", hp, max_hp)); }
  void SetMainRoleMp(double mp, double max_mp) override { Note(fmt::format("Mp {}/{}", mp, max_mp)); }
  void UpdateMainRoleAvatar() override { Note("Avatar"); }
  void HeadbarRemindGroupChange(std::string_view group, int sum) override {
    Note(fmt::format("Remind {} {}", group, sum));
  }
  void SetAttackMode(int mode) override { Note(fmt::format("AttackMode {}", mode)); }
  void UpdateReliveRingCDLabel(int cd_time) override { Note(fmt::format("ReliveRingCd {}", cd_time)); }
  // Kept and not noted, so a test can run the callback itself as if the head had been tapped.
  void SetHeadTapCallback(std::function<void()> callback) override { head_tap = std::move(callback); }

  std::function<void()> head_tap;
};

class RecordingSkillbar : public RecordingPart<MainuiSkillbarPart> {
 public:
  explicit RecordingSkillbar(Calls& calls) : RecordingPart(calls, "skillbar", true) {}
  void ActAutoFightRemindEffect() override { Note("ActAutoFight"); }
  void CancelAutoFightRemindEffect() override { Note("CancelAutoFight"); }
  void SetVisible(bool visible) override { Note(fmt::format("SetVisible {}", visible)); }
  void OnClickAutoFight() override { Note("OnClickAutoFight"); }
};

// Unlike the other parts this one does the real work too. Each override calls the base first, so
// its entry comes after whatever the base does, and the widgets can be checked as well as the
// calls.
class RecordingSmallParts : public MainuiSmallParts {
 public:
  RecordingSmallParts(Calls& calls, MainuiView& view) : MainuiSmallParts(&view), calls_(calls) {}
  void Init(MainuiMultiLayout& root) override {
    MainuiSmallParts::Init(root);
    calls_.push_back("smallparts.Init");
  }
  void SetExpProgValue(uint64_t cur, uint64_t max) override {
    MainuiSmallParts::SetExpProgValue(cur, max);
    calls_.push_back(fmt::format("smallparts.Exp {}/{}", cur, max));
  }
  void FlushSceneAreaInfo() override {
    MainuiSmallParts::FlushSceneAreaInfo();
    calls_.push_back("smallparts.FlushSceneAreaInfo");
  }

 private:
  Calls& calls_;
};

class RecordingChat : public RecordingPart<MainuiChatPart> {
 public:
  explicit RecordingChat(Calls& calls) : RecordingPart(calls, "chat", true) {}
  void Init(MainuiMultiLayout& root) override {
    // Must come first: it makes the group that the tip row is attached to.
    RecordingPart::Init(root);
    tip_row = std::make_unique<MainuiTipRow>(*GetGroup(), Vec2{23, 150});
  }
  void SetMainuiControlBtnRemaind(std::string_view group, int sum) override {
    Note(fmt::format("Remind {} {}", group, sum));
  }
  // Null until Init has run, so callers have to allow for a chat part without a row.
  MainuiTipRow* GetTipRow() const override { return tip_row.get(); }

  std::unique_ptr<MainuiTipRow> tip_row;
};

class RecordingTask : public RecordingPart<MainuiTaskPart> {
 public:
  explicit RecordingTask(Calls& calls) : RecordingPart(calls, "task", false) {}
  void RefreshOtherView(GuideSlot slot, const AnyValue& record) override {
    // As gives null when the value is empty or not an int, which is noted as "none"; an int 7 in
    // slot 2 gives "Refresh 2 7".
    const int* value = record.As<int>();
    Note(fmt::format("Refresh {} {}", static_cast<int>(slot), value != nullptr ? std::to_string(*value) : "none"));
  }
  void SetOtherData(const AnyValue& table) override {
    const int* value = table.As<int>();
    // Here a missing int is noted as -1, which looks the same as a real -1, so tests should pass
    // other numbers.
    Note(fmt::format("SetOtherData {}", value != nullptr ? *value : -1));
  }
  void ClearOtherData() override { Note("ClearOtherData"); }
  void SetFubenShieldVisible(bool visible) override { Note(fmt::format("SetFubenShieldVisible {}", visible)); }
};

// Makers of recording parts that all write into one list.
inline MainuiPartMakers RecordingMakers(Calls& calls) {
  // The makers capture the list by reference, so it must live as long as they may be called.
  // Designated initialisers have to follow the order in which MainuiPartMakers declares its
  // fields.
  return {
      .iconbar = [&calls](MainuiView&) { return std::make_unique<RecordingIconbar>(calls); },
      .headbar = [&calls](MainuiView&) { return std::make_unique<RecordingHeadbar>(calls); },
      .skillbar = [&calls](MainuiView&) { return std::make_unique<RecordingSkillbar>(calls); },
      .smallparts = [&calls](MainuiView& view) { return std::make_unique<RecordingSmallParts>(calls, view); },
      .chat = [&calls](MainuiView&) { return std::make_unique<RecordingChat>(calls); },
      .task = [&calls](MainuiView&) { return std::make_unique<RecordingTask>(calls); },
  };
}

// The scene as the main screen sees it, with the orders it was given.
class MainuiFakeScene : public ScenePort {
 public:
  int GetSceneId() const override { return scene_id; }
  bool IsSceneLoading() const override { return loading; }
  void StopMainRoleMove() override { orders.push_back("stop"); }
  std::string GetSceneName() const override { return scene_name; }
  const SceneAreaInfo* GetSceneAreaInfo(int id) const override {
    // Area info is given only for the current scene and only once a test has set it. The pointer
    // leads into the areas member, so resetting that member makes it invalid.
    return id == scene_id && areas ? &*areas : nullptr;
  }
  std::optional<Vec2> GetMainRoleTile() const override { return tile; }
  // A fixed point that does not follow tile, so it is there even when a test clears the tile.
  std::optional<Vec2> GetMainRoleScreenPos() const override { return Vec2{480, 320}; }
  void DoMoveByJoystick(Vec2 point) override {
    // A move to 3, 4 is kept as "walk 3,4", in the same list as "stop", so their order can be
    // checked.
    orders.push_back(fmt::format("walk {},{}", point.x, point.y));
  }
  bool IsShieldOtherRoles() const override { return shield_others; }

  int scene_id = 1;
  bool loading = false;
  std::string scene_name = "比奇城";
  std::optional<SceneAreaInfo> areas;
  std::optional<Vec2> tile = Vec2{5, 5};
  bool shield_others = false;
  std::vector<std::string> orders;

 private:
  // Comes after the fields, so they are ready before the binding is made and outlast it.
  Binding binding_{*this};
};

}  // namespace ostrel::test
