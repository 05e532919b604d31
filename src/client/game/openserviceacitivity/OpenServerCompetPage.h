#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/game/compose/ComposeTables.h"
#include "client/game/eventkit/AwardEntry.h"
#include "client/game/eventkit/ClaimRow.h"
#include "client/game/eventkit/EventPage.h"
#include "client/game/openserviceacitivity/OpenServiceAcitivityData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/popups/CommonRank.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

// A grade row with the competition it belongs to.
struct CompetGradeRow {
  int type = 0;
  CompetRow row;
};

class CompetInfoListRender : public RenderOf<CompetGradeRow> {
 public:
  static constexpr int STAMP_AND_GLOW = 0;
  const ClaimRowLook* GetLook() const { return look_ ? &*look_ : nullptr; }

 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  void OnClickDraw();

  AwardRow awards_;
  std::optional<ClaimRowLook> look_;
};

// A ranking reward row: its awards, its position and the time left of the ranking day.
struct CompetRankRow {
  int position = 0;  // From 1.
  std::vector<Json> awards;
  int open_day = 0;     // The ranking day.
  int current_day = 0;  // The server's day when drawn.
  int64_t seconds_left = 0;
};

class RankInfoListRender : public RenderOf<CompetRankRow> {
 protected:
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  AwardRow awards_;
};

// The page of the six competitions, drawn for the window's current type: tip and standing line, ranking
// reward rows with the time left of the ranking day (on the server's calendar), the grades with their
// claims, and the ranking popup.
class OpenServerCompetPage {
 public:
  static constexpr double TEXT_FONT = 16;
  // The seconds to the server calendar's midnight after `server_now`.
  static int64_t SecondsToServerMidnight(int64_t server_now);
  // The standing line's value of a type: the level packed as circle × 10000 + level, else the value.
  static std::string ValueText(int type, uint32_t value);

  explicit OpenServerCompetPage(std::function<int()> current_type) : current_type_(std::move(current_type)) {}

  void Init(const UiNodes& ui);
  void Flush(const UiNodes& ui);
  void Tick(const UiNodes& ui);
  void Release();
  void UpdateRankView();

  ListOf<CompetInfoListRender>* GetGrades() { return grades_ ? &*grades_ : nullptr; }
  ListOf<RankInfoListRender>* GetRankRows() { return rank_rows_ ? &*rank_rows_ : nullptr; }
  CommonRank* GetRankPopup() { return rank_ ? &*rank_ : nullptr; }
  // The player's own value of the type for the standing line.
  static uint32_t OwnValue(int type);
  // The stage of a worn special item in its chain, counted from 0: the first step whose award is the item;
  // 0 for an empty slot, a missing chain or an item outside it.
  static uint32_t GetSpiritualEquipLevelByConfig(const StoveChain* chain, int worn_item_id);
  static uint32_t GetSpiritualEquipLevel(int compose_page);

 private:
  void Make(const UiNodes& ui);
  void OnClickRankBtn();
  std::vector<CompetRankRow> RankRows() const;

  std::function<int()> current_type_;
  std::optional<ListOf<CompetInfoListRender>> grades_;
  std::optional<ListOf<RankInfoListRender>> rank_rows_;
  std::optional<OwnedView<CommonRank>> rank_;
};

// One competition's tab over the shared page.
class OpenServerCompetTab : public EventPage {
 public:
  explicit OpenServerCompetTab(OpenServerCompetPage& page) : page_(page) {}
  void Init(const UiNodes& ui) override { page_.Init(ui); }
  void Flush(const UiNodes& ui) override { page_.Flush(ui); }
  void Tick(const UiNodes& ui) override { page_.Tick(ui); }
  void Release() override { page_.Release(); }

 private:
  OpenServerCompetPage& page_;
};

}  // namespace ostrel
