/*
 * Answers two yes-or-no questions from the check boxes held by SettingData. Both go through IsOn,
 * so without a SettingData instance a box reads as off.
 */
#include "client/game/setting/SettingProtectData.h"

#include <optional>

#include "client/game/bag/ItemData.h"
#include "client/game/common/MoneyType.h"
#include "client/game/setting/SettingData.h"
#include "client/game/vo/BaseVo.h"
#include "protocolcommon/protocol/ChatMessages.h"

namespace ostrel {
namespace {

bool IsOn(int check_box) {
  return SettingData::Instance != nullptr && SettingData::Instance->GetCheckBoxState(check_box);
}

}  // namespace

SettingProtectData::SettingProtectData()
    : Singleton(this, "SettingProtectData", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !") {
}

bool SettingProtectData::CheckPickFallItemSetting(const FallItemVo* item) {
  if (item == nullptr) return false;
  // An item id of 0 marks money, which is decided before the bag test because a full bag does not
  // stop it.
  if (item->item_id == 0) return item->item_type == EMONEYTYPE::MTYUANBAO || IsOn(CHECK_BOX_TYPE::PICK_UP_COIN);
  if (ItemData::Instance == nullptr || ItemData::Instance->GetEmptyNum() <= 0) return false;
  const std::optional<int> type =
      item->item_type ? std::optional<int>(static_cast<int>(*item->item_type)) : std::nullopt;
  if (type && ItemData::GetIsDrug(*type)) return IsOn(CHECK_BOX_TYPE::PICK_UP_DRUGS);
  if (type && ItemData::GetIsStuff(*type)) return IsOn(CHECK_BOX_TYPE::PICK_UP_ITEM);
  // Equipment that fails its box or level test is refused here and never reaches the box for other
  // items. A missing level counts as 0: with a chosen level of 70, a level 60 piece and one
  // without a level both stay on the ground.
  if (ItemData::GetIsEquipType(type))
    return IsOn(CHECK_BOX_TYPE::PICK_UP_EQUIP) && SettingData::Instance != nullptr &&
           item->level.value_or(0) >= SettingData::Instance->GetEquipPickUpLv();
  return IsOn(CHECK_BOX_TYPE::PICK_UP_OTHER);
}

bool SettingProtectData::SettingPlayNow(int channel) {
  if (channel == CHANNEL_TYPE::GUILD) return IsOn(CHECK_BOX_TYPE::GUILD_PLAY_SOUND);
  if (channel == CHANNEL_TYPE::WORLD) return IsOn(CHECK_BOX_TYPE::WORLD_PLAY_SOUND);
  return false;
}

}  // namespace ostrel
