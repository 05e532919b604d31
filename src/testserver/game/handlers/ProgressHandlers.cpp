#include <memory>
#include <optional>
#include <set>

#include "protocolcommon/ObjAttr.h"
#include "engine/base/Log.h"
#include "testserver/game/RoleAttributes.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/ProgressHandlers.h"

namespace ostrel::testserver {

void AddProgressHandlers(Game& game) {
  // The world file is read after the handlers are added, so its item kinds are read on first use.
  auto kinds = std::make_shared<std::optional<ItemKinds>>();
  const auto kinds_of = [&game, kinds]() -> const ItemKinds& {
    if (!*kinds) *kinds = ReadItemKinds(game.world.Config()["items"]);
    return **kinds;
  };
  // A role enters with its need and fight slots as its level and what it wears make them: its record
  // carries them, so they are kept quietly before it goes out.
  game.role_entering
      .Connect([&game, kinds_of](Session*, Role* role) {
        const std::vector<AttrChange> settled = RoleProgress(game.world).Settled(*role);
        if (!settled.empty() && !game.world.SetAttrs(*role, settled))
          ErrorLog("progress: the store cannot take the level of role", role->id);
        RefreshAttributes(game, *role, kinds_of(), /*quietly=*/true);
      })
      .Detach();
  // The roles whose attributes are worked out again once the turn has served them (only what changed is
  // told): those whose worn pieces, strengthening, wings or runes changed, and those that rose a level.
  auto asked = std::make_shared<std::set<uint32_t>>();
  game.strength_changed.Connect([asked](uint32_t role_id) { asked->insert(role_id); }).Detach();
  // A feature that pays experience by itself (an escort's, an experience jade's) levels the role as a gain
  // does. A new level, medal, worn title, VIP grade, guild or office level gives other attributes.
  game.attrs_changed
      .Connect([&game, asked](Role* role, const std::vector<AttrChange>& changes) {
        bool experience = false;
        bool level = false;
        bool source = false;
        for (const AttrChange& change : changes) {
          experience |= change.index == OBJ_ATTR::ACTOR_EXP_L || change.index == OBJ_ATTR::ACTOR_EXP_H;
          level |= change.index == OBJ_ATTR::CREATURE_LEVEL;
          source |=
              change.index == OBJ_ATTR::ACTOR_MEDAL_LEVEL || change.index == OBJ_ATTR::ACTOR_VIP_GRADE ||
              change.index == OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE || change.index == OBJ_ATTR::ACTOR_GUILD_ID ||
              change.index == OBJ_ATTR::PROP_ACTOR_EXPLOIT_LEVEL;
        }
        if (level || source) asked->insert(role->id);
        if (experience && !level) SettleLevel(game, *role);
      })
      .Detach();
  game.ticked
      .Connect([&game, asked, kinds_of](int64_t) {
        for (const uint32_t role_id : std::set<uint32_t>(std::move(*asked))) {
          if (Role* role = game.world.FindRole(role_id)) RefreshAttributes(game, *role, kinds_of());
        }
        asked->clear();
      })
      .Detach();
}

}  // namespace ostrel::testserver
