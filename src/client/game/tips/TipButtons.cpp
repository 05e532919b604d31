/*
 * Decides which operation buttons the equipment and item windows offer. GatherTipFacts reads the
 * configuration, the record and the role once into plain flags; EquipTipButtons and ItemTipButtons
 * then turn an origin and those flags into an ordered list without asking any port. Origins that
 * both windows treat alike fall through to SharedTipButtons.
 */
#include "client/game/tips/TipButtons.h"

#include <algorithm>
#include <array>

#include "client/game/bag/ItemData.h"
#include "client/game/equipment/EquipmentData.h"
#include "client/game/role/EquipData.h"
#include "client/game/role/RoleData.h"
#include "client/ports/EquipPort.h"
#include "client/ports/ItemOperationPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/SocialMaskDef.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {
namespace {

using enum TipHandle;
using enum ItemTipFrom;

constexpr std::array SKILL_BAR_ITEM_LIST{979, 980, 992, 993, 1254};

bool HasSocialMask(int bit) {
  const auto mask = static_cast<int64_t>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_SOCIAL_MASK));
  // Shifts the wanted bit down to place 0 and tests it: with mask 8, bit 3 gives 1 and bit 2 gives
  // 0.
  return ((mask >> bit) & 1) != 0;
}

// The hand whose slot the attribute area and the strengthen button speak of.
int StrengthHand(const ItemRecord& record, ItemTipFrom from, int type) {
  // A worn item answers for its own hand; for other origins EquipmentData picks the hand, or 0
  // stands in while it does not exist.
  if (from == FROM_BAG_EQUIP) return record.hand_pos;
  return EquipmentData::Instance != nullptr ? EquipmentData::Instance->GetBetterStrengthHandPos(type) : 0;
}

// Discard for an unbound item and destroy for a bound one, unless the item may not be destroyed.
void AddDiscardOrDestroy(std::vector<TipHandle>& codes, const TipFacts& facts) {
  if (facts.deny_destroy) return;
  codes.push_back(facts.is_bind ? HANDLE_DESTROY : HANDLE_DISCARD);
}

// The rows on which the two detail windows agree; none for an origin that neither offers a button for (the
// recycle origins among them: no window opens them and the bag has no move for them).
std::vector<TipHandle> SharedTipButtons(ItemTipFrom from, const TipFacts& facts) {
  switch (from) {
    case FROM_BAG_ON_BAG_STORAGE:
      // Binding plays no part here, unlike in AddDiscardOrDestroy: a bound item is offered
      // HANDLE_DISCARD too.
      if (facts.deny_destroy) return {HANDLE_INPUT};
      return {HANDLE_DISCARD, HANDLE_INPUT};
    case FROM_STORAGE_ON_BAG_STORAGE:
    case FROM_XUNBAO_BAG:
      return {HANDLE_TAKEOUT};
    case FROM_CONSIGN_ON_SELL:
    case FROM_EXCHANGE_BAG:
      return {HANDLE_INPUT};
    case FROM_CONSIGN_ON_BUY:
      // The player's own market row gets an empty list, which hides both buttons.
      if (facts.seller_is_me) return {};
      return {HANDLE_BUY};
    case FROM_CHAT_BAG:
      return {HANDLE_SHOW};
    default:
      return {};
  }
}

}  // namespace

bool IsSkillBarItem(int item_id) {
  return std::ranges::find(SKILL_BAR_ITEM_LIST, item_id) != SKILL_BAR_ITEM_LIST.end();
}

TipFacts GatherTipFacts(const ItemConfigRecord& config, const ItemRecord& record, const ItemTipParam& param,
                        ItemTipFrom from) {
  // The slot depends on the hand as well as the type. A negative slot means there is none, so it
  // is tested before IsStrengthEquip sees it.
  const int slot = EquipPort::Get().GetEquipIndexByType(config.type, StrengthHand(record, from, config.type));
  // An empty seller name does not count as the player's own, even while the role name is empty
  // too.
  const std::string& seller = param.seller_name;
  return {.deny_destroy = config.HasFlag(ItemFlag::denyDestroy),
          .is_bind = record.is_bind != 0,
          .skill_bar_item = IsSkillBarItem(record.item_id),
          .can_use_type = ItemData::CanUseItemType(config.type),
          .cannot_take_off = EquipData::CannotTakeOffEquip(config.type),
          .god_equip = ItemOperationPort::Get().IsGodEquipType(config.type),
          .strengthen_slot = slot >= 0 && EquipmentData::IsStrengthEquip(slot),
          .guild_leader = HasSocialMask(SOCIAL_MASK_DEF::GUILD_LEADER) ||
                          HasSocialMask(SOCIAL_MASK_DEF::GUILD_ASSIST_LEADER),
          .seller_is_me = !seller.empty() && seller == RolePort::Get().GetRoleName(),
          .has_count = record.num > 0,
          .wear_fashion = param.nType == 1};
}

