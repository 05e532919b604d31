#pragma once

// The panels of the activities the player is in: built from an activity's figures and its table row, shown
// in the tracker's guide slots ("task_other_data") with the task area turned to the activity's side.

#include <string_view>

#include "client/game/mainui/GuideSlots.h"

namespace ostrel {

class ActivityData;
struct ActivityPanelState;

namespace ActivityPanels {

// An activity's guide name, the task-area side while its panel shows and after it ends, and whether its end
// closes the shared reward bar. Sides are the tracker's 1 (quests) and 2 (team).
struct GuideShow {
  std::string_view guide_name;
  int enter = 1;
  int out = 1;
  bool del_pro_bar = false;
};

// Null for an activity without a panel.
const GuideShow* GuideShowOf(int activity_id);

// The panel of one refresh; empty when the activity has no panel or no table row.
TaskGuideTable MakePanel(const ActivityData& data, const ActivityPanelState& state, bool first);

// Makes and publishes the panel of a refresh (with the reward bar and the flying effects of a BI_GUAN gain).
void Build(const ActivityData& data, const ActivityPanelState& state, bool first);
// Publishes a panel and turns the task area to the activity's side.
void SetTaskData(int activity_id, TaskGuideTable panel, bool change_side = true);

// How many flying effects a BI_GUAN gain plays, given the summed gain after it.
int FlyEffectsOf(int64_t gained, int64_t summed);

void CloseRewardBar();
void RemoveZhenyingCountdown();

}  // namespace ActivityPanels
}  // namespace ostrel
