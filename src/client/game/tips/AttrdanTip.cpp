/*
 * Builds the title and text of a tip that lists pills and their combined attributes.
 * `BuildAttrdanContent` writes a line for each pill with a positive count and sums the attributes
 * as it goes.
 */
#include "client/game/tips/AttrdanTip.h"

#include "client/config/Language.h"
#include "client/game/common/AttributeMath.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/role/RoleData.h"
#include "client/ports/ItemPort.h"

namespace ostrel {

std::string AttrdanTitle(SHUXINGDAN_TYPE type) {
  return Language::Text("Tip", "AttrdanTitle", static_cast<int>(type));
}

std::string BuildAttrdanContent(const std::vector<AttrdanEntry>& list) {
  std::string content;
  CommonDataManager::AttrList total;
  for (const AttrdanEntry& pill : list) {
    if (pill.count <= 0) continue;
    const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(pill.id);
    const std::string name = config != nullptr ? config->name : std::to_string(pill.id);
    content += Language::Format("Tip", "AttrdanLine", name, pill.count) + "\n";
    // A pill without an item record keeps its line, under its id, but adds nothing to the total.
    if (config == nullptr) continue;
    CommonDataManager::AttrList attrs;
    for (const auto& [position, attr] : ItemConfig::FromRecord(*config).staitcAttrs) attrs.push_back(attr);
    total = CommonDataManager::AddAttr(total, CommonDataManager::MulAtt(attrs, pill.count));
  }
  // This also covers a list whose counts are all zero or less.
  if (content.empty()) return Language::Text("Tip", "AttrdanNone");
  std::vector<AttrBonus> bonuses;
  for (const AttrEntry& attr : total) bonuses.push_back({attr.type, attr.value});
  // The heading for the total is left out when no listed item gave an attribute.
  if (!bonuses.empty())
    content += Language::Text("Tip", "AttrdanTotal") + "\n" + RoleData::FormatAttrContent(bonuses);
  return content;
}

}  // namespace ostrel
