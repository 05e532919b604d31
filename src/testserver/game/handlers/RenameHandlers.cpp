#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "testserver/game/RoleNameWords.h"
#include "testserver/game/RoleNames.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RenameHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr int RENAME_CARD = 1785;
constexpr int NAME_CHARS = 6;
constexpr int NAME_WIDTH = 12;  // A character beyond ASCII counts two.
constexpr std::string_view IDEOGRAPHIC_SPACE = "\xE3\x80\x80";

struct NameSize {
  int chars = 0;
  int width = 0;
  bool is_valid = true;  // Well-formed UTF-8.
};

NameSize SizeOf(std::string_view name) {
  NameSize size;
  for (size_t at = 0; at < name.size();) {
    const auto lead = static_cast<unsigned char>(name[at]);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    if (length == 0 || at + length > name.size()) return {.is_valid = false};
    for (size_t i = 1; i < length; ++i)
      if ((static_cast<unsigned char>(name[at + i]) >> 6) != 0x2) return {.is_valid = false};
    ++size.chars;
    size.width += length == 1 ? 1 : 2;
    at += length;
  }
  return size;
}

// The tip that refuses a name, or nothing for a name that may be taken.
std::optional<std::string> RefusalOf(std::string_view name) {
  if (name.empty()) return "请输入角色名";
  const NameSize size = SizeOf(name);
  if (!size.is_valid) return "角色名含有非法字符";
  if (size.chars > NAME_CHARS || size.width > NAME_WIDTH) return "角色名过长";
  const bool has_space =
      name.find(IDEOGRAPHIC_SPACE) != std::string_view::npos ||
      std::ranges::any_of(name, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
  if (has_space || name.find('*') != std::string_view::npos) return "角色名含有非法字符";
  return std::nullopt;
}

// Renames the role and uses up `card`, the series of a rename card in its bag, in one write.
void Rename(Game& game, Session& session, const std::string& name, Identity card) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  if (const std::optional<std::string> tip = RefusalOf(name))
    return RefuseWithTip(session, "rename", *tip, *tip);
  if (HasBarredWord(game.world, name))
    return RefuseWithTip(session, "rename", "a barred word", "角色名含有非法字符");
  if (name == role->name) return RefuseWithTip(session, "rename", "the same name", "新名字与原名字相同");
  if (game.world.FindRole(name) != nullptr)
    return RefuseWithTip(session, "rename", "the name is taken", "该角色名已被使用");
  BagEquipmentItems items(game);
  const std::optional<ItemRecord> held = items.Find(role->id, card);
  if (!held || held->item_id != RENAME_CARD)
    return RefuseWithTip(session, "rename", "no rename card of that series", "背包中没有改名卡");
  const std::string old_name = role->name;
  const bool renamed = game.world.Store().Transact("rename", [&](SQLite::Database&) {
    if (!items.Consume(role->id, RENAME_CARD, 1)) throw std::runtime_error("the card is not taken");
    if (!game.world.Rename(*role, name)) throw std::runtime_error("the name is not kept");
  });
  if (!renamed) {
    items.Forget();
    return RefuseWithTip(session, "rename", "the store did not take it", "改名失败，请稍后再试");
  }
  items.Tell();
  // The guild told in the role's names follows the role.
  if (const auto guild = game.guild_names.extract(old_name))
    game.guild_names.insert_or_assign(name, guild.mapped());
  const std::string all_name = AllName(game, *role);
  Log("role", role->id, "renamed from", old_name, "to", name);
  session.Send(SCChangeRoleNameInfo{});
  const SCChangeName told{.obj_id = role->ObjId(), .name = all_name};
  for (Session* other : game.Sessions(Stage::IN_WORLD)) other->Send(told);
}

}  // namespace

void AddRenameHandlers(Game& game) {
  // A rename without a card is one the server asks of a role (a name taken twice, say); this server asks it of
  // none, so such a request would be a free rename and is refused.
  game.On<CSForceRenameReq>(Stage::IN_WORLD, [](Game&, Session& session, const CSForceRenameReq&) {
    RefuseWithTip(session, "rename", "a rename without a card, which the server did not ask for",
                  "改名需要改名卡");
  });
  game.On<CSRenameReq>(Stage::IN_WORLD, [](Game& game, Session& session, const CSRenameReq& request) {
    Rename(game, session, request.rename_name, request.item_series);
  });
}

}  // namespace ostrel::testserver
