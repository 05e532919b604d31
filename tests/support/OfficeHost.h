#pragma once

#include <optional>

#include "client/game/office/AchieveOfficePage.h"
#include "client/gameui/XuiBaseView.h"
#include "client/ports/AchievePort.h"

namespace ostrel::test {

// Stands in for the achievement window as the host of the office page: one tab with the page's layout,
// refreshed on the office controller's request.
class OfficeHost : public XuiBaseView, public AchievePort {
 public:
  OfficeHost() {
    config_tab = {{"office_ui_cfg", "layout_office", {0}}};
    texture_path_list = {"res/xui/office.png"};
  }

  AchieveOfficePage& Page() { return *page_; }
  void FlushOfficePage() override { Flush(); }

 protected:
  void LoadCallBack(int, int loaded_times) override {
    if (loaded_times != 1) return;
    page_.emplace(*this);
    page_->InitOffice();
  }
  void ShowIndexCallBack(int) override { Flush(); }
  void OnFlush(const FlushParams&, int) override {
    if (page_) page_->FlushOffice();
  }
  void ReleaseCallBack() override {
    if (page_) page_->ReleaseOffice();
    page_.reset();
  }

 private:
  std::optional<AchieveOfficePage> page_;
  AchievePort::Binding binding_{*this};
};

}  // namespace ostrel::test
