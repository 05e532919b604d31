/*
 * Builds the coloured text marks and looks up the labels that the detail windows share, with an
 * empty string where Language has no entry.
 */
#include "client/game/tips/TipText.h"

#include "client/config/Language.h"
#include "client/gameui/richtext/RichTextUtil.h"

namespace ostrel::TipText {
namespace {

constexpr std::string_view BUY_PRICE_COLOR = "1cf21c";

}  // namespace

std::string Colored(std::string_view hex, std::string_view text) {
  // Colour ff3934 and text 12 give {wordcolor;ff3934;12}.
  return "{wordcolor;" + std::string(hex) + ";" + RichTextUtil::Escape(text) + "}";
}

std::string ButtonLabel(TipHandle code) {
  return Language::Find("Tip", "ButtonLabel", static_cast<int>(code)).value_or("");
}

std::string ProfName(int prof) {
  return Language::Find("Common", "ProfName", prof).value_or("");
}

std::string BuyPriceLine(ItemTipFrom from, const ItemTipParam& param) {
  // The price is optional, so it is tested before it is read below.
  if (from != ItemTipFrom::FROM_CONSIGN_ON_BUY || !param.item_price) return {};
  return Colored(BUY_PRICE_COLOR, Language::Format("Consign", "BuyPrice", *param.item_price));
}

}  // namespace ostrel::TipText
