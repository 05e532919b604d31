#pragma once

#include <memory>

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

class RoleInfoView;

// Another player's figure and worn pieces, with the level, guild and marriage lines, from BrowseData.
class BrowseView : public XuiBaseView {
 public:
  BrowseView();
  ~BrowseView() override;

  RoleInfoView* GetRoleInfo() const { return role_info_.get(); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  std::unique_ptr<RoleInfoView> role_info_;
};

}  // namespace ostrel
