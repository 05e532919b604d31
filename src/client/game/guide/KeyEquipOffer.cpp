/*
 * Sorts items into kinds and turns the comparison of two pieces into the text lines of a popup.
 * OfferLines runs the whole chain: StaticAttrs merges the configured attributes, wash attributes
 * are added on request, attributes are filtered for the role's profession, Gains subtracts, and
 * Lines pairs the bounds and names them. The functions keep no state, and names come from the
 * caller's `name_of`.
 */
#include "client/game/guide/KeyEquipOffer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "client/config/Config.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/GameAttributeType.h"

namespace ostrel {
namespace {

using CommonDataManager::AttrList;
namespace GAT = GAME_ATTRIBUTE_TYPE;

constexpr int PAIR_NAME_OFFSET = 1000;

// Null for a type outside the table, which then gets a line of its own.
const AttrTypePair* PairOf(int type) {
  const auto found =
      std::ranges::find_if(ATTR_TYPE_TAB, [type](const AttrTypePair& pair) { return pair.type == type; });
  return found != ATTR_TYPE_TAB.end() ? &*found : nullptr;
}

const AttrEntry* FindType(const AttrList& list, int type) {
  const auto found =
      std::ranges::find_if(list, [type](const AttrEntry& entry) { return entry.type == type; });
  return found != list.end() ? &*found : nullptr;
}

// Whole values without a fraction; others with up to two decimals.
std::string ValueText(double value) {
  // 12.0 gives "12" and 2.5 gives "2.5". A value such as 3.004 rounds to 3.000000, loses its zeros
  // and then the point left at the end, and gives "3".
  if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
  std::string text = std::to_string(std::round(value * 100) / 100);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

// Every pair is listed twice under one index, once from each bound, so a lookup by either type
// finds the other. A new pair needs both rows.
const std::array<AttrTypePair, 14> ATTR_TYPE_TAB = {{
    {1, GAT::PHYSICAL_ATTACK_MIN_ADD, GAT::PHYSICAL_ATTACK_MAX_ADD},
    {1, GAT::PHYSICAL_ATTACK_MAX_ADD, GAT::PHYSICAL_ATTACK_MIN_ADD},
    {2, GAT::MAGIC_ATTACK_MIN_ADD, GAT::MAGIC_ATTACK_MAX_ADD},
    {2, GAT::MAGIC_ATTACK_MAX_ADD, GAT::MAGIC_ATTACK_MIN_ADD},
    {3, GAT::WIZARD_ATTACK_MIN_ADD, GAT::WIZARD_ATTACK_MAX_ADD},
    {3, GAT::WIZARD_ATTACK_MAX_ADD, GAT::WIZARD_ATTACK_MIN_ADD},
    {4, GAT::PHYSICAL_DEFENCE_MIN_ADD, GAT::PHYSICAL_DEFENCE_MAX_ADD},
    {4, GAT::PHYSICAL_DEFENCE_MAX_ADD, GAT::PHYSICAL_DEFENCE_MIN_ADD},
    {5, GAT::MAGIC_DEFENCE_MIN_ADD, GAT::MAGIC_DEFENCE_MAX_ADD},
    {5, GAT::MAGIC_DEFENCE_MAX_ADD, GAT::MAGIC_DEFENCE_MIN_ADD},
    {6, GAT::ALL_MIN_ATTACK, GAT::ALL_MAX_ATTACK},
    {6, GAT::ALL_MAX_ATTACK, GAT::ALL_MIN_ATTACK},
    {7, GAT::ALL_MIN_DEFENCE, GAT::ALL_MAX_DEFENCE},
    {7, GAT::ALL_MAX_DEFENCE, GAT::ALL_MIN_DEFENCE},
}};

bool IsWingStone(int item_id) {
  return std::ranges::count(HUNSHI_T, item_id) > 0;
}

// A piece of equipment is offered as equipment, also where the key-item lists name its id for an item of
// another kind.
KeyEquipKind KeyEquipKindOf(int item_id) {
  // The order decides when an id fits several kinds. An id that fits none of the tests falls
  // through to Equipment.
  if (IsWingStone(item_id)) return KeyEquipKind::WingStone;
  if (ItemPort::Get().GetIsEquip(item_id)) return KeyEquipKind::Equipment;
  if (Config::AutoUseItem(item_id)) return KeyEquipKind::AutoUseItem;
  if (Config::AutoUseItemCommon(item_id)) return KeyEquipKind::AutoUseItemCommon;
  return KeyEquipKind::Equipment;
}

namespace KeyEquipGains {

AttrList StaticAttrs(const ItemConfig& config) {
  AttrList list;
  for (const auto& [position, entry] : config.staitcAttrs) list.push_back(entry);
  return CommonDataManager::AddAttr({}, list);
}

// With own values A 12 and B 5 against A 9 alone, A gains 3 and B gains 5 or nothing, depending on
// `missing_counts`. Types found only in `compared` are not visited, so a lost attribute leaves no
// trace.
AttrList Gains(const AttrList& own, const AttrList& compared, bool missing_counts) {
  AttrList gains;
  for (const AttrEntry& entry : own) {
    if (compared.empty()) {
      gains.push_back(entry);
    } else if (const AttrEntry* old = FindType(compared, entry.type)) {
      if (entry.value - old->value > 0) gains.push_back({entry.type, entry.value - old->value});
    } else if (missing_counts) {
      gains.push_back(entry);
    }
  }
  return gains;
}

std::vector<GainLine> Lines(const AttrList& gains,
                            const std::function<std::optional<std::string>(int key)>& name_of) {
  std::vector<GainLine> lines;
  std::set<int> used_pairs;
  std::set<int> merged_types;  // Partners already shown on a pair's line.
  for (const AttrEntry& gain : gains) {
    if (merged_types.contains(gain.type)) continue;
    const AttrTypePair* pair = PairOf(gain.type);
    std::optional<std::string> name;
    std::string value = ValueText(gain.value);
    const AttrEntry* partner = nullptr;
    // The partner is looked up among the gains, not among all attributes. When just one bound has
    // improved, it gets a line under its own name.
    if (pair != nullptr && !used_pairs.contains(pair->index)) partner = FindType(gains, pair->typeParam);
    if (partner != nullptr) {
      used_pairs.insert(pair->index);
      merged_types.insert(partner->type);
      name = name_of(gain.type + PAIR_NAME_OFFSET);
      // The bound that comes first in the gains stands left of the "~": gains of 5 and then 20
      // read "5~20".
      value += "~" + ValueText(partner->value);
    } else {
      name = name_of(gain.type);
    }
    // A nameless line takes none of the MAX_LINES places. If it was a pair, the partner is already
    // marked as merged and will not appear alone either.
    if (!name || name->empty()) continue;
    lines.push_back({*name, value});
    if (lines.size() == MAX_LINES) break;
  }
  return lines;
}

std::vector<GainLine> OfferLines(const KeyEquipOffer& offer, const ItemConfig& own_config, bool with_wash,
                                 const std::function<std::optional<std::string>(int key)>& name_of) {
  // A free slot is compared with an empty configuration, which has no attributes either.
  if (own_config.staitcAttrs.empty() || offer.eq_cfg.staitcAttrs.empty()) return {};
  AttrList own = StaticAttrs(own_config);
  AttrList compared = StaticAttrs(offer.eq_cfg);
  // Wash values are added before the subtraction, so they can make up for static ones: 10 static
  // plus 5 wash against 12 is a gain of 3.
  if (with_wash) {
    own = CommonDataManager::AddAttr(own, CommonDataManager::GetOneEquipWashAttr(offer.equip_data));
    if (offer.equip_old) {
      compared =
          CommonDataManager::AddAttr(compared, CommonDataManager::GetOneEquipWashAttr(*offer.equip_old));
    }
  }
  // Filtering `own` is enough, because Gains takes its types from that list alone.
  own = CommonDataManager::ExceptLocalJobAttr(std::move(own));
  // `with_wash` also serves as `missing_counts`.
  return Lines(Gains(own, compared, with_wash), name_of);
}

// The colour applies to the name and its colon; the value follows outside the braces, as in
// "{wordcolor;ffe199;Attack：}5~20".
std::string LineMarkup(const GainLine& line) {
  return "{wordcolor;ffe199;" + line.name + "：}" + line.value;
}

}  // namespace KeyEquipGains

}  // namespace ostrel
