/*
 * Shows the role's money in registered texts. AddText fills a text at once and files it under its
 * attribute; after that, attribute changes reach it through Write, and OnFlush reads everything
 * again.
 */
#include "client/gameui/widgets/MoneyBar.h"

#include <fmt/core.h>

#include "client/gameui/UiNodes.h"
#include "client/ports/RolePort.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

void ShowAmount(XText& text, double amount) {
  text.setString(fmt::format("{}", amount));
}

}  // namespace

MoneyBar::MoneyBar()
    : attr_observer_(RolePort::Get().NotifyAttrChange(
          [this](const RoleAttrChange& change) { Write(change.slot, change.value); })) {}

void MoneyBar::SetView(const NodeMap& view_t) {
  AddText(OBJ_ATTR::ACTOR_COIN, view_t.Find<XText>("coin_txt"));
  AddText(OBJ_ATTR::ACTOR_BIND_COIN, view_t.Find<XText>("bindcoin_txt"));
  AddText(OBJ_ATTR::ACTOR_GOLD, view_t.Find<XText>("gold_txt"));
  AddText(OBJ_ATTR::ACTOR_BIND_GOLD, view_t.Find<XText>("bindgold_txt"));
}

void MoneyBar::OnFlush() {
  for (const auto& [slot, text] : texts_) ShowAmount(*text, RolePort::Get().GetAttr(slot));
}

void MoneyBar::AddText(int slot, XText* text) {
  // SetView passes null for a text that the layout lacks.
  if (text == nullptr) return;
  ShowAmount(*text, RolePort::Get().GetAttr(slot));
  // Shared ownership keeps the text valid after its layout has let it go.
  texts_.emplace(slot, std::static_pointer_cast<XText>(text->shared_from_this()));
}

void MoneyBar::Write(int slot, double value) {
  for (const auto& [text_slot, text] : texts_) {
    if (text_slot == slot) ShowAmount(*text, value);
  }
}

}  // namespace ostrel
