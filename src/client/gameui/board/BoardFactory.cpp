/*
 * Makes the boards ready for a scene object to hang: each function constructs one, fills it from
 * the record or values it is given, and hands sole ownership to the caller. Nothing is kept here,
 * so later changes go through the board's own setters. For windows, an adapter turns a role card
 * into the record that the player's board reads.
 */
#include "client/gameui/board/BoardFactory.h"

#include "client/game/common/RoleLook.h"

namespace ostrel::BoardFactory {
namespace {

// A player's board over a window's figure, drawn from the card that the window holds.
class FigureNameBoard : public RoleFigurePort::NameBoard {
 public:
  NodePtr GetRootNode() const override { return board_.GetRootNode(); }

  void SetRole(const RoleCard& card) override {
    // Only these four parts of the card are carried over; the other fields of the fresh record
    // keep their defaults.
    RoleVo vo;
    vo.name = card.name;
    vo.guild_name = card.guild_name;
    vo.partner_name = card.partner_name;
    vo.attr.SetFrom(card.attr);
    board_.SetRole(vo);
  }

 private:
  RoleNameBoard board_;
};

}  // namespace

std::unique_ptr<NameBoard> CreateNameBoard(const std::string& name, std::optional<Color3B> color) {
  auto board = std::make_unique<NameBoard>();
  board->SetName(name, color);
  return board;
}

std::unique_ptr<RoleNameBoard> CreateRoleNameBoard(const RoleVo& role_vo, std::optional<int> logic_pos_x,
                                                   std::optional<int> logic_pos_y) {
  auto board = std::make_unique<RoleNameBoard>();
  board->SetRole(role_vo, logic_pos_x, logic_pos_y);
  // A second step on the same record, which the windows' figure board doesn't take.
  board->UpdateFactionBattleBoardView(role_vo);
  return board;
}

std::unique_ptr<HeroNameBoard> CreateHeroNameBoard(const MonsterVo& vo) {
  auto board = std::make_unique<HeroNameBoard>();
  board->SetHero(vo);
  return board;
}

std::unique_ptr<PetNameBoard> CreatePetNameBoard(const MonsterVo& vo) {
  auto board = std::make_unique<PetNameBoard>();
  board->SetPet(vo);
  return board;
}

std::unique_ptr<GatherNameBoard> CreateGatherNameBoard(const GatherVo& vo) {
  auto board = std::make_unique<GatherNameBoard>();
  board->SetGather(vo);
  return board;
}

std::unique_ptr<HpMpBoard> CreateHpMpBoard(bool is_main_role) {
  auto board = std::make_unique<HpMpBoard>();
  // Other boards keep the red that the constructor gives the health bar.
  if (is_main_role) board->SetMainRoleHpBoardColor();
  return board;
}

std::unique_ptr<RoleTitleBoard> CreateRoleTitleBoard() {
  return std::make_unique<RoleTitleBoard>();
}

std::unique_ptr<RoleGodEquipBoard> CreateRoleGodEquipBoard(int god_equip_effect_id) {
  auto board = std::make_unique<RoleGodEquipBoard>();
  board->CreateGodEquipEffect(god_equip_effect_id);
  return board;
}

std::unique_ptr<RoleFigurePort::NameBoard> CreateFigureNameBoard() {
  // Comes back without a role: the window has to call SetRole to fill it.
  return std::make_unique<FigureNameBoard>();
}

}  // namespace ostrel::BoardFactory
