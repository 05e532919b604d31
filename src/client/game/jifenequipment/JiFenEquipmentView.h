#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/game/jifenequipment/JiFenEquipmentData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/Tabbar.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// An exchange row with the treasure points read at the window's refresh.
struct ExchangeRow {
  ExchangeEntry entry;
  int64_t points = 0;
};

// One exchange: the award, what it costs, and the button that sends it. It stays blank until the award's
// configuration is known, and the button waits for that of the item given up.
class ExchangeItemRender : public RenderOf<ExchangeRow> {
 public:
  // Whether the row can be exchanged with what the bag holds and the points.
  static bool CanExchange(const ExchangeRow& row, int64_t held);

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  std::optional<BaseCell> cell_;
};

// One world announcement, in the brace-mark markup.
class WorldRender : public RenderOf<std::string> {
 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}
};

// The treasure-score exchange: a page per exchange group and the world announcements of exchanges.
class JiFenEquipmentView : public XuiBaseView {
 public:
  explicit JiFenEquipmentView(TreasureIntegral table = {});
  ~JiFenEquipmentView() override;

  const std::vector<ExchangeEntry>& Entries(int page) const { return jifen_data_.at(page - 1); }
  ListOf<ExchangeItemRender>* ExchangeList() { return exchange_list_ ? &*exchange_list_ : nullptr; }
  ListOf<WorldRender>* WorldList() { return world_list_ ? &*world_list_ : nullptr; }
  void OnClickTransmitHandler();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void BuildLists();

  TreasureIntegral table_;
  std::vector<std::vector<ExchangeEntry>> jifen_data_;
  int sign_num_ = 0;
  std::optional<Tabbar> tabs_;
  std::optional<ListOf<ExchangeItemRender>> exchange_list_;
  std::optional<ListOf<WorldRender>> world_list_;
  Subscription config_listener_;
  Subscription bag_listener_;
};

}  // namespace ostrel
