#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/game/role/RoleData.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class Json;

// A level of the office rank: the exploit that reaches it, the bonuses by profession and the title.
struct ExploitRow {
  int64_t cost = 0;                            // The first cost row's count.
  std::map<int, std::vector<AttrBonus>> attr;  // By profession.
  std::string titleName;
};

// One band of role levels of the experience exchange.
struct ExploitExchangeRow {
  int minLevel = 0;
  int maxLevel = 0;
  int64_t consumeExp = 0;
  int64_t addExploit = 0;
};

struct OfficeTables {
  std::map<int, ExploitRow> ExploitCfg;  // By office level from 1.
  std::vector<ExploitExchangeRow> ExploitExchange;

  static OfficeTables Read(const Json& exploit, const Json& exchange);
  // "office/ExploitCfg" and "office/ExploitExchangeCfg"; empty tables when they cannot be loaded.
  static OfficeTables Load();
};

// The office rank's queries: the main role's office level and exploit, the exchanges left, and whether an
// upgrade is affordable.
class OfficePosData : public Singleton<OfficePosData> {
 public:
  explicit OfficePosData(OfficeTables tables = OfficeTables::Load());

  static int GetNowLevel();
  static int64_t GetExploitValue();
  // The band of the role level; the first band when none holds it; none without bands.
  const ExploitExchangeRow* GetExchangeCfg(int level) const;
  const ExploitRow* GetExploitRow(int office_level) const;
  const OfficeTables& Tables() const { return tables_; }

  void SetHasTimes(int times) { has_times_ = times; }
  std::optional<int> GetHasTimes() const { return has_times_; }

  // 1 when the next level exists and the exploit reaches its cost.
  int CheckOfficeUpgrade() const;

 private:
  OfficeTables tables_;
  std::optional<int> has_times_;
};

}  // namespace ostrel
