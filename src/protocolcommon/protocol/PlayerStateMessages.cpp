#include "protocolcommon/protocol/PlayerStateMessages.h"

#include "protocolcommon/KeyedList.h"
#include "engine/base/Text.h"

namespace ostrel {
namespace {

void OptionFields(MsgAdapter& io, GameOptions& options) {
  KeyedList<int32_t>(io, options);
  if (!io.IsReading()) return;
  for (auto& [slot, option] : options) option.index = slot;
}

}  // namespace

void CSGameOptionsSaveReq::Fields(MsgAdapter& io) {
  if (io.IsReading()) return OptionFields(io, save_list);
  // An entry that is left out is not counted either, or the server would read past the end.
  GameOptions sent(save_list.begin(), save_list.lower_bound(GAME_OPTION_SLOTS));
  OptionFields(io, sent);
}

void SCGameSetData::Fields(MsgAdapter& io) {
  OptionFields(io, save_list);
}

CSOnClickFuncLink CSOnClickFuncLink::FromLink(std::string_view link) {
  const size_t bar = link.find('|');
  const std::string_view number = bar == std::string_view::npos ? "" : link.substr(bar + 1);
  return {.param = ToInt(ParseNumber(number).value_or(0)).value_or(0),
          .funcName = std::string(link.substr(0, bar))};
}

}  // namespace ostrel
