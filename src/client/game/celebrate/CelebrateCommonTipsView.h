#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "engine/base/Json.h"

namespace ostrel {

// The lottery tower's floor preview: up to eight prizes of one floor under a title, and a confirm button
// that closes it. Opened only by CelebrateCtrl; it needs no name in the window registry.
class CelebrateCommonTipsView : public XuiBaseView {
 public:
  static constexpr int CELLS = 8;

  CelebrateCommonTipsView();

  void SetPagodaData(std::vector<Json> data, std::string title);
  const BaseGrid* GetGrid() const { return grid_ ? &*grid_ : nullptr; }
  const std::vector<Json>& GetPagodaData() const { return pagoda_data_; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override { Fill(); }
  void ReleaseCallBack() override { grid_.reset(); }

 private:
  void Fill();

  std::vector<Json> pagoda_data_;
  std::string tit_name_;
  std::optional<BaseGrid> grid_;
};

}  // namespace ostrel
