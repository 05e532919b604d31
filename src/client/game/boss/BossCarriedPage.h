#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "client/game/boss/BossData.h"
#include "client/game/fuben/FubenTables.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

class ModelAnimate;
class UiNodes;

// A field-boss kind of the boss hall's field-boss pages: the kind's name.
class FieldBossGroupRender : public RenderOf<FieldBossGroup> {
 protected:
  void OnFlush() override;
  void CreateSelectEffect() override;
};

// A personal-boss dungeon of the personal-dungeon page: the dungeon's name.
class PersonalFubenRender : public RenderOf<GameFubenRow> {
 protected:
  void OnFlush() override;
  void CreateSelectEffect() override;
};

// One of the boss hall's pages that no tab shows: the field-boss kinds with a boss alive now (with a button
// to each alive place), every field-boss kind (with its places' scenes), or the personal-boss dungeons (with
// the entry condition, the cost, a buy button and an enter button). It builds its own list, drop row and
// model over the hall's layout node `layout_carried`, and reads the boss data, the dungeon tables, the role
// and the bag.
class BossCarriedPage {
 public:
  enum class Kind { CanKill, Wild, Personal };
  static constexpr int SCENE_BUTTONS = 3;

  BossCarriedPage(const UiNodes& ui, Kind kind);
  ~BossCarriedPage();
  BossCarriedPage(const BossCarriedPage&) = delete;
  BossCarriedPage& operator=(const BossCarriedPage&) = delete;

  Kind GetKind() const { return kind_; }
  // Fills the list anew and selects its first row.
  void Flush();
  void SelectRow(int position);
  const FieldBossGroup* SelectGroup() const;
  const GameFubenRow* SelectFuben() const;
  ListView* List();
  ListOf<BaseCell>* DropList() { return drop_list_ ? &*drop_list_ : nullptr; }
  const ModelAnimate* Model() const { return model_.get(); }

  // The scene button of place 1 to 3: the place's NPC transport when it has one, else a request to enter
  // the boss's scene.
  void OnClickScene(int index);
  void OnClickBuy();
  void OnClickEnter();
  // Reactions the window could register: a bag change redraws the cost, a level or circle change the
  // condition of the personal page.
  void OnBagChange();
  void OnLevelChange();

 private:
  void DrawEmpty();
  void DrawGroup(const FieldBossGroup& group);
  void DrawFuben(const GameFubenRow& row);
  void DrawMonster(int boss_id);
  void DrawCondition(const GameFubenRow& row);
  void DrawCost(const GameFubenRow& row);
  void SetDrops(const std::vector<CellItem>& cells);

  const UiNodes& ui_;
  Kind kind_;
  std::vector<FieldBossGroup> groups_;
  std::vector<GameFubenRow> fubens_;
  int selected_ = 0;  // The selected row, from 1; 0 for none.
  std::optional<ListOf<FieldBossGroupRender>> group_list_;
  std::optional<ListOf<PersonalFubenRender>> fuben_list_;
  std::optional<ListOf<BaseCell>> drop_list_;
  std::unique_ptr<ModelAnimate> model_;
};

}  // namespace ostrel
