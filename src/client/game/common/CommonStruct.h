#pragma once

#include <cstdint>

#include "protocolcommon/records/ItemRecord.h"

// Records that many features fill in or fall back on. They are plain values: a new one holds the defaults.
namespace ostrel {

// The ten combat values that attribute sums and combat-power estimates work over. Scaling leaves fractions.
struct Attribute {
  double max_hp = 0;
  double gong_ji = 0;          // Attack.
  double fang_yu = 0;          // Defence.
  double ming_zhong = 0;       // Hit.
  double shan_bi = 0;          // Dodge.
  double bao_ji = 0;           // Critical strike.
  double jian_ren = 0;         // Toughness.
  double fujia_shanghai = 0;   // Additional damage.
  double dikang_shanghai = 0;  // Damage resistance.
  double move_speed = 0;

  bool operator==(const Attribute&) const = default;
};

// One bonus of an item, a title or a table row.
struct AttrEntry {
  int type = 0;  // A GAME_ATTRIBUTE_TYPE.
  double value = 0;

  bool operator==(const AttrEntry&) const = default;
};

// What was done to one item.
struct ItemParamData {
  int fuling_level = 0;
  int fumo_id = 0;
  int has_lucky = 0;
  int quality = 0;
  int shen_level = 0;
  int star_level = 0;
  int strengthen_level = 0;
};

// An item that a player holds is kept just as the server describes it.
using ItemDataWrapper = ItemRecord;

// An amount of a currency or of experience as a virtual item, so that an item cell can show it.
namespace CommonStruct {

ItemRecord CoinDataWrapper(int64_t num = 0);  // Bound coins.
ItemRecord BindGoldDataWrapper(int64_t num = 0);
ItemRecord ExpDataWrapper(int64_t num = 0);
ItemRecord NvWaShiDataWrapper(int64_t num = 0);
ItemRecord XianHunDataWrapper(int64_t num = 0);
ItemRecord YuanLiDataWrapper(int64_t num = 0);

}  // namespace CommonStruct
}  // namespace ostrel
