#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/game/eventkit/AwardEntry.h"
#include "client/game/eventkit/EventPage.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/ButtonGlow.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/base/Json.h"

namespace ostrel {

// A first place of a consumption race as its row draws it: its badge, the holder's name (or the vacant
// text), the least spending it asks for, and its prizes.
struct RacePlaceRow {
  int place = 0;
  std::string badge;  // A picture; empty keeps the layout's.
  std::string name;
  std::string threshold_text;
  std::vector<Json> award;
};

// A spending target: its text, prizes, whether it was claimed and whether its button glows.
struct RaceTargetRow {
  int index = 0;
  std::string text;
  std::vector<Json> award;
  bool claimed = false;
  bool glows = false;
  std::function<void()> press;
};

// A first-place row (layout ph_consume_ranking_item): badge img_ranking, lab_name, lab_first_yb, its
// prizes in ph_son_consume_ranking_list; the time label lab_time stays hidden.
class ConsumeRankistRender : public RenderOf<RacePlaceRow> {
 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  AwardRow awards_;
};

// A target row (layout ph_consume_award_item): lbl_consume_ingot, its prizes in ph_son_consume_award_list
// and the claim button btn_receive_award: an unclaimed target's button is live whether or not the spending
// reaches it (the server rules on the claim) and glows when `glows`; a claimed one is greyed with the
// claimed title and never glows.
class ConsumeAthleticsListRender : public RenderOf<RaceTargetRow> {
 public:
  bool IsGlowing() const { return glow_.IsShown(); }

 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  AwardRow awards_;
  ButtonGlow glow_;
};

// The consumption race page of the celebration and of the New Year event: the player's spending in
// lab_consume_limit, the first places in ph_consume_first_list and the spending targets in
// ph_consume_award_list, each list made once and filled again at every refresh. The rank button stays
// hidden.
class ConsumeRacePage : public EventPage {
 public:
  struct Options {
    std::string parent;
    // Without the race's record a refresh changes nothing.
    std::function<bool()> ready;
    std::function<uint32_t()> my_point;
    std::function<std::vector<RacePlaceRow>()> places;
    std::function<std::vector<RaceTargetRow>()> targets;
  };

  explicit ConsumeRacePage(Options options) : options_(std::move(options)) {}

  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Release() override;

  ListOf<ConsumeRankistRender>* GetPlaces() { return places_ ? &*places_ : nullptr; }
  ListOf<ConsumeAthleticsListRender>* GetTargets() { return targets_ ? &*targets_ : nullptr; }

 private:
  void Make(const UiNodes& ui);

  Options options_;
  std::optional<ListOf<ConsumeRankistRender>> places_;
  std::optional<ListOf<ConsumeAthleticsListRender>> targets_;
};

// The celebration's rows are of the same shape.
using QDConsumeRankistRender = ConsumeRankistRender;
using QDConsumeAthleticsListRender = ConsumeAthleticsListRender;

}  // namespace ostrel
