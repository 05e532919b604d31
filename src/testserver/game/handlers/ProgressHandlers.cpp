#include <memory>
#include <optional>
#include <set>

#include "client/protocolcommon/ObjAttr.h"
#include "engine/base/Log.h"
#include "testserver/game/RoleAttributes.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/Items.h"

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
  // A feature that pays experience by itself (an escort's, an experience jade's) levels the role as a gain
  // does.
  game.attrs_changed
      .Connect([&game](Role* role, const std::vector<AttrChange>& changes) {
        bool experience = false;
        bool level = false;
        for (const AttrChange& change : changes) {
          experience |= change.index == OBJ_ATTR::ACTOR_EXP_L || change.index == OBJ_ATTR::ACTOR_EXP_H;
          level |= change.index == OBJ_ATTR::CREATURE_LEVEL;
        }
        if (experience && !level) SettleLevel(game, *role);
      })
      .Detach();
  // A request may change what the role wears, strengthens or sets: its attributes are worked out again
  // once the turn has served it, and only what changed is told.
  auto asked = std::make_shared<std::set<uint32_t>>();
  game.received
      .Connect([asked](const Session* session, uint16_t, std::string_view) {
        if (session->role_id != 0 && session->GetStage() >= Stage::IN_WORLD) asked->insert(session->role_id);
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
