#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "client/game/rune/RuneData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {

// A vessel row: its name and, while the bag holds a rune it can wear, a red flag.
class RuneTypeRender : public RenderOf<RuneVesselRow> {
 public:
  bool FlagShown() const { return flag_ && flag_->isVisible(); }

 protected:
  void OnFlush() override;
  void CreateSelectEffect() override;

 private:
  NodePtr flag_;
};

// Up to three bag runes of the shown vessel; a click on one wears it.
struct RuneBagRow {
  std::vector<ItemRecord> runes;
};

class RuneBagRender : public RenderOf<RuneBagRow> {
 public:
  static constexpr int PER_ROW = 3;
  static constexpr double CELL_SCALE = 0.9;

  RuneBagRender(double width, double height);
  BaseCell* GetCell(int position) { return cells_[position] ? &*cells_[position] : nullptr; }

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  std::array<std::optional<BaseCell>, PER_ROW> cells_;
};

// An attribute of the worn runes, as "name:  {value}" in rich text.
struct RuneAttrLine {
  std::string name;
  std::string value;
};

class RuneAttrItem : public RenderOf<RuneAttrLine> {
 public:
  static constexpr double FONT_SIZE = 16;
  static std::string Markup(const RuneAttrLine& line);

 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}
};

// The cut page's cells: a click opens the rune's tip with the put-in or the take-out button.
class RunePutInCell : public GridCell {
 public:
  RunePutInCell();
};

class RunePutOutCell : public GridCell {
 public:
  RunePutOutCell();
};

}  // namespace ostrel
