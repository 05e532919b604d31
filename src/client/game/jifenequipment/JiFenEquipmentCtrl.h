#pragma once

#include <memory>

#include "client/game/common/BaseController.h"
#include "client/game/jifenequipment/JiFenEquipmentData.h"
#include "client/game/jifenequipment/JiFenEquipmentView.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The controller of the treasure-score exchange: keeps the world announcements of exchanges and sends the
// exchange of one row. The server answers through the bag and the points.
class JiFenEquipmentCtrl : public BaseController, public Singleton<JiFenEquipmentCtrl> {
 public:
  explicit JiFenEquipmentCtrl(TreasureIntegral table = TreasureIntegral::Load());
  ~JiFenEquipmentCtrl() override;

  JiFenEquipmentData& Data() { return *data_; }
  JiFenEquipmentView& View() { return *view_; }

  // Exchanges group `type_index`'s row `index_id`: the request names the row by its number across the
  // groups, with the count that marks an exchange. A row that the table does not have is logged, not sent.
  void SendIntegralExchangeBagReq(int type_index, int index_id) const;
  static void SendGetFullScaleAnnouncementInfReq();

 private:
  void OnQuanFuGongGao(const SCFullScaleInfo& message);
  void OnAddQuanFuGongGao(const SCAddAllServerInfo& message);

  TreasureIntegral table_;
  std::unique_ptr<JiFenEquipmentData> data_;
  std::unique_ptr<JiFenEquipmentView> view_;
};

}  // namespace ostrel
