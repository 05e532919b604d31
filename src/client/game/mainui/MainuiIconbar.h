#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/config/Exports.h"
#include "client/game/mainui/MainuiIconTable.h"
#include "client/game/mainui/MainuiParts.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class Alert;
class MainUiIcon;
class MainuiView;
class XButton;
class XImage;
class XLayout;
class XText;

// The next function to unlock, as the function preview panel shows it.
struct MainuiPreviewEntry {
  int show_level = 0;   // The panel shows from this level.
  int click_level = 0;  // The function can be claimed from this level.
  std::string icon;     // The guide images "<icon>_icon" and "<icon>_name".
  bool is_special = false;
  bool offer = false;  // Open the preview window: the preview has just become claimable.
};

// The icons through which the player opens the feature windows: the bottom function row (out of sight until
// the function layout), the top-right grid with the boss icon (folded by the arrow, a target head or a
// dungeon), the right-hand row and the month card; plus the function preview panel and the two buttons of the
// experience dungeon.
class MainuiIconbar : public MainuiIconbarPart {
 public:
  static constexpr int RIGHT_ROW_EFFECT = 25;
  static constexpr int GLOW_EFFECT = 23;
  static constexpr int MONTH_CARD_EFFECT = 37;
  static constexpr double FOLD_SECONDS = 0.1;

  // The window switches the layout; a bar without a window (a test's) has no switch.
  explicit MainuiIconbar(MainuiView* view = nullptr);
  ~MainuiIconbar() override;

  void Init(MainuiMultiLayout& root) override;
  MainuiMultiLayout* GetNeedAnimUiLayout() const override { return bottom_.get(); }
  GuideTarget OnGetUiNode(std::string_view node_name) override;

  void IconbarRemindGroupChange(std::string_view group, int sum) override;
  void UpdateIconPos() override;
  void OnPassiveChangeState(bool is_show) override;
  void SetFubenShieldVisible(bool visible) override;
  void hideFreePanel(bool visible) override;
  void SetFreePanelShield(bool shielded) override;
  void SetExpFbIconVis(bool visible) override;
  MainUiIcon* GetFunIconByName(std::string_view res_name) const override;

  void OnClickIcon(const MainUiIcon& icon);
  void OnClickArrow();
  void ShowIconBar();
  void HideIconBar();
  void changOpenFuncState(const std::optional<MainuiPreviewEntry>& entry);
  void SetStartSummonMageBtnTouch(bool enabled);
  void SetExpFbSummonMageCount(int count);
  void OnClickSummonMage();
  void OnClickFlushMonster();
  int GetDownLayoutCanShowIconIndex() const;

  bool IsArrowUp() const { return is_arrow_up_; }
  bool IsActiveHide() const { return is_active_hide_; }
  MainuiMultiLayout* GetGrid() const { return grid_.get(); }
  MainuiMultiLayout* GetBottomRow() const { return bottom_.get(); }
  MainUiIcon* GetBossIcon() const { return boss_icon_.get(); }
  XButton* GetArrow() const { return arrow_.get(); }
  XButton* GetSwitchButton() const { return switch_button_.get(); }
  const std::vector<std::unique_ptr<MainUiIcon>>& GetIcons(std::string_view area) const;
  XLayout* GetPreviewPanel() const { return preview_panel_.get(); }
  XText* GetPreviewText() const { return preview_text_.get(); }
  MainuiMultiLayout* GetExpPanel() const { return exp_panel_.get(); }
  XText* GetSummonCountText() const { return summon_count_.get(); }
  XButton* GetStartWavesButton() const { return start_waves_.get(); }
  Alert* GetSummonAlert() const { return summon_alert_.get(); }

 private:
  struct Area {
    std::shared_ptr<MainuiMultiLayout> group;
    std::vector<std::unique_ptr<MainUiIcon>> icons;
  };

  bool CanShow(const MainuiIconRow& row) const;
  const MainuiIconRow* RowOf(const MainUiIcon& icon) const;
  Area& AreaOf(std::string_view area);
  void MakeIcon(const MainuiIconRow& row);
  void CreatePreviewPanel(Size screen);
  void ShowPreviewPanel(bool wanted);
  void CreateExpPanel(Size screen);
  void SendExpFb(bool summon);

  MainuiView* view_ = nullptr;
  MainuiMultiLayout* root_ = nullptr;
  MainuiIconTable table_;
  std::vector<FunOpenRow> fun_open_rows_;
  bool is_arrow_up_ = true;
  bool is_active_hide_ = false;
  std::shared_ptr<XButton> arrow_;
  std::shared_ptr<MainuiMultiLayout> top_right_;
  std::shared_ptr<MainuiMultiLayout> grid_;
  std::shared_ptr<MainuiMultiLayout> bottom_;
  std::shared_ptr<MainuiMultiLayout> right_;
  std::shared_ptr<MainuiMultiLayout> month_;
  Area top1_;
  Area top2_;
  Area top3_;
  Area top4_;
  std::unique_ptr<MainUiIcon> boss_icon_;
  double grid_room_ = 0;  // From the top-right block's right edge to the month card's right edge.
  double lower_grid_room_ = 0;  // From the top-right block's right edge to the own head bar's right edge.
  std::shared_ptr<XButton> switch_button_;
  std::map<std::string, MainUiIcon*, std::less<>> remind_icon_list_;
  std::map<const MainUiIcon*, const MainuiIconRow*> rows_;
  std::shared_ptr<XLayout> preview_panel_;
  std::shared_ptr<XImage> preview_icon_;
  std::shared_ptr<XImage> preview_name_;
  std::shared_ptr<XText> preview_text_;
  bool is_preview_wanted_ = false;    // The preview and its window call for the panel.
  bool is_preview_shielded_ = false;  // A scene's own panel stands in its place.
  std::shared_ptr<MainuiMultiLayout> exp_panel_;
  std::shared_ptr<XButton> summon_;
  std::shared_ptr<XButton> start_waves_;
  std::shared_ptr<XText> summon_count_;
  std::unique_ptr<Alert> summon_alert_;
  Subscription fold_timer_;
  Subscription target_binding_;
};

}  // namespace ostrel
