#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/boss/BossData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/NumberBar.h"
#include "engine/Node.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class BossCtrl;
class UiNodes;
class XImage;

// A soul-energy offer of the soul page's quick-buy panel: the item, its name in its quality's colour, the
// price with its money's icon, and a button that buys and uses it. A row whose item is not yet known waits
// for the item's configuration.
class SoulShopRender : public RenderOf<ShopItemRow> {
 public:
  void Buy() const;
  bool IsWaiting() const { return waiting_.IsActive(); }

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::optional<BaseCell> cell_;
  Subscription waiting_;
};

// The boss window's soul page, which no tab shows: one grade page at a time with its 12 points, the page's
// title, the soul energy, and three panels sharing the lower half (the current point's attributes and score,
// the quick buy of soul energy, the exchange of role levels for energy). It draws over the window's layout
// node `layout_shouhun` and reads the role through the role port; the rules are BossSoulPage's.
class BossSoulPanel {
 public:
  static constexpr int POINTS = 12;
  static constexpr double GAIN_SECONDS = 1.5, TURN_SECONDS = 0.5;
  static constexpr std::string_view FIGHT = "fight", QUICK_BUY = "quick_buy", EXCHANGE = "exchange";

  BossSoulPanel(const UiNodes& ui, BossCtrl& ctrl);
  ~BossSoulPanel();
  BossSoulPanel(const BossSoulPanel&) = delete;
  BossSoulPanel& operator=(const BossSoulPanel&) = delete;

  // Redraws for the role's soul count. With a jump the page of the current grade (of the next one when the
  // current is full) shows at once; without, a full grade turns to the next page after TURN_SECONDS.
  void Flush(bool jump);
  int ShownPage() const { return page_; }
  int PageCount() const;
  // Shows page `page` when every grade before it is full; otherwise floats the refusal and stays.
  bool TurnTo(int page);
  void ShowChild(std::string_view child);
  std::string_view ShownChild() const { return child_; }
  // The effect shown on each point of the page: BossSoulPage::ACTIVE_EFFECT, NEXT_EFFECT or 0.
  const std::array<int, POINTS>& PointEffects() const { return effects_; }
  // The fight panel's attribute lines as markup, with the gains of the last change while they show.
  const std::vector<std::string>& AttrLines() const { return attr_lines_; }
  const NumberBar& Power() const { return power_; }
  ListOf<SoulShopRender>& ShopList() { return shop_list_; }

  void OnClickPoint(int point);
  // Reactions to the role's soul count (which also lets the next activation be sent), energy, level and
  // circle, for a window that registers them.
  void OnSoulChange();
  void OnEnergyChange();
  void OnLevelChange();

 private:
  void DrawPage();
  void DrawTitle();
  void DrawEnergy();
  void DrawFight(bool show_gains);
  void DrawExchange();
  void ShowTips(std::string_view content_key, std::string_view title_key) const;

  const UiNodes& ui_;
  BossCtrl& ctrl_;
  int page_ = 1;
  int drawn_count_ = -1;  // The soul count the fight panel was last drawn for.
  std::string_view child_ = FIGHT;
  std::array<int, POINTS> effects_{};
  std::array<std::shared_ptr<XImage>, POINTS> point_nodes_;
  std::vector<SoulAttr> drawn_attrs_;
  std::map<int, double> gains_;
  std::vector<std::string> attr_lines_;
  NumberBar power_;
  ListOf<SoulShopRender> shop_list_;
  Subscription gain_timer_, turn_timer_;
};

}  // namespace ostrel
