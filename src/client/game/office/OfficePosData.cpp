#include "client/game/office/OfficePosData.h"

#include "client/config/ConfigManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {

OfficeTables OfficeTables::Read(const Json& exploit, const Json& exchange) {
  OfficeTables tables;
  const std::vector<Json> rows = exploit.Items();
  for (size_t k = 0; k < rows.size(); ++k) {
    ExploitRow row{.cost = rows[k]["consume"].At(0)["count"].AsInt64(),
                   .titleName = rows[k]["titleName"].AsString()};
    for (const auto& [prof, list] : rows[k]["attr"].Members()) {
      row.attr[std::atoi(prof.c_str())] = RoleData::ReadAttrList(list);
    }
    tables.ExploitCfg[static_cast<int>(k) + 1] = std::move(row);
  }
  for (const Json& band : exchange["ExploitExchange"].Items()) {
    tables.ExploitExchange.push_back({.minLevel = band["minLevel"].AsInt(),
                                      .maxLevel = band["maxLevel"].AsInt(),
                                      .consumeExp = band["consumeExp"].AsInt64(),
                                      .addExploit = band["addExploit"].AsInt64()});
  }
  return tables;
}

OfficeTables OfficeTables::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  const Json exploit = ConfigManager::Instance->GetServerConfig("office/ExploitCfg");
  const Json exchange = ConfigManager::Instance->GetServerConfig("office/ExploitExchangeCfg");
  if (!exploit.IsArray() || !exchange.IsObject())
    ErrorLog("[OfficePosData] the office tables cannot be loaded");
  return Read(exploit, exchange);
}

OfficePosData::OfficePosData(OfficeTables tables)
    : Singleton(this, "OfficePosData", OnDuplicate::KEEP_FIRST, " attempt to create singleton twice!"),
      tables_(std::move(tables)) {}

int OfficePosData::GetNowLevel() {
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::PROP_ACTOR_EXPLOIT_LEVEL));
}

int64_t OfficePosData::GetExploitValue() {
  return static_cast<int64_t>(RolePort::Get().GetAttr(OBJ_ATTR::PROP_ACTOR_EXPLOIT_VALUE));
}

const ExploitExchangeRow* OfficePosData::GetExchangeCfg(int level) const {
  for (const ExploitExchangeRow& band : tables_.ExploitExchange) {
    if (band.minLevel <= level && level <= band.maxLevel) return &band;
  }
  return tables_.ExploitExchange.empty() ? nullptr : &tables_.ExploitExchange.front();
}

const ExploitRow* OfficePosData::GetExploitRow(int office_level) const {
  const auto row = tables_.ExploitCfg.find(office_level);
  return row != tables_.ExploitCfg.end() ? &row->second : nullptr;
}

int OfficePosData::CheckOfficeUpgrade() const {
  const ExploitRow* next = GetExploitRow(GetNowLevel() + 1);
  return next != nullptr && GetExploitValue() >= next->cost ? 1 : 0;
}

}  // namespace ostrel
