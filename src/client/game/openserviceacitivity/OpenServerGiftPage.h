#pragma once

#include <optional>

#include "client/game/eventkit/AwardEntry.h"
#include "client/game/eventkit/EventPage.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

// A gift pack of the strip: its number from 1, the stages bought and its stages in the table (0: none).
struct GiftPack {
  int pack = 0;
  int bought = 0;
  int stages = 0;

  bool IsSoldOut() const { return stages > 0 && bought >= stages; }
};

class GiftPackListRender : public RenderOf<GiftPack> {
 public:
  static constexpr int PICTURED_PACKS = 4;  // Packs 1 to 4 have pictures "005" to "008"; later ones "005".
  static std::string PictureOf(int pack);

 protected:
  void OnFlush() override;
};

// The gift-pack page: a strip of packs, the price and rewards of the chosen pack's next stage (its last once
// sold out) and the buy button, enabled while a stage is left. A press buys at once; the server's next
// block of the type brings the new counts.
class OpenServerGiftPage : public EventPage {
 public:
  static constexpr double TEXT_FONT = 16;

  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Release() override;

  int GetCurPackIndex() const { return cur_pack_index_; }
  ListOf<GiftPackListRender>* GetStrip() { return strip_ ? &*strip_ : nullptr; }
  AwardRow* GetAwards() { return awards_ ? &*awards_ : nullptr; }

 private:
  void Make(const UiNodes& ui);
  void DrawStage(const UiNodes& ui);

  int cur_pack_index_ = 1;
  std::optional<ListOf<GiftPackListRender>> strip_;
  std::optional<AwardRow> awards_;
  const UiNodes* ui_ = nullptr;
};

}  // namespace ostrel
