#pragma once

// The pages of the server revelry window: the boss-drop exchange, the online rewards, the single- and
// accumulated-recharge rewards and the monster-hunt showcase. Everything shown comes from the table, the bag
// and the server's blocks; every button sends its request and the server decides.

#include <memory>
#include <optional>

#include "client/game/eventkit/AwardEntry.h"
#include "client/game/eventkit/EventPage.h"
#include "client/game/operatetwo/OperateActTwoCell.h"
#include "client/game/serverrevelry/ServerRevelryActData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ButtonGlow.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/NumberBar.h"

namespace ostrel {

class AnimateSprite;

// One needed item of an exchange row: the item and the bag's count against the count needed.
class BossCellRender : public RenderOf<RevelryNeedItem> {
 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  std::shared_ptr<GridCell> cellItem;
};

// An exchange row: its reward, what it takes and the exchange button, never disabled.
class BossCollectChangeRender : public RenderOf<RevelryExchangeRow> {
 public:
  ListOf<BossCellRender>* GetNeeds() { return collect_cell_list ? &*collect_cell_list : nullptr; }
  void ClickCollectBoss();

 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  std::shared_ptr<GridCell> nowItem;
  std::optional<ListOf<BossCellRender>> collect_cell_list;
};

class RevelryBossCollectPage : public EventPage {
 public:
  void Init(const UiNodes& ui) override { Flush(ui); }
  void Flush(const UiNodes& ui) override;
  void Release() override { boss_collect_list.reset(); }

  ListOf<BossCollectChangeRender>* GetList() { return boss_collect_list ? &*boss_collect_list : nullptr; }

 private:
  std::optional<ListOf<BossCollectChangeRender>> boss_collect_list;
};

// An online row: its picture, its rewards, and a claim button greyed until the time is reached, which gives
// way to the claimed stamp.
class ServerOnlineRewardRender : public RenderOf<RevelryOnlineRowState> {
 public:
  const ButtonGlow& Glow() const { return draw_eff; }
  void OnClickGetOnlineRewardBtn();

 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  AwardRow online_reward_list;
  ButtonGlow draw_eff;
};

// Today's online time, ticking every second, over the online rows of the last evaluation.
class RevelryOnlinePage : public EventPage {
 public:
  void Init(const UiNodes& ui) override { Flush(ui); }
  void Flush(const UiNodes& ui) override;
  void Tick(const UiNodes& ui) override { UpdateLabel(ui); }
  void Release() override { online_list.reset(); }

  ListOf<ServerOnlineRewardRender>* GetList() { return online_list ? &*online_list : nullptr; }

 private:
  static void UpdateLabel(const UiNodes& ui);

  std::optional<ListOf<ServerOnlineRewardRender>> online_list;
};

// A recharge row of either recharge tab: its target, its rewards, and its button, glow and stamp by the
// server's flag; a flag missing from the block leaves the row as it was.
struct RevelryChargeRow {
  int index = 0;  // Its position from 1.
  int type = 0;   // SingleRechargeType or LeijiRechargeType.
  const RevelryYuanbaoRow* cfg = nullptr;
};

class RevelryChargeRender : public RenderOf<RevelryChargeRow> {
 public:
  int GetDrawFlag() const { return draw_flag; }
  const ButtonGlow& Glow() const { return glow_; }
  void OnClickBtnDraw();

 protected:
  struct Nodes {
    const char* reward_place;
    const char* reward_parent;
    const char* stamp;
    const char* button;
  };
  explicit RevelryChargeRender(Nodes nodes) : nodes_(nodes) {}
  virtual void ShowTarget(const RevelryChargeRow& row) = 0;

  void CreateChild() override;
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  void ShowLook(bool glows, bool stamped);

  Nodes nodes_;
  AwardRow awards_;
  ButtonGlow glow_;
  int draw_flag = -1;
};

// The single-recharge row draws its target in digit pictures.
class ServerRevelryAloneChargeRender : public RevelryChargeRender {
 public:
  ServerRevelryAloneChargeRender();

 protected:
  void CreateChild() override;
  void ShowTarget(const RevelryChargeRow& row) override;

 private:
  std::optional<NumberBar> target_;
};

// The accumulated-recharge row writes its target.
class ServerRevelryTotalChargeRender : public RevelryChargeRender {
 public:
  ServerRevelryTotalChargeRender();

 protected:
  void ShowTarget(const RevelryChargeRow& row) override;
};

template <class Render>
class RevelryChargePage : public EventPage {
 public:
  struct Nodes {
    const char* parent;
    const char* list_place;
    const char* item_layout;
    const char* total_label;  // Or null.
  };
  RevelryChargePage(int type, Nodes nodes) : type_(type), nodes_(nodes) {}

  void Init(const UiNodes& ui) override { Flush(ui); }
  void Flush(const UiNodes& ui) override;
  void Release() override { list_.reset(); }

  ListOf<Render>* GetList() { return list_ ? &*list_ : nullptr; }

 private:
  int type_;
  Nodes nodes_;
  std::optional<ListOf<Render>> list_;
};

using RevelryAloneChargePage = RevelryChargePage<ServerRevelryAloneChargeRender>;
using RevelryTotalChargePage = RevelryChargePage<ServerRevelryTotalChargeRender>;

// The monster hunt's rewards for the main role; nothing to send.
class RevelryMonsterPage : public EventPage {
 public:
  void Init(const UiNodes& ui) override { Flush(ui); }
  void Flush(const UiNodes& ui) override;
  void Release() override { row_.reset(); }

  OperateActTwoCellRow* GetRow() { return row_ ? &*row_ : nullptr; }

 private:
  std::optional<OperateActTwoCellRow> row_;
};

}  // namespace ostrel
