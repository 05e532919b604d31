#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/game/role/view/RoleAttrItem.h"
#include "client/game/role/view/RoleAttrRows.h"
#include "client/game/role/view/RolePage.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

class AnimateSprite;
class NumberBar;
class RoleInfoView;
class XuiBaseView;

// The four lines of the intro page, as they read when the page is built.
struct IntroLines {
  std::string prof;
  std::string level;
  std::string guild;
  std::string guild_pos;
};
IntroLines MakeIntroLines();

// The intro page: the role's attributes and combat power, profession, level and guild, the worn equipment
// around the role's model and the buttons to the whole-body bonus tips.
class IntroPage : public RolePage {
 public:
  static constexpr int POWER_EFFECT = 26;
  static constexpr double TEXT_FONT_SIZE = 16;

  explicit IntroPage(XuiBaseView& view);
  ~IntroPage() override;

  void Build() override;
  void Flush(const FlushParams& keys) override;
  void Release() override;

  const ListOf<RoleAttrItem>* GetMainList() const { return main_list_ ? &*main_list_ : nullptr; }
  const ListOf<RoleAttrItem>* GetSecondaryList() const { return fu_list_ ? &*fu_list_ : nullptr; }
  const NumberBar* GetPower() const { return power_.get(); }
  // The worn-equipment panel, while the page is built.
  const RoleInfoView* GetRoleInfo() const { return role_info_.get(); }
  // How often each list was given its rows since the build, for the refresh's callers to see.
  int MainListDraws() const { return main_draws_; }
  int SecondaryListDraws() const { return fu_draws_; }

 private:
  void CreateRoleInfoWidget();
  void CreateZhuAttrList();
  void CreateFuAttrList();
  void CreateRoleText();
  void CreatePower();
  void AttachBonusButtons();
  void DrawMainList();
  void DrawSecondaryList();
  void UpdateAdditionTip() {}

  XuiBaseView& view_;
  std::unique_ptr<RoleInfoView> role_info_;
  std::optional<ListOf<RoleAttrItem>> main_list_;
  std::optional<ListOf<RoleAttrItem>> fu_list_;
  std::shared_ptr<NumberBar> power_;
  std::shared_ptr<AnimateSprite> power_effect_;
  int main_draws_ = 0;
  int fu_draws_ = 0;
};

}  // namespace ostrel
