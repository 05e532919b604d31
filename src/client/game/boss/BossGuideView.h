#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/game/boss/BossData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"
#include "client/ports/BossPort.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// A boss of the current scene as the guide panel lists it.
struct GuideBossRow {
  BossRefresh boss;
  std::string name;
  int level = 0;
};

// A row of the guide panel: the boss's name with its time until it returns, or that it is out; a click walks
// the role to the boss's map label and fights it there.
class GuideBossRender : public RenderOf<GuideBossRow> {
 public:
  // "name(mm:ss)" while the boss is away (minutes within the hour), "name(<appeared>)" while it lives.
  static std::string Text(const GuideBossRow& row);
  void OnClick() override;

 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}
};

// The panel over the scene that lists the bosses of the current scene with live countdowns, the bosses out
// first and within each part the higher levels first. Open, it refreshes once a second.
class BossGuideView : public XuiBaseView {
 public:
  explicit BossGuideView(const BossData& data);
  ~BossGuideView() override;

  // The bosses of `scene_id` among `bosses`, counted down to `frame_now`, named and sorted.
  static std::vector<GuideBossRow> BuildRows(std::vector<BossRefresh> bosses, int scene_id, double frame_now,
                                             const BossData& data);
  ListOf<GuideBossRender>* List() { return list_ ? &*list_ : nullptr; }
  bool IsListShown() const { return list_shown_; }
  bool IsTicking() const { return timer_.IsActive(); }
  void OnToggle();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  const BossData& data_;
  bool list_shown_ = true;
  std::optional<ListOf<GuideBossRender>> list_;
  Subscription timer_;
};

}  // namespace ostrel
