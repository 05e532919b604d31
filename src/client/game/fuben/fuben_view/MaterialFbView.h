#pragma once

#include <optional>
#include <string>

#include "client/game/fuben/FubenTables.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"
#include "protocolcommon/protocol/FubenMessages.h"

namespace ostrel {

class FubenData;
class XRichText;

// What the next entry of a material dungeon costs: nothing while the paid entries (with the VIP cards'
// extras) are fewer than the entries left, else the table's cost.
struct MaterialEntryCost {
  bool free = true;
  int item_id = 0;
  int needed = 0;
};
// `vip_cards` says which of the three cards the role holds.
MaterialEntryCost GetMaterialEntryCost(const FuBenRow& row, int rest, const bool (&vip_cards)[3]);

// A row of the dungeon list: name, level and entries left, from the dungeon controller's tables.
class FuBenlListRender : public RenderOf<FubenEnterEntry> {
 public:
  const XRichText* GetText() const { return text_.get(); }

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::shared_ptr<XRichText> text_;
};

// The material dungeon window: the list of material dungeons and, for the chosen one, a detail panel with the
// entries left, the next entry's cost, the pass rewards, and the sweep and enter buttons. While a sweep of
// the chosen dungeon awaits its draw, the buttons draw it, commonly or for ingots.
class MaterialFbView : public XuiBaseView {
 public:
  static constexpr int FasTComplete = 1;
  static constexpr int FasTCompleteDraw = 2;
  static constexpr double SLIDE_SECONDS = 0.5;

  MaterialFbView(const FubenTables& tables, FubenData& data);
  ~MaterialFbView() override;

  void setIntoFubenLayoutVisible(bool is_visible);
  void setMaterialFuBenID(int fuben_id);
  void UpdateFastCompleteView(int is_fast_complete_fuben);

  int GetChosenId() const { return fuben_id_; }
  int GetPendingSweep() const { return pending_sweep_; }
  bool IsDrawState() const { return pending_sweep_ != 0 && pending_sweep_ == fuben_id_; }
  ListView* GetList() { return list_ ? &*list_ : nullptr; }
  ListView* GetAwardList() { return award_list_ ? &*award_list_ : nullptr; }
  void OnClickInto(int button) const;

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void FlushList();
  void FlushCost();
  void FlushAwards();
  void FlushButtons();
  const FuBenRow* Row() const;

  const FubenTables& tables_;
  FubenData& data_;
  int fuben_id_ = 0;
  int pending_sweep_ = 0;
  Vec2 list_home_, detail_home_;
  double list_width_ = 0;
  std::optional<ListView> list_;
  std::optional<ListView> award_list_;
};

}  // namespace ostrel
