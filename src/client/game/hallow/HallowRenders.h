#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/game/hallow/HallowData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"

namespace ostrel {

class XImage;
class XText;

// A cell whose count text sits on a dark strip at its bottom right.
class HallowCell : public BaseCell {
 public:
  void SetRightBottomText(std::string text, Color3B color = COLOR3B::WHITE) override;
  std::string CountText() const;
  std::optional<Color3B> CountColor() const;

 private:
  std::shared_ptr<XImage> strip_;
  std::shared_ptr<XText> count_;
};

// An entry of a synthesis tab: its item and its name in the item's quality colour.
class AllEquipsItemRender : public RenderOf<HallowEntry> {
 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override;

 private:
  std::optional<BaseCell> cell_;
};

}  // namespace ostrel
