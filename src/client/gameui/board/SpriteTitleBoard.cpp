#include "client/gameui/board/SpriteTitleBoard.h"

#include "client/gameui/XUI.h"
#include "client/ports/RolePort.h"

namespace ostrel {

SpriteTitleBoard::SpriteTitleBoard() : root_title_node_(XUI::CreateLayout(0, 0, 0, 0)) {}

void SpriteTitleBoard::CreateSlots() {
  if (!title_list_view_.empty()) return;
  for (int i = 0; i < SLOT_COUNT; ++i) {
    auto title = std::make_unique<Title>();
    root_title_node_->addChild(title->GetView());
    title_list_view_.push_back(std::move(title));
  }
}

void SpriteTitleBoard::CreateTitleEffect(const Record& record) {
  CreateSlots();
  // One title only, so ordering the titles by their show level changes nothing.
  for (size_t i = 0; i < title_list_view_.size(); ++i) {
    title_list_view_[i]->SetTitleId(i == 0 ? record.use_jingling_titleid : 0);
  }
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
  const double base = (h + MODEL_GAP) / (scale != 0 ? scale : 1);
  for (size_t i = 0; i < title_list_view_.size(); ++i) {
    title_list_view_[i]->SetPosition(0, base + SLOT_OFFSETS[i]);
  }
}

void SpriteTitleBoard::SetTitleVisible(bool is_visible) {
  for (const std::unique_ptr<Title>& title : title_list_view_) title->SetVisible(is_visible);
}

void SpriteTitleBoard::RemoveTitleList() {
  for (const std::unique_ptr<Title>& title : title_list_view_) title->RemoveAll();
}

const Title* SpriteTitleBoard::GetSlot(int index) const {
  if (index < 0 || index >= static_cast<int>(title_list_view_.size())) return nullptr;
  return title_list_view_[index].get();
}

}  // namespace ostrel
