#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/records/ItemRecord.h"

// System 44: the hero companion, a feature that is not switched on.
namespace ostrel {

// The hero rests, fights beside the role, or is merged into it.
enum class HERO_STATE : uint8_t { REST, SHOW, MERGE };

// Asks for the hero's record.
struct CSGetHeroesListReq : ClientMessage<CSGetHeroesListReq, 44, 1> {};

// The hero's record.
struct SCHeroAttrChange : ServerMessage<SCHeroAttrChange, 44, 3> {
  uint8_t hero_id = 0;
  uint8_t hero_type = 0;
  std::string hero_name;
  uint32_t monster_id = 0;
  uint32_t model_id = 0;
  uint32_t wing_id = 0;
  uint32_t weapon_id = 0;
  uint8_t hero_level = 0;
  uint32_t max_hp = 0;
  uint32_t max_mp = 0;
  uint32_t min_phy_atk = 0;
  uint32_t max_phy_atk = 0;
  uint32_t min_magic_atk = 0;
  uint32_t max_magic_atk = 0;
  uint32_t min_daoshu_atk = 0;
  uint32_t max_daoshu_atk = 0;
  uint32_t min_phy_def = 0;
  uint32_t max_phy_def = 0;
  uint32_t min_magic_def = 0;
  uint32_t max_magic_def = 0;
  uint32_t paralyze_rate = 0;
  uint32_t critical_chance = 0;
  uint32_t critical_value = 0;

  template <class IO>
  void Fields(IO& io) {
    io(hero_id, hero_type, hero_name, monster_id, model_id, wing_id, weapon_id, hero_level, max_hp, max_mp,
       min_phy_atk, max_phy_atk, min_magic_atk, max_magic_atk, min_daoshu_atk, max_daoshu_atk, min_phy_def,
       max_phy_def, min_magic_def, max_magic_def, paralyze_rate, critical_chance, critical_value);
  }
};

// Asks the hero to change its state.
struct CSSetHeroStateReq : ClientMessage<CSSetHeroStateReq, 44, 4> {
  HERO_STATE hero_state{};

  template <class IO>
  void Fields(IO& io) {
    io(hero_state);
  }
};

// Puts a bag item on the hero.
struct CSHeroPutOnEquipReq : ClientMessage<CSHeroPutOnEquipReq, 44, 9> {
  Identity series;
  uint8_t equip_pos = 0;  // Always 0.

  template <class IO>
  void Fields(IO& io) {
    io(series, equip_pos);
  }
};

// Takes an item off the hero.
struct CSHeroPutOffEquipReq : ClientMessage<CSHeroPutOffEquipReq, 44, 10> {
  Identity series;

  template <class IO>
  void Fields(IO& io) {
    io(series);
  }
};

// The hero put an item on.
struct SCHeroPutOnEquip : ServerMessage<SCHeroPutOnEquip, 44, 13> {
  uint8_t hero_id = 0;
  uint8_t equip_pos = 0;
  ItemRecord item_data;

  template <class IO>
  void Fields(IO& io) {
    io(hero_id, equip_pos, item_data);
  }
};

// Raises the hero's level for bound ingots.
struct CSHeroUpgradeReq : ClientMessage<CSHeroUpgradeReq, 44, 14> {};

// The hero took an item off.
struct SCHeroPutOffEquip : ServerMessage<SCHeroPutOffEquip, 44, 14> {
  uint8_t hero_id = 0;
  Identity series;

  template <class IO>
  void Fields(IO& io) {
    io(hero_id, series);
  }
};

// Activates the hero.
struct CSHeroActivateReq : ClientMessage<CSHeroActivateReq, 44, 15> {};

// Everything the hero wears.
struct SCIssueOwnedEquipList : ServerMessage<SCIssueOwnedEquipList, 44, 15> {
  std::vector<ItemRecord> equip_data_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, equip_data_list);
  }
};

// Asks for SCIssueHeroData.
struct CSGetHeroExpReq : ClientMessage<CSGetHeroExpReq, 44, 16> {};

// The hero can be activated.
struct SCInformPlayerActivateHero : ServerMessage<SCInformPlayerActivateHero, 44, 17> {};

// Asks for another player's hero.
struct CSGetOtherPlayerHeroInfoReq : ClientMessage<CSGetOtherPlayerHeroInfoReq, 44, 18> {
  std::string role_name;
  uint32_t role_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_name, role_id);
  }
};

// The hero's hit points.
struct SCHeroHPChanged : ServerMessage<SCHeroHPChanged, 44, 18> {
  uint32_t hp = 0;

