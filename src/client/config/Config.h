#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The small tables that the client's own rules need and that no server message carries. Item, quest, scene
// and monster ids are the game server's.
namespace ostrel::Config {

// A cell of a scene's grid in pixels, and the length of a diagonal step.
inline constexpr int SCENE_TILE_WIDTH = 64;
inline constexpr int SCENE_TILE_HEIGHT = 32;
inline constexpr double SCENE_TILE_DIAGONAL = 71.554175279993;

// Items that arrive in the bag.
std::optional<int> AutoUseItem(int item_id);  // The profession for which it opens the quick-use popup.
std::optional<std::string> AutoUseItemCommon(int item_id);  // The popup's rich text, for any profession.
bool GetItemUseItem(int item_id);                           // It is used at once, with no popup.
bool FirstOpenEffect(int item_id);                          // Its cell glows until the bag is first closed.

// A guide voice and the seconds it keeps others from playing.
struct VoiceCue {
  int effect = 0;
  double interval = 0;
};
std::optional<VoiceCue> WelcomeEffect();                // Played the first time the welcome window opens.
std::optional<VoiceCue> PreviewEffect(int preview_id);  // Played when that preview can be claimed.

// The state of a quest in which walking to its target starts the teleport countdown.
enum class TaskFlyType { TO_ACCEPT = 1, TO_HAND_IN = 2, ANY_STATE = 3 };

// Quests.
bool AutoFlyTask(int task_id);  // The automatic quest loop teleports to its NPC.
std::optional<TaskFlyType> TaskFly(int task_id);
std::optional<std::string> TaskTips(int task_id);  // Rich text beside the quest's row.
std::optional<int> TaskSort(int task_id);          // Rows with lower keys come first.

// Scenes and their objects.
bool NotAutoTaskFb(int scene_id);   // The automatic quest loop rests here.
bool NotPingbiGuild(int scene_id);  // The option that hides guild members has no effect here.
bool CanNotSelect(int monster_id);

struct Decoration {
  int id = 1;  // The look: a frame animation up to 10000, a particle system above.
  std::string name;
  double scale = 1;
  int effect_id = 0;  // Replaces the animation unless it is 0.
};

// Logs a missing or faulty row and answers look 1 for it.
Decoration decoration(int decoration_id);

// Recharge amounts in ingots, separated by commas: the default ones and those of a review build.
std::string CommonCharge();
int ExpFbSummonMagePrice();  // The ingots a mage of the experience dungeon costs without a token.
std::string ExamineCharge();

// The amounts to offer, given the operator's list for the account (empty when it sent none).
std::vector<int> ChargeAmounts(std::string_view operator_list);

struct RecoveryItem {
  int id = 0;
  std::string name;
  int cdTime = 0;               // Milliseconds between two automatic uses.
  bool canShop = false;         // May be bought automatically.
  bool changeHpUseOne = false;  // Used only once per fall of hit points.
};

struct RecoveryLine {
  // The item with a stored index, counted from 1; the first one for an index beyond the list.
  RecoveryItem ItemAt(int index) const;

  std::vector<RecoveryItem> items;
  int item_index = 1;
  int hp_percent = 0;  // The line acts at or below this share of the hit points.
};

struct EquipLevelChoice {
  int id = 0;  // The lowest level of equipment to pick up.
  std::string name;
};

// The defaults of the game options.
struct SettingDefaults {
  uint32_t CheckBoxValue = 0;         // Bit n - 1: check box n is ticked.
  uint32_t DefineSkillUserState = 0;  // Bit n - 1: skill position n is cast automatically.
  int effect_percent = 0;
  int music_percent = 0;
  std::vector<RecoveryLine> recovery_lines;
  int PickUpEqLvIndex = 1;  // Into EquipLvList, counted from 1.
  std::vector<EquipLevelChoice> EquipLvList;
};

SettingDefaults Setting();

}  // namespace ostrel::Config
