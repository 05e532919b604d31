#pragma once

// The guide table (the server's guide/FunctionGuide): the guides by id, each with its trigger, its steps in
// order and what follows it.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/gameui/AnyValue.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class Json;

// What starts a guide by itself; a PASSIVE guide runs only when started by id.
enum class FuncGuideTriggerType {
  AddTask = 1,
  CompleteTask = 2,
  FinishTask = 3,
  UpLevel = 4,
  HasTask = 5,
  PASSIVE = 6
};
// What a guide's start does besides what every start does.
enum class StartGuideType { ShowNavigation = 1, ShowSubNav = 2, CloseAllView = 3, FightAuto = 4 };
// How a guide's steps run.
enum class GuideMolelType { Sequence = 1, Together = 2 };

// One highlighted node of a guide.
struct GuideStep {
  std::string view_name;              // The window; MainUi for the main screen.
  std::string node_name;              // The node inside it.
  std::optional<std::string> widget;  // A list of the window, when the node is one of its rows.
  AnyValue widget_param;              // The row's key within that list (a number or a text).
  std::string arrow;  // The pointer is placed afresh whenever this differs from the last step's.
  std::optional<int> music_effect;  // A guide voice played when the step shows.
  double isAuto = 0;                // Above 0: the step taps itself after that many seconds.
  std::optional<int> saveGuideId;   // Saved on the server when the step is tapped.
};

struct GuideRow {
  int id = 0;
  FuncGuideTriggerType trigger_type = FuncGuideTriggerType::PASSIVE;
  int trigger_param = 0;  // A level, or a quest id.
  std::vector<GuideStep> step_list;
  int NextGuide = 0;  // 0: none.
  GuideMolelType guideModel = GuideMolelType::Sequence;
  std::optional<StartGuideType> start_state;
};

class GuideData : public Singleton<GuideData> {
 public:
  using Table = std::map<int, GuideRow>;

  explicit GuideData(Table table);

  const Table& GetGuideCfg() const { return table_; }
  const GuideRow* GetGuideCfgById(int guide_id) const;

  // Rows without an id in 1..65535 (the server keeps the id in 16 bits) or without steps are logged and left
  // out; a step without a window or node is logged and left out.
  static Table FromJson(const Json& table);
  // The server table guide/FunctionGuide; empty without a configuration manager.
  static Table Load();

 private:
  Table table_;
};

}  // namespace ostrel
