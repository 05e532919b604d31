#pragma once

// The server revelry's table, server/config/activity/SeverRevelryActConfig, as the client reads it: the type
// numbers of the six sub-activities and the rows of the pages. The record names serve the server.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace ostrel {

struct RevelryNeedItem {
  int id = 0;
  int64_t count = 0;
};

// An exchange of boss-drop items; `index` is its position from 1.
struct RevelryExchangeRow {
  int index = 0;
  std::vector<RevelryNeedItem> needItems;
  std::vector<Json> awardItem;  // The first is the reward shown.
};

struct RevelryOnlineRow {
  int64_t onlineTime = 0;  // Seconds online today.
  std::vector<Json> award;
};

// A recharge reward (single or accumulated) or a discount gift: its ingots and its awards.
struct RevelryYuanbaoRow {
  int64_t yuanbao = 0;
  std::vector<Json> awards;
};

struct SeverRevelryActConfig {
  int BossJiziType = 1;
  int OnlineAwardType = 2;
  int SingleRechargeType = 3;
  int LeijiRechargeType = 4;
  int DiscountGiftType = 5;
  int FlushMonsterType = 6;
  int MaxType = 6;
  std::vector<RevelryExchangeRow> bossJizi;
  std::vector<RevelryOnlineRow> onlineAward;
  std::vector<RevelryYuanbaoRow> singleRecharge;
  std::vector<RevelryYuanbaoRow> leijiReCharge;
  std::vector<std::vector<RevelryYuanbaoRow>> discountGift;  // By event day from 1 at position 0.
  std::vector<Json> flushMonAward;  // Entries may name a `job` and a `sex` (-1: any).
  bool is_loaded = false;           // False when the table is absent.

  static SeverRevelryActConfig FromJson(const Json& table);
  static SeverRevelryActConfig Load();
};

}  // namespace ostrel
