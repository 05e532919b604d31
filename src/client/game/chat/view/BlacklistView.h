#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/displays/RoleHeadCell.h"
#include "client/gameui/widgets/ListView.h"
#include "protocolcommon/records/SocietyRecords.h"

namespace ostrel {

class AddBlacklistView;

// One blacklisted player: head, name in the colour of the sex, level, profession in its colour, a stripe on
// odd rows and a tick box. Every refresh of the row clears its tick.
class BlacklistRender : public RenderOf<RelationEntry> {
 public:
  static constexpr double HEAD_SCALE = 0.9;

  bool IsChosen() const { return is_chosen_; }
  // As a click on the tick box.
  void FlipChosen();

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  std::shared_ptr<RoleHeadCell> head_;
  bool is_chosen_ = false;
};

// The chat's own blacklist window: the players of the society blacklist, re-read on every showing and
// refresh, with buttons to add one (through the add window), to take the ticked ones off, and to close. The
// live game keeps its blacklist in the society window; nothing opens this one.
class BlacklistView : public XuiBaseView {
 public:
  BlacklistView();
  ~BlacklistView() override;

  ListOf<BlacklistRender>* GetList() { return list_ ? &*list_ : nullptr; }
  AddBlacklistView& GetAddView() const { return *add_view_; }
  // Asks the server to take every ticked player off the blacklist.
  void RemoveChosen();

  // Binds a button of the layout; an empty handler is logged and binds nothing.
  static void BindClick(const UiNodes& ui, std::string_view name, std::function<void()> handler);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override { list_.reset(); }

 private:
  void FillList();

  std::optional<ListOf<BlacklistRender>> list_;
  std::unique_ptr<AddBlacklistView> add_view_;
};

}  // namespace ostrel
