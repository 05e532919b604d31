#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"

namespace ostrel {

class XText;

// A fashion of a part, as the older fashion table lists it.
struct FashionRow {
  std::string name;
  int part_type = 0;
  int index = 0;
  int active_stuff_id = 0;  // The item that activates it.
  int maxhp = 0;
  int gongji = 0;
  int fangyu = 0;
};

// Whether a fashion is activated: the older fashion feature keeps these flags, no feature of this client
// does.
class FashionActFlags {
 public:
  virtual ~FashionActFlags() = default;
  // 1 for an activated fashion.
  virtual int GetFashionActFlag(int part_type, int index) const = 0;
};

// A row of the older fashion list: the name, a cell of the activating item and the three bonuses, green once
// the fashion is activated, grey with a grey cell before. Nothing in the game creates it.
class FashionItemRender : public RenderOf<FashionRow> {
 public:
  static constexpr double WIDTH = 320;
  static constexpr double HEIGHT = 90;

  explicit FashionItemRender(const FashionActFlags& flags) : flags_(flags) {}

  const BaseCell* GetCell() const { return cell_ ? &*cell_ : nullptr; }

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  const FashionActFlags& flags_;
  std::optional<BaseCell> cell_;
  std::shared_ptr<XText> name_;
  std::array<std::shared_ptr<XText>, 3> values_;  // maxhp, gongji, fangyu.
};

}  // namespace ostrel
