#pragma once

// The pages of the merged-server carnival's window: the login gift and the daily recharge (one reward each,
// of the current merged day's row), the recharge ranking's slots and the three award showcases.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/game/eventkit/AwardEntry.h"
#include "client/game/eventkit/EventPage.h"
#include "client/game/mergeserver/MergeServerData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/ButtonGlow.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/NumberBar.h"

namespace ostrel {

class AnimateSprite;
class XButton;

// A claim button's look: the glow (interface effect 24, made at its first use), its title and whether it
// takes a press.
class MergeClaimButton {
 public:
  void Apply(XButton& button, bool glows, bool claim_title, bool enabled);
  bool IsGlowing() const { return glow_.IsShown(); }

 private:
  ButtonGlow glow_;
};

// The login gift: today's row, claimable while the server's flag says so.
class MergeLoginPage : public EventPage {
 public:
  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Release() override;

  AwardRow* Awards() { return awards_ ? &*awards_ : nullptr; }
  const MergeClaimButton& Look() const { return look_; }

 private:
  std::optional<AwardRow> awards_;
  MergeClaimButton look_;
};

// The daily recharge: today's row with its target and worth drawn as digit pictures; a press while the
// target is not reached also offers the recharge page.
class MergeDailyRechargePage : public EventPage {
 public:
  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Release() override;

  AwardRow* Awards() { return awards_ ? &*awards_ : nullptr; }
  const MergeClaimButton& Look() const { return look_; }
  NumberBar* Target() const { return target_.get(); }

 private:
  std::optional<AwardRow> awards_;
  MergeClaimButton look_;
  std::unique_ptr<NumberBar> target_;
  std::unique_ptr<NumberBar> worth_;
};

// A slot row of the recharge ranking.
class RechargeInfoListRender : public RenderOf<MergeRankRow> {
 protected:
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  AwardRow awards_;
};

class MergeRankPage : public EventPage {
 public:
  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Release() override { list_.reset(); }

  ListOf<RechargeInfoListRender>* GetList() { return list_ ? &*list_ : nullptr; }

 private:
  void Make(const UiNodes& ui);

  std::optional<ListOf<RechargeInfoListRender>> list_;
};

// A showcase: a row of awards and a button that leads to the feature paying them (none for the hegemony).
class MergeShowcasePage : public EventPage {
 public:
  struct Options {
    std::string parent;
    std::string place;
    std::string button;
    std::string target_view;  // Empty: the button is hidden.
    std::function<std::vector<Json>()> awards;
  };

  explicit MergeShowcasePage(Options options) : options_(std::move(options)) {}

  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Release() override { awards_.reset(); }

  AwardRow* Awards() { return awards_ ? &*awards_ : nullptr; }

 private:
  Options options_;
  std::optional<AwardRow> awards_;
};

}  // namespace ostrel
