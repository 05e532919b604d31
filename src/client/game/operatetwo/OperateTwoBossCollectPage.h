#pragma once

#include <optional>

#include "client/game/eventkit/EventPage.h"
#include "client/game/operatetwo/OperateActConfig.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

// One needed item of an exchange row: the item with the count needed, and the bag's count against it.
class CollectBossCellRender : public RenderOf<BossNeedItem> {
 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  std::shared_ptr<GridCell> cell_;
};

// An exchange row: its prize, what it takes and the exchange button (the server decides).
class CollectBossChangeRender : public RenderOf<BossJiziRowCfg> {
 public:
  ListOf<CollectBossCellRender>* GetNeeds() { return needs_ ? &*needs_ : nullptr; }

 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  std::shared_ptr<GridCell> prize_;
  std::optional<ListOf<CollectBossCellRender>> needs_;
};

// The boss-collect exchange: every row of the table against the bag, read at each refresh.
class OperateTwoBossCollectPage : public EventPage {
 public:
  void Flush(const UiNodes& ui) override;
  void Release() override { list_.reset(); }

  ListOf<CollectBossChangeRender>* GetList() { return list_ ? &*list_ : nullptr; }

 private:
  std::optional<ListOf<CollectBossChangeRender>> list_;
};

}  // namespace ostrel
