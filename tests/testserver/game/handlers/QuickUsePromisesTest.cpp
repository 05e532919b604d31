// The quick-use popup's texts (the client's AutoUseItemCommon) promise what an item gives when used:
// "获得{wordcolor;…;N}<currency>" or "使用后获得N点<currency>". Served in the process with the packaged
// tables and world file, every such item of the catalogue, used from the bag, gives exactly N of that
// currency; a promise of a currency that no slot of the server holds is a fault of the tables, since the
// popup's button would use an item that the server refuses or that gives something else.

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <regex>
#include <string>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/PackageRoots.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/ItemStore.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/handlers/ItemHandlers.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {
namespace {

// The slot of each currency the popup's texts name; experience goes by the level table instead.
const std::map<std::string, uint8_t>& CurrencySlots() {
  static const std::map<std::string, uint8_t> slots{
      {"灵玉精华", OBJ_ATTR::ACTOR_CHING_DRAGON},       {"灵盾精华", OBJ_ATTR::ACTOR_WHITE_TIGER},
      {"灵珠精华", OBJ_ATTR::ACTOR_RED_SPARROW},        {"灵符精华", OBJ_ATTR::ACTOR_XUAN_WU},
      {"内功经验", OBJ_ATTR::ACTOR_INNER_STRENGTH_EXP}, {"绑定金币", OBJ_ATTR::ACTOR_BIND_COIN},
      {"绑定元宝", OBJ_ATTR::ACTOR_BIND_GOLD},          {"转生修为", OBJ_ATTR::ACTOR_CIRCLE_SOUL},
      {"成就积分", OBJ_ATTR::ACTOR_ACHIEVE_VALUE},      {"神魂值", OBJ_ATTR::PROP_ACTOR_GOD_SOUL},
  };
  return slots;
}
constexpr std::string_view EXPERIENCE = "经验";

class QuickUsePromisesTest : public testing::Test {
 protected:
  QuickUsePromisesTest() {
    EXPECT_TRUE(game.world.Load(PackagedPath("fixtures/world.json", "src/testserver/fixtures/world.json")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    AddItemHandlers(game, control);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    line.emplace(game, *role);
    line->Enter();
  }

  std::optional<StoredItem> Give(int item_id) {
    const auto cell = Store(game).FreeCell(role->id, ItemStore::BAG, 0, 60);
    return Store(game).Add(role->id, {.item_id = static_cast<uint16_t>(item_id),
                                      .num = 1,
                                      .page = ItemStore::BAG,
                                      .cell = cell.value_or(0)});
  }

  test::LogCapture log;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(QuickUsePromisesTest, EveryItemThePopupPromisesACurrencyGivesExactlyThatMuchWhenUsed) {
  const std::optional<Json> client =
      Json::Parse(ReadFile(FindPackageRoot() + "data/config/config_other.json").value_or(""));
  ASSERT_TRUE(client);
  // The amount in a colour mark ("获得{wordcolor;1cf21c;100}灵玉精华"), or plain ("使用后获得100点神魂值").
  const std::regex promise(R"(^(?:获得\{wordcolor;[0-9a-f]+;(\d+)\}|使用后获得(\d+)点)(.+)$)");
  const auto kinds = ReadItemKinds(game.world.Config()["items"]);
  int kept = 0;
  for (const auto& [id, text] : (*client)["AutoUseItemCommon"].Members()) {
    const std::string words = text.AsString();
    std::smatch parts;
    if (!std::regex_match(words, parts, promise)) continue;
    SCOPED_TRACE("item " + id + ": " + words);
    const auto item_id = static_cast<uint16_t>(std::stoi(id));
    const auto kind = kinds.find(item_id);
    // An item the catalogue lacks reaches no bag; a piece of equipment of the same id is offered as
    // equipment, with no text.
    if (kind == kinds.end() || kind->second.type < 100) continue;
    const std::string currency = parts[3].str();
    const auto amount = std::stoll(parts[1].matched ? parts[1].str() : parts[2].str());
    const auto slot = CurrencySlots().find(currency);
    if (slot == CurrencySlots().end() && currency != EXPERIENCE) {
      ADD_FAILURE() << "no slot of the server holds " << currency;
      continue;
    }

    const std::optional<StoredItem> item = Give(item_id);
    ASSERT_TRUE(item);
    // What the promise moves, worked out from the role as it stands before the use.
    std::vector<AttrChange> expected;
    if (currency == EXPERIENCE) {
      expected = RoleProgress(game.world).Moved(*role, amount);
    } else {
      expected = {{slot->second, role->attr.Get(slot->second) + static_cast<double>(amount)}};
    }
    ASSERT_FALSE(expected.empty());
    line->Take();
    line->Send(CSUseItemReq{.series = {item->series}, .num = 1});
    line->Take();
    ASSERT_TRUE(line->Received<SCUseItemResult>());
    EXPECT_EQ(line->Last<SCUseItemResult>().result, 1);
    EXPECT_FALSE(Store(game).Find(role->id, item->series)) << "the item is used up";
    for (const AttrChange& change : expected) EXPECT_EQ(role->attr.Get(change.index), change.value);
    ++kept;
  }
  EXPECT_GE(kept, 28);  // The essence packs, the pills, the money boxes, the experience and the tokens.
}

}  // namespace
}  // namespace ostrel::testserver
