/*
 * Builds the client's view of an item by copying the server's record and adding texts, a quality
 * colour and converted attributes.
 */
#include "client/game/common/ItemConfig.h"

#include "client/config/TextTables.h"
#include "client/game/common/Colors.h"
#include "protocolcommon/CommonReader.h"

namespace ostrel {

ItemConfig ItemConfig::FromRecord(const ItemConfigRecord& record) {
  ItemConfig config{record};
  config.desc = ItemDesc(record.item_id);
  config.getWay = ItemGetWay(record.item_id);
  config.color = C3b2Str(ItemQualityColor(record.show_quality));
  int position = 0;
  for (const auto& [type, value] : record.attr_list) {
    // Skipped attributes count too: values 5, 0 and 3 fill keys 1 and 3.
    ++position;
    if (value > 0) config.staitcAttrs[position] = {type, CommonReader::ReadObjBuffAttr(type, value)};
  }
  return config;
}

}  // namespace ostrel
