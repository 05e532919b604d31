#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/game/common/ItemTipFrom.h"
#include "client/game/common/ItemTipParam.h"
#include "client/game/tips/TipHandle.h"

// The pieces of text that the detail windows share.
namespace ostrel::TipText {

inline constexpr std::string_view LABEL_COLOR = "ffe199";
inline constexpr std::string_view VALUE_COLOR = "fff7d8";
inline constexpr std::string_view UNMET_COLOR = "ff3934";

// The text in the rich-text colour mark; the text is escaped, so it shows as it is.
std::string Colored(std::string_view hex, std::string_view text);

// The label of a button, Language Tip.ButtonLabel [code]; empty for a code without one.
std::string ButtonLabel(TipHandle code);

// The name of a profession number (0 for any), Language Common.ProfName.
std::string ProfName(int prof);

// The price line of a market row's item, Language Consign.BuyPrice in green, drawn in the detail window
// whose buy button pays it; empty for any other origin or a row without a price.
std::string BuyPriceLine(ItemTipFrom from, const ItemTipParam& param);

}  // namespace ostrel::TipText
