#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "client/game/fuben/FubenTables.h"
#include "client/gameui/Alert.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class TafangOptView;
class XImage;

// A placeable item of the tower defence: its count in the bag, greyed at none; a tap places one.
class TafangItemRender : public RenderOf<TafangOptItem> {
 public:
  explicit TafangItemRender(TafangOptView& owner) : owner_(owner) {}

  int64_t Count() const;
  bool IsGuided() const { return guided_; }

 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  TafangOptView& owner_;
  bool guided_ = false;
};

// The item dial of the tower defence in place of the skill dial: the four items on an arc, the start button
// and the leave button, with a banner over the top of the screen while it shows. It keeps the placement
// points and the guide of this stay, copied from the tower table when it opens.
class TafangOptView : public XuiBaseView {
 public:
  static constexpr double ARC_RADIUS = 200, ARC_SPAN = 165;
  // The banner's centre lies this far below the screen's top edge, below every window.
  static constexpr double BANNER_FROM_TOP = 55;
  static constexpr int BANNER_LAYER = -10;

  TafangOptView();
  ~TafangOptView() override;

  // The angle in degrees of button i (from 0) of n on the arc, anticlockwise from the right.
  static double ButtonAngle(int i, int n);

  TafangItemRender* Item(int position);
  const std::vector<TafangPlace>& Places() const { return places_; }
  const std::vector<TafangGuide>& Guide() const { return guide_; }
  Alert* LeaveAlert() { return leave_alert_ ? &*leave_alert_ : nullptr; }
  // Null until the first build and after the release.
  XImage* Banner() const { return banner_.get(); }
  bool IsStarted() const;

  // Played where the role stands rather than on the tower defence's own map, whose places no scene here has:
  // every item is then used where the role stands.
  void SetPlacesHere(bool is_here) { places_here_ = is_here; }

  void OnClickItem(int item_id);
  void OnClickLeave();
  void OnClickStart();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void CreateBanner();
  void UseItem(int item_id);
  void AdvanceGuide(int item_id);

  std::vector<TafangOptItem> items_;
  std::vector<TafangPlace> places_;
  std::vector<TafangGuide> guide_;
  int total_monsters_ = 0;
  bool places_here_ = false;
  std::vector<std::unique_ptr<TafangItemRender>> renders_;
  std::optional<OwnedView<Alert>> leave_alert_;
  std::shared_ptr<XImage> banner_;
  Subscription bag_changes_;
  Lifetime lifetime_;  // Last: guards the acts handed to a walk.
};

}  // namespace ostrel
