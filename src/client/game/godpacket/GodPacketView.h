#pragma once

#include <optional>

#include "client/game/godpacket/GodPacketRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

// The gift-pack window: one list of the packs, the unclaimed ones first, sorted again at every refresh.
class GodPacketView : public XuiBaseView {
 public:
  static constexpr double ITEM_SPACE = 5;

  GodPacketView();
  ~GodPacketView() override;

  const ListOf<GodPacketRender>* GetList() const { return list_ ? &*list_ : nullptr; }
  ListOf<GodPacketRender>* GetList() { return list_ ? &*list_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void FillList();

  std::optional<ListOf<GodPacketRender>> list_;
};

}  // namespace ostrel
