/*
 * Passes the sprite's one title to a shared set of slots and turns the owner's height into their
 * base. The slots are made by the first CreateTitleEffect, so placing or hiding them before it
 * does nothing.
 */
#include "client/gameui/board/SpriteTitleBoard.h"

#include "client/gameui/XUI.h"
#include "client/ports/RolePort.h"

namespace ostrel {

SpriteTitleBoard::SpriteTitleBoard()
    : root_title_node_(XUI::CreateLayout(0, 0, 0, 0)), title_list_view_(root_title_node_, SLOT_COUNT) {}

void SpriteTitleBoard::CreateTitleEffect(const Record& record) {
  // One title only, so ordering the titles by their show level changes nothing.
  const int ids[] = {record.use_jingling_titleid};
  title_list_view_.Show(ids);
}

std::vector<int> SpriteTitleBoard::FilterTitle(const std::vector<int>& title_list) {
  std::vector<int> kept;
  for (const int id : title_list) {
    if (RolePort::Get().IsJingLingTitle(id)) kept.push_back(id);
  }
  return kept;
}

void SpriteTitleBoard::SetTitleListOffsetY(double h) {
  const double scale = root_title_node_->getScale();
  // Divided by the root's scale because the slots are its children: h = 100 at scale 2 gives (100
  // + 55) / 2 = 77.5, so slot 1 lies at 87.5.
  title_list_view_.Place((h + MODEL_GAP) / (scale != 0 ? scale : 1), SLOT_OFFSETS);
}

void SpriteTitleBoard::SetTitleVisible(bool is_visible) {
  title_list_view_.SetVisible(is_visible);
}

void SpriteTitleBoard::RemoveTitleList() {
  title_list_view_.RemoveAll();
}

}  // namespace ostrel
