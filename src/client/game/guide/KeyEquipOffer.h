#pragma once

// What the key-equipment popups offer: the kind of an item (equipment, wing stone, key item of either list),
// the offer that the tutorial controller's test hands to a popup, and the attribute gain lines that a popup
// shows for equipment and wing stones.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/game/common/AttributeMath.h"
#include "client/game/common/ItemConfig.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {

// The wing stones, which are injected into the wings instead of being worn or used.
inline constexpr std::array<int, 6> HUNSHI_T = {493, 494, 495, 496, 497, 498};

// An attribute type and its partner (lower and upper bound), which make one gain line together.
struct AttrTypePair {
  int index = 0;
  int type = 0;
  int typeParam = 0;
};
extern const std::array<AttrTypePair, 14> ATTR_TYPE_TAB;

enum class KeyEquipKind {
  Equipment,
  WingStone,
  AutoUseItem,        // A key item of one profession; the popup shows the fixed text image.
  AutoUseItemCommon,  // A key item of every profession; the popup shows its table text.
};

KeyEquipKind KeyEquipKindOf(int item_id);
bool IsWingStone(int item_id);
// Wing stones and key items are used; everything else is put on.
inline bool IsUseKind(KeyEquipKind kind) {
  return kind != KeyEquipKind::Equipment;
}

// An offer for a popup: the bag item, the configuration it is compared with (the worn piece's, an empty one
// for a free slot, or the item's own for wing stones and key items), and the worn piece compared with. A
// wing stone or key item carries the marker `use_item` instead of a worn piece.
struct KeyEquipOffer {
  ItemRecord equip_data;
  ItemConfig eq_cfg;
  std::optional<ItemRecord> equip_old;
  bool use_item = false;
};

// One line of the popup: the attribute's name and its gain ("5" or "5~20").
struct GainLine {
  std::string name;
  std::string value;
};

namespace KeyEquipGains {

inline constexpr size_t MAX_LINES = 3;

// The configured static attributes of an item, merged by type.
CommonDataManager::AttrList StaticAttrs(const ItemConfig& config);

// The gain of each attribute of `own` over `compared`, in list order. A type that `compared` lacks gains its
// full value when `missing_counts`, and nothing otherwise; a type it has gains the difference when above 0.
// An empty `compared` gives every value in full.
CommonDataManager::AttrList Gains(const CommonDataManager::AttrList& own,
                                  const CommonDataManager::AttrList& compared, bool missing_counts);

// The lines of the gains: a pair of ATTR_TYPE_TAB becomes one line named at the first one's type + 1000, a
// gain without its partner or outside the table a line named at its own type. A type whose name `name_of`
// does not know makes no line. At most MAX_LINES.
std::vector<GainLine> Lines(const CommonDataManager::AttrList& gains,
                            const std::function<std::optional<std::string>(int key)>& name_of);

// The popup's lines: its own static and wash attributes over those compared, for the role's profession.
// `with_wash` false leaves wash attributes out on both sides and gives a missing type no gain.
std::vector<GainLine> OfferLines(const KeyEquipOffer& offer, const ItemConfig& own_config, bool with_wash,
                                 const std::function<std::optional<std::string>(int key)>& name_of);

// A gain line as the popup's rich text shows it.
std::string LineMarkup(const GainLine& line);

}  // namespace KeyEquipGains

}  // namespace ostrel
