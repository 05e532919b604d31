#pragma once

#include <optional>
#include <string>

#include "client/game/eventkit/AwardEntry.h"
#include "client/game/eventkit/ClaimRow.h"
#include "client/game/eventkit/EventPage.h"
#include "client/game/openserviceacitivity/OpenServiceAcitivityData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

class ConsumeInfoListRender : public RenderOf<ConsumePlace> {
 public:
  // The rank picture of places 1 to 3; empty for the others.
  static std::string RankPicture(int place);

 protected:
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  AwardRow awards_;
};

// The consumption ranking page: the dates, tip, the player's spending and what the consolation reward needs,
// its rewards and claim (glowing while claimable, stamped once claimed; a press in any other state does
// nothing), and the ten places with their least spending and rewards.
class OpenServerConsumePage : public EventPage {
 public:
  static constexpr double TEXT_FONT = 16;

  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Release() override;

  ListOf<ConsumeInfoListRender>* GetPlaces() { return places_ ? &*places_ : nullptr; }
  const ClaimRowLook* GetLook() const { return look_ ? &*look_ : nullptr; }

 private:
  void Make(const UiNodes& ui);
  static void OnClickGetConsumeReward();

  std::optional<ListOf<ConsumeInfoListRender>> places_;
  std::optional<AwardRow> comfort_;
  std::optional<ClaimRowLook> look_;
};

// The imperial-city page: the contest's dates, tip and rewards, and the way to the castle-war window.
class OpenServerHuangchengPage : public EventPage {
 public:
  explicit OpenServerHuangchengPage(std::function<void()> close_window)
      : close_window_(std::move(close_window)) {}

  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Release() override { awards_.reset(); }

 private:
  std::function<void()> close_window_;
  std::optional<AwardRow> awards_;
};

}  // namespace ostrel
