#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class RoleDisplay;
class XText;
struct ItemConfigRecord;

// The castle war window: the last war's winning guild with five figures of its leaders and the next start
// on the show page, a description page, an award page with a popup per leading post, and a button that
// travels towards the war.
class GongChengWarView : public XuiBaseView {
 public:
  static constexpr int SHOW_PAGE = 1;
  static constexpr int DESC_PAGE = 2;
  static constexpr int AWARD_PAGE = 3;

  GongChengWarView();
  ~GongChengWarView() override;

  void OnFlushShowView();
  void OnFlushAwardView();
  void OnChangeViewShow(int page);
  void OnClickAwardBox(int post);
  void ItemDataChangeCallback(const std::vector<ItemConfigRecord>& arrived);

  int GetShowViewIndex() const { return show_view_index_; }
  RoleDisplay* Figure(int slot) const;  // 1 to 5; null before the layout.
  ListOf<BaseCell>* WinAwardList() { return win_list_ ? &*win_list_ : nullptr; }
  ListOf<BaseCell>* FailAwardList() { return fail_list_ ? &*fail_list_ : nullptr; }
  ListOf<BaseCell>* TipsAwardList() { return tips_list_ ? &*tips_list_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void CreateLists();
  void CreateFigures();
  void ShowPage(int page);

  int show_view_index_ = SHOW_PAGE;
  std::optional<ListOf<BaseCell>> win_list_;
  std::optional<ListOf<BaseCell>> fail_list_;
  std::optional<ListOf<BaseCell>> tips_list_;
  std::vector<std::unique_ptr<RoleDisplay>> figures_;
  std::vector<XText*> name_texts_;
  Subscription item_config_listener_;
};

}  // namespace ostrel
