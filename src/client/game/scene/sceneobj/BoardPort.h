#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/ports/Port.h"
#include "engine/Color.h"
#include "engine/Node.h"

namespace ostrel {

class BaseVo;
class MonsterVo;
class RoleVo;

// The kinds of name board over a scene object.
enum class NameBoardKind {
  Plain,  // One name in one colour: monsters, and characters that get no other board.
  Role,   // A player's lines: name, partner, guild, office.
  Hero,
  Pet,  // Pets and escort carts.
};

// The name board over a scene object. The object attaches the root node to its model and moves it; showing
// and hiding is the root node's visibility.
class NameBoard {
 public:
  virtual ~NameBoard() = default;
  virtual NodePtr GetRootNode() const = 0;
  // The height of the board's foot over the object's foot point; the board adds its own offset.
  virtual void SetHeight(double /*height*/) {}
  // A plain board's text, in its colour or the board's default one.
  virtual void SetName(const std::string& /*text*/, std::optional<Color3B> /*color*/ = {}) {}
  // A player's board, built from its record and its tile.
  virtual void SetRole(const RoleVo& /*vo*/, int /*logic_x*/, int /*logic_y*/) {}
  virtual void SetHero(const MonsterVo& /*vo*/) {}
  virtual void SetPet(const MonsterVo& /*vo*/) {}
  virtual void SetIsSimple(bool /*is_simple*/) {}
  // Refreshes what the board shows of the camp battle.
  virtual void UpdateCampView(const BaseVo& /*vo*/) {}
};

// The health bar, with the inner-power strip under it that it makes on the first inner fill.
class HpMpBoard {
 public:
  virtual ~HpMpBoard() = default;
  virtual NodePtr GetRootNode() const = 0;
  virtual void SetMainRoleStyle() {}  // The main role's colours.
  // Fills from 0 to 1; the bar caps a larger one at 1.
  virtual void SetHpPercent(double /*fill*/) {}
  virtual void SetInnerPercent(double /*fill*/) {}
};

// A player's titles over its name.
class TitleBoard {
 public:
  virtual ~TitleBoard() = default;
  virtual NodePtr GetRootNode() const = 0;
  virtual void CreateTitleEffect(const RoleVo& /*vo*/) {}
  virtual void SetOffsetY(double /*height*/) {}
  virtual void UpdateCampView(const BaseVo& /*vo*/) {}
};

// A player's god-equipment effect.
class GodEquipBoard {
 public:
  virtual ~GodEquipBoard() = default;
  virtual NodePtr GetRootNode() const = 0;
  // A non-zero id shows that effect looping; 0 hides the board.
  virtual void CreateGodEquipEffect(int /*effect_id*/) {}
};

// Where scene objects get their boards. The board module serves it; without it objects have no boards.
class BoardPort : public Port<BoardPort> {
 public:
  virtual std::unique_ptr<NameBoard> CreateNameBoard(NameBoardKind /*kind*/) { return nullptr; }
  virtual std::unique_ptr<HpMpBoard> CreateHpMpBoard() { return nullptr; }
  virtual std::unique_ptr<TitleBoard> CreateTitleBoard() { return nullptr; }
  virtual std::unique_ptr<GodEquipBoard> CreateGodEquipBoard() { return nullptr; }
};

}  // namespace ostrel
