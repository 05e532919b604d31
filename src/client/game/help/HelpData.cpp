#include "client/game/help/HelpData.h"

#include <ctime>

#include "client/utils/TimeUtil.h"

namespace ostrel {

HelpData::HelpData(std::vector<HelperType> types, std::vector<HelperRow> rows)
    : Singleton(this, "HelpData"), types_(std::move(types)), rows_(std::move(rows)) {}

std::vector<std::string> HelpData::GetHelpNameList() const {
  std::vector<std::string> names;
  for (const HelperType& type : types_) names.push_back(type.type_name);
  return names;
}

std::vector<HelperRow> HelpData::GetHelpListByType(int type) const {
  std::vector<HelperRow> rows;
  for (const HelperRow& row : rows_) {
    if (row.type == type) rows.push_back(row);
  }
  return rows;
}

std::string HelpData::GmLine() const {
  if (open_server_info_.gm_level <= 0) return {};
  const std::tm local = TimeUtil::ServerLocalTime(static_cast<int64_t>(open_server_info_.open_server_time));
  char text[64];
  const size_t length = std::strftime(text, sizeof(text), "%Y-%m-%d %X", &local);
  return std::string(text, length);
}

}  // namespace ostrel
