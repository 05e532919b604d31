#pragma once

namespace ostrel {

// The buttons of the item detail windows. Each is also the tag of the button that shows it, and its label is
// entry [code] of Language Tip.ButtonLabel.
enum class TipHandle {
  HANDLE_EQUIP = 1,
  HANDLE_USE = 2,
  HANDLE_DISCARD = 3,
  HANDLE_STRENGTHEN = 4,
  HANDLE_INLAY = 5,
  HANDLE_SPLIT = 6,
  HANDLE_TAKEOFF = 7,
  HANDLE_INPUT = 8,
  HANDLE_EXCHANGE = 9,
  HANDLE_DESTROY = 10,
  HANDLE_TAKEOUT = 11,
  HANDLE_BUY = 12,
  HANDLE_ZHURU = 13,
  HANDLE_SHOW = 14,
  HANDLE_PUT_GUILD_STORAGE = 15,
  HANDLE_CANCEL = 16,
  HANDLE_WEAR_FASHION = 17,
  HANDLE_TAKEOFF_FASHION = 18,
  HANDLE_GOD_EQUIP_STRENGTHEN = 19,
};

}  // namespace ostrel
