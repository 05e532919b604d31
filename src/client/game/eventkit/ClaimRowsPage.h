#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/game/eventkit/AwardEntry.h"
#include "client/game/eventkit/ClaimRow.h"
#include "client/game/eventkit/EventPage.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/base/Json.h"

namespace ostrel {

// The nodes of a claim row's layout.
struct ClaimRowNodes {
  std::string reward_place;  // Where its award cells go.
  std::string text;          // A rich text, or empty for none.
  std::string picture;       // An image, or empty for none.
  ClaimRowLook::Options look;
};

// One row: its tier (from 1), its awards, its state, what its text and picture show, and what its button
// does.
struct ClaimRow {
  int index = 0;
  std::vector<Json> award;
  ClaimState state = ClaimState::Unreached;
  std::string text;
  std::string picture;
  std::function<void()> press;
  const ClaimRowNodes* nodes = nullptr;  // The page's, which outlives its list.
};

class ClaimRowRender : public RenderOf<ClaimRow> {
 public:
  const ClaimRowLook* GetLook() const { return look_ ? &*look_ : nullptr; }

 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  AwardRow awards_;
  std::optional<ClaimRowLook> look_;
};

// A page of claim rows in a vertical, bouncing list, refreshed from `rows` at each "all" refresh.
class ClaimRowsPage : public EventPage {
 public:
  struct Options {
    std::string parent;
    std::string list_place;
    std::string item_layout;
    double gap = 5;
    ClaimRowNodes nodes;
    std::function<std::vector<ClaimRow>()> rows;
  };

  explicit ClaimRowsPage(Options options) : options_(std::move(options)) {}

  void Init(const UiNodes& ui) override { Make(ui); }
  void Flush(const UiNodes& ui) override;
  void Release() override { list_.reset(); }

  ListOf<ClaimRowRender>* GetList() { return list_ ? &*list_ : nullptr; }

 private:
  void Make(const UiNodes& ui);

  Options options_;
  std::optional<ListOf<ClaimRowRender>> list_;
};

}  // namespace ostrel