// The order matters because a window shows two buttons. From the bag, an unbound item gives
// discard, equip; for a skill bar item use comes before equip, so with deny_destroy set the list
// is use, equip.
std::vector<TipHandle> EquipTipButtons(ItemTipFrom from, const TipFacts& facts) {
  std::vector<TipHandle> codes;
  switch (from) {
    case FROM_BAG:
      AddDiscardOrDestroy(codes, facts);
      if (facts.skill_bar_item) codes.push_back(HANDLE_USE);
      codes.push_back(HANDLE_EQUIP);
      break;
    case FROM_BAG_EQUIP:
      // When the item cannot be taken off, the strengthen code moves up to the first button.
      if (!facts.cannot_take_off) codes.push_back(HANDLE_TAKEOFF);
      // God equipment is tested first, so an item that meets both conditions gets its own
      // strengthen code and not the ordinary one.
      if (facts.god_equip) {
        codes.push_back(HANDLE_GOD_EQUIP_STRENGTHEN);
      } else if (facts.strengthen_slot) {
        codes.push_back(HANDLE_STRENGTHEN);
      }
      break;
    case FROM_BAG_ON_GUILD_STORAGE:
      codes = {HANDLE_PUT_GUILD_STORAGE, HANDLE_CANCEL};
      break;
    case FROM_STORAGE_ON_GUILD_STORAGE:
      // The second button is destroy for a guild leader or assistant leader and cancel for
      // everyone else.
      codes = {HANDLE_EXCHANGE, facts.guild_leader ? HANDLE_DESTROY : HANDLE_CANCEL};
      break;
    case FROM_HERO_EQUIP:
    case FROM_WASH_CHANGE_WEAR_OFF:
      codes.push_back(HANDLE_TAKEOFF);
      break;
    case FROM_WASH_CHANGE_PUTIN:
      codes.push_back(HANDLE_INPUT);
      break;
    default:
      // An origin without a case in either switch ends with an empty list, so a new origin shows
      // no buttons until it is added.
      return SharedTipButtons(from, facts);
  }
  return codes;
}

// Works like EquipTipButtons with the item window's own origins. From the bag, a bound item of a
// usable type gives destroy, use; one that may not be destroyed gives use alone, on the first
// button.
std::vector<TipHandle> ItemTipButtons(ItemTipFrom from, const TipFacts& facts) {
  std::vector<TipHandle> codes;
  switch (from) {
    case FROM_BAG:
      AddDiscardOrDestroy(codes, facts);
      if (facts.can_use_type) codes.push_back(HANDLE_USE);
      break;
    case FROME_BAG_STONE:
      codes.push_back(HANDLE_INLAY);
      break;
    case FROME_EQUIP_STONE:
      codes.push_back(HANDLE_TAKEOFF);
      break;
    case FROM_WING_STONE:
      // A record with count 0 leaves the list empty and both buttons hidden.
      if (facts.has_count) codes.push_back(HANDLE_ZHURU);
      break;
    case FROM_WORDROBE:
      // Any nType other than 1 leads to the take-off code.
      codes.push_back(facts.wear_fashion ? HANDLE_WEAR_FASHION : HANDLE_TAKEOFF_FASHION);
      break;
    case FROM_RUNE_PUTIN:
      codes = {HANDLE_CANCEL, HANDLE_INPUT};
      break;
    case FROM_RUNE_PUTOUT:
      codes = {HANDLE_CANCEL, HANDLE_TAKEOUT};
      break;
    default:
      return SharedTipButtons(from, facts);
  }
  return codes;
}

}  // namespace ostrel
