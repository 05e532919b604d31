/*
 * Makes a fixed number of title emblems on the first Show and reuses them from then on. Until then
 * the list is empty, so the other methods have nothing to work on.
 */
#include "client/gameui/board/TitleSlots.h"

namespace ostrel {

void TitleSlots::Show(std::span<const int> ids) {
  if (titles_.empty()) {
    for (int i = 0; i < count_; ++i) {
      auto title = std::make_unique<Title>();
      root_->addChild(title->GetView());
      titles_.push_back(std::move(title));
    }
  }
  // Writes every slot on each call, so a title left from a longer list is hidden; ids beyond the
  // last slot are ignored.
  for (size_t i = 0; i < titles_.size(); ++i) titles_[i]->SetTitleId(i < ids.size() ? ids[i] : 0);
}

void TitleSlots::Place(double base, std::span<const double> offsets) {
  for (size_t i = 0; i < titles_.size() && i < offsets.size(); ++i)
    titles_[i]->SetPosition(0, base + offsets[i]);
}

void TitleSlots::SetVisible(bool is_visible) {
  for (const std::unique_ptr<Title>& title : titles_) title->SetVisible(is_visible);
}

void TitleSlots::RemoveAll() {
  for (const std::unique_ptr<Title>& title : titles_) title->RemoveAll();
}

const Title* TitleSlots::Get(int index) const {
  if (index < 0 || index >= static_cast<int>(titles_.size())) return nullptr;
  return titles_[index].get();
}

}  // namespace ostrel