  template <class IO>
  void Fields(IO& io) {
    io(hp);
  }
};

// Raises the hero's training level for spirit.
struct CSUpgradeExerciseEnergyReq : ClientMessage<CSUpgradeExerciseEnergyReq, 44, 19> {};

// Another player's hero.
struct SCOtherPlayerHeroInfo : ServerMessage<SCOtherPlayerHeroInfo, 44, 19> {
  uint8_t hero_level = 0;
  std::string hero_name;
  uint32_t model_id = 0;
  uint32_t wing_appearance_id = 0;
  uint32_t weapon_appearance_id = 0;
  uint8_t hero_id = 0;
  std::vector<ItemRecord> hero_equip_data_list;

  template <class IO>
  void Fields(IO& io) {
    io(hero_level, hero_name, model_id, wing_appearance_id, weapon_appearance_id, hero_id);
    List<uint8_t>(io, hero_equip_data_list);
  }
};

// The answer to CSHeroActivateReq.
struct SCIssueActivateHeroMsg : ServerMessage<SCIssueActivateHeroMsg, 44, 23> {
  uint8_t is_succeed = 0;  // 1 is success.

  template <class IO>
  void Fields(IO& io) {
    io(is_succeed);
  }
};

// The hero's level and training level, and what the next ones cost.
struct SCIssueHeroData : ServerMessage<SCIssueHeroData, 44, 24> {
  uint8_t hero_level = 0;
  uint8_t exercise_energy_lv = 0;
  uint32_t cur_spirit_value = 0;
  uint32_t need_spirit = 0;
  uint32_t need_bindGold = 0;
  uint32_t cur_bindGold = 0;

  template <class IO>
  void Fields(IO& io) {
    io(hero_level, exercise_energy_lv, cur_spirit_value, need_spirit, need_bindGold, cur_bindGold);
  }
};

// The hero's new state.
struct SCIssueHeroState : ServerMessage<SCIssueHeroState, 44, 25> {
  int32_t hero_state = 0;  // A HERO_STATE, four bytes wide here.

  template <class IO>
  void Fields(IO& io) {
    io(hero_state);
  }
};

// The answer to CSHeroUpgradeReq.
struct SCUpgardeHeroPostback : ServerMessage<SCUpgardeHeroPostback, 44, 26> {
  uint8_t is_succeed = 0;  // 0 is failure.

  template <class IO>
  void Fields(IO& io) {
    io(is_succeed);
  }
};

// One attribute of the hero.
struct HeroAttr {
  uint16_t type = 0;  // A GAME_ATTRIBUTE_TYPE.
  uint32_t value = 0;

  template <class IO>
  void Fields(IO& io) {
    io(type, value);
  }
};

// The attributes the hero would have.
struct HeroAttrList {
  std::vector<HeroAttr> attr_info_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint16_t>(io, attr_info_list);
  }
};

// The hero's attributes at its next level.
struct SCHeroNextLevAttr : ServerMessage<SCHeroNextLevAttr, 44, 27>, HeroAttrList {
  using HeroAttrList::Fields;
};

// The answer to CSUpgradeExerciseEnergyReq.
struct SCIssueUpgradeLiantiResult : ServerMessage<SCIssueUpgradeLiantiResult, 44, 28> {
  uint8_t is_succeed = 0;  // 0 is failure.

  template <class IO>
  void Fields(IO& io) {
    io(is_succeed);
  }
};

// The hero's attributes at its next training level.
struct SCIssueHeroNextLiantiAttr : ServerMessage<SCIssueHeroNextLiantiAttr, 44, 29>, HeroAttrList {
  using HeroAttrList::Fields;
};

using HeroMessages = MessageList<CSGetHeroesListReq, SCHeroAttrChange, CSSetHeroStateReq, CSHeroPutOnEquipReq,
                                 CSHeroPutOffEquipReq, SCHeroPutOnEquip, CSHeroUpgradeReq, SCHeroPutOffEquip,
                                 CSHeroActivateReq, SCIssueOwnedEquipList, CSGetHeroExpReq,
                                 SCInformPlayerActivateHero, CSGetOtherPlayerHeroInfoReq, SCHeroHPChanged,
                                 CSUpgradeExerciseEnergyReq, SCOtherPlayerHeroInfo, SCIssueActivateHeroMsg,
                                 SCIssueHeroData, SCIssueHeroState, SCUpgardeHeroPostback, SCHeroNextLevAttr,
                                 SCIssueUpgradeLiantiResult, SCIssueHeroNextLiantiAttr>;

}  // namespace ostrel
