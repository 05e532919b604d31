#pragma once

// The controller of the wardrobe: the fashions the role owns, in three groups (the permanent ones by their
// configured group 1 or 2, every timed one in group 3), which of them are worn, and the requests to wear,
// take off and upgrade a fashion. The server decides every request.
//
//   Handlers   68/1 the wardrobe, 68/2 the worn fashions, 68/3 a fashion upgraded
//   Senders    68/1 ask for the wardrobe, 68/2 wear or take off, 68/3 upgrade

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/role/RoleData.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class Json;
struct SCWordrobeList;
struct SCOpeWordrobe;
struct SCUpgradeWordrobe;

// A fashion of the wardrobe table.
struct WordrobeItemCfg {
  int item = 0;
  int group = 0;  // 1 or 2: the tab that lists it while owned for good.
  std::vector<AttrBonus> props;
  int nLevel = 0;  // Stars, 0 to 10.
  std::string title;
  std::optional<int> iconId;
};

// The wardrobe table WordrobeConfig.
struct WordrobeTable {
  std::vector<WordrobeItemCfg> arms;
  std::vector<WordrobeItemCfg> clothes;
  std::string getDes;

  static WordrobeTable Read(const Json& table);
  static WordrobeTable Load();  // "wordrobe/WordrobeConfig"
};

// An owned fashion, as the list carries it.
struct WordrobeEntry {
  static constexpr uint32_t FOREVER = 1;

  int index = 0;  // The server's slot.
  uint32_t restTime = 0;
  int itemId = 0;
  bool operator==(const WordrobeEntry&) const = default;
};

class WordrobeCtrl : public Singleton<WordrobeCtrl>, public BaseController {
 public:
  static constexpr int GROUPS = 3;
  using Group = std::map<int, WordrobeEntry>;  // By position from 0, in the order of the list.

  explicit WordrobeCtrl(WordrobeTable table = WordrobeTable::Load());
  ~WordrobeCtrl() override;

  static void GetData();
  static void Operation(int type, int index);  // 1 wears, 2 takes off.
  static void Upgrade(int item_id);

  const WordrobeItemCfg* GetConfigByItemId(int item_id) const;
  std::optional<int> GetFahionTypeById(int item_id);
  // The summed attributes of every owned fashion, one pair per type.
  std::vector<std::pair<int, double>> GetTotalProps() const;

  const Group& GetGroup(int group) const;  // 1 to 3; an empty group for any other.
  bool IsWorn(const WordrobeEntry& entry) const {
    return entry.index == armIndex || entry.index == clothIndex;
  }
  const std::string& GetDes() const { return table_.getDes; }

  int64_t armIndex = -1;
  int64_t clothIndex = -1;

 private:
  void OnList(const SCWordrobeList& message);
  void OnOperation(const SCOpeWordrobe& message);
  void OnUpgrade(const SCUpgradeWordrobe& message);

  WordrobeTable table_;
  std::map<int, Group> data_;
  std::optional<std::map<int, int>> fashionType_;  // Item to group, made on first use.
};

}  // namespace ostrel
