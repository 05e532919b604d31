#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/game/role/view/RolePage.h"
#include "client/game/title/TitleData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class RoleDisplay;
class Title;
class XuiBaseView;

// The time left of a timed title: whole days and "天" from one day on, else "h:m:s" without leading zeros.
std::string TitleTimeText(int64_t seconds);

// A row of the titles list: the title's picture in ph_title_picture, greyed while not owned or ended, and
// the worn mark.
class TitleListRender : public RenderOf<TitleCfg> {
 public:
  TitleListRender();
  ~TitleListRender() override;

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::unique_ptr<Title> picture_;
};

// The titles page: every title, the role's model with the chosen title over its head, the chosen one's
// attributes, description and time left (counted down each second), the totals of the active titles, and the
// button that asks to wear the chosen title, which reads as worn, and asks nothing, while it is worn.
class TitlePage : public RolePage {
 public:
  static constexpr int ATTR_LINES = 6;
  static constexpr double ROW_GAP = 5;

  explicit TitlePage(XuiBaseView& view);
  ~TitlePage() override;

  void Build() override;
  void Flush(const FlushParams& keys) override;
  void Release() override;

  void ChooseTitle(int title_id);
  std::optional<int> GetChosen() const { return chosen_; }
  const ListOf<TitleListRender>* GetList() const { return list_ ? &*list_ : nullptr; }
  bool IsCounting() const { return countdown_.IsActive(); }

 private:
  void FlushTimeLine();
  void ShowWearButton();
  void ShowListPanel(bool shows_list);
  void ShowModel();

  XuiBaseView& view_;
  std::unique_ptr<RoleDisplay> model_;
  std::optional<ListOf<TitleListRender>> list_;
  std::optional<int> chosen_;
  bool shows_list_ = true;
  Subscription countdown_;
};

}  // namespace ostrel
