#pragma once

// Two rules that follow from the game options without the player's hand: whether a dropped item may be picked
// up automatically, and whether another player's voice message on a channel plays at once.

#include "engine/base/Singleton.h"

namespace ostrel {

class FallItemVo;

class SettingProtectData : public Singleton<SettingProtectData> {
 public:
  SettingProtectData();

  // Ingots always; other money by its box; nothing else into a full bag; then drugs, materials, equipment
  // of at least the chosen level and anything else, each by its box.
  static bool CheckPickFallItemSetting(const FallItemVo* item);
  // Only the guild and world channels, each by its box.
  static bool SettingPlayNow(int channel);
};

}  // namespace ostrel
