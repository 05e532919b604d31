// The keys of the uploaded head pictures and the renames without and with a rename card, served in the
// process over a store file that a restarted server reads again.

#include <gmock/gmock.h>

#include <optional>

#include <SQLiteCpp/Statement.h>

#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/AvatarKeyHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/RenameHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

// The id is cast so that it compares as the message's unsigned type, while the keys are compared
// as they are given, which lets a negative key such as -8 match.
MATCHER_P3(KeysOf, role_id, big, small, "") {
  return arg.role_id == static_cast<uint32_t>(role_id) && arg.avatar_key_big == big &&
         arg.avatar_key_small == small;
}

// Members are destroyed in reverse order, so the lines go before the game they are built on, and
// the game goes before the folder that holds its store file. Keep that order when adding fields.
class RoleHeadAndNameHandlersTest : public testing::Test {
 protected:
  RoleHeadAndNameHandlersTest() { Start(); }

  // Serves as the first start and as the restart. The lines are dropped before their game, and the
  // old game is destroyed before the new one opens the same world.db. The role pointers belong to
  // the old world, so they are looked up again; any Role pointer a test took before calling this
  // is stale afterwards.
  void Start() {
    bob_line.reset();
    ann_line.reset();
    game.reset();
    game.emplace();
    AddAvatarKeyHandlers(*game);
    AddRenameHandlers(*game);
    // Both items exist so that a test can tell a rename card, 1785, from an item of another type,
    // 561, that is really held in the bag.
    EXPECT_TRUE(game->world.Load(
        folder.Write("world.json", R"({"items": [{"item_id": 1785, "name": "改名卡", "type": 102},
                                    {"item_id": 561, "name": "回春药", "type": 103}]})")));
    EXPECT_TRUE(game->world.Open(folder.path() + "world.db"));
    ann = RoleNamed("ann", ann_id);
    bob = RoleNamed("bob", bob_id);
    ann_line.emplace(*game, *ann, 1);
    bob_line.emplace(*game, *bob, 2);
    ann_line->Enter();
    bob_line->Enter();
  }
  // The role made at the first start, found by its id after a restart (a rename may have changed its name).
  Role* RoleNamed(const std::string& name, uint32_t& id) {
    // An id of 0 means the role was not made yet. The id is written back through the reference, so
    // the next start finds the stored role instead of adding a second one.
    if (id != 0) return game->world.FindRole(id);
    Role* role = game->world.AddRole(game->world.AccountId(name).value(), {.name = name, .prof = 1});
    id = role->id;
    return role;
  }
  // Writes straight into the store's table in place of a real upload. A repeated upload replaces
  // the row of the same role and size, so cases may upload the same picture again. The bind
  // positions count from 1, and the 4 is the byte length of the picture.
  void Upload(const Role& role, std::string_view size) {
    SQLite::Statement insert(
        game->world.Store().Sql(),
        "INSERT OR REPLACE INTO avatar_pictures (role_id, size, picture) VALUES (?, ?, ?)");
    insert.bind(1, role.id);
    insert.bind(2, std::string(size));
    insert.bind(3, "jpeg", 4);
    insert.exec();
  }
  // Fetches what has arrived since the last fetch, then reads one type out of that batch. The
  // batch stays readable, so a test can go on with All or Received for other types, but a second
  // Take moves on to newer messages.
  template <class M>
  std::vector<M> Take(test::RoleLine& line) {
    line.Take();
    return line.All<M>();
  }
  // A stack of `num` of the item in the bag of `role_id` (by default ann's); its series.
  Identity Give(int item_id, int64_t num, uint32_t role_id = 0) {
    if (role_id == 0) role_id = ann->id;
    ItemStore store = Store(*game);
    const auto cell = store.FreeCell(role_id, ItemStore::BAG, 0, 3);
    const auto added = store.Add(role_id, {.item_id = static_cast<uint16_t>(item_id),
                                           .num = num,
                                           .page = ItemStore::BAG,
                                           .cell = cell.value_or(0)});
    EXPECT_TRUE(added);
    return {added ? added->series : 0};
  }
  // Adds up the sizes of the stacks, not their number: one stack of two cards counts as 2.
  int64_t Cards() {
    int64_t count = 0;
    for (const StoredItem& item : Store(*game).Items(ann->id, ItemStore::BAG))
      if (item.item_id == 1785) count += item.num;
    return count;
  }
  // Calls Take, so checks of other message types for the same request have to follow it and read
  // the batch it fetched.
  std::vector<std::string> Tips(test::RoleLine& line) {
    std::vector<std::string> tips;
    for (const SCSystemTipsMsg& tip : Take<SCSystemTipsMsg>(line)) tips.push_back(tip.content);
    return tips;
  }

  test::LogCapture log;
  test::TempDir folder;
  std::optional<Game> game;
  uint32_t ann_id = 0;
  uint32_t bob_id = 0;
  Role* ann = nullptr;
  Role* bob = nullptr;
  // Optional because a line is tied to one Game and has to be built again with each start.
  std::optional<test::RoleLine> ann_line;
  std::optional<test::RoleLine> bob_line;
};

// The pictures stay in the store from case to case, so the order matters: the case without
// pictures and the one with the big picture alone must come before the small one is uploaded. One
// key of 0 beside a key of 5 is refused, while 0 and 0 together are accepted as the way back to
// the default head.
TEST_F(RoleHeadAndNameHandlersTest, HeadKeysAreTakenOnlyForBothUploadedPicturesAndEveryoneHearsOfThem) {
  const struct Case {
    std::string_view what;
    std::vector<std::string_view> uploaded;
    int big, small;
    std::optional<std::string> tip;  // None: taken.
  } cases[] = {
      {"no picture uploaded", {}, 5, 6, "头像尚未上传，请重新上传"},
      {"only the big one", {"big"}, 5, 6, "头像尚未上传，请重新上传"},
      {"one key is 0", {"big", "small"}, 5, 0, "头像设置失败，请重新上传"},
      {"both uploaded", {"big", "small"}, 5, 6, std::nullopt},
      {"back to the default head", {"big", "small"}, 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string_view size : c.uploaded) Upload(*ann, size);
    ann_line->Send(CSSetAvatarTimeStamp{.avatar_key_big = c.big, .avatar_key_small = c.small});
    // One fetch serves all the reads below: the keys and the tip come out of the same batch.
    ann_line->Take();
    const auto heard_by_ann = ann_line->All<SCRoleAvatarKeys>();
    const auto heard_by_bob = Take<SCRoleAvatarKeys>(*bob_line);
    if (c.tip) {
      EXPECT_THAT(ann_line->All<SCSystemTipsMsg>(), ElementsAre(Field(&SCSystemTipsMsg::content, *c.tip)));
      EXPECT_THAT(heard_by_ann, IsEmpty());
      EXPECT_THAT(heard_by_bob, IsEmpty());
      continue;
    }
    // The sender is told as well as the other role, once each and with the same keys.
    for (const auto& heard : {heard_by_ann, heard_by_bob}) {
      ASSERT_THAT(heard, SizeIs(1));
      EXPECT_THAT(heard[0].avatar_list, ElementsAre(KeysOf(ann->id, c.big, c.small)));
    }
  }
}

TEST_F(RoleHeadAndNameHandlersTest, AnEnteringRoleHearsTheKeptKeysOfEveryUploadedHeadAlsoAfterARestart) {
  Upload(*ann, "big");
  Upload(*ann, "small");
  ann_line->Send(CSSetAvatarTimeStamp{.avatar_key_big = 7, .avatar_key_small = -8});
  Start();  // Enters both again.
  // The list of kept keys is sent on this signal, which is emitted by hand for bob. The keys 7 and
  // -8 then come from the store file, since the game that accepted them is gone.
  game->role_entered.Emit(&bob_line->Session(), bob);
  const auto heard = Take<SCRoleAvatarKeys>(*bob_line);
  ASSERT_THAT(heard, SizeIs(1));
  EXPECT_THAT(heard[0].avatar_list, ElementsAre(KeysOf(ann->id, 7, -8)));

  // Default keys are 0 and 0. Bob hears that change, but a role with such keys is left out of what
  // an entering role is told, so the second signal adds no message.
  ann_line->Send(CSSetAvatarTimeStamp{});
  game->role_entered.Emit(&bob_line->Session(), bob);
  EXPECT_THAT(Take<SCRoleAvatarKeys>(*bob_line),
              ElementsAre(Field(&SCRoleAvatarKeys::avatar_list, ElementsAre(KeysOf(ann->id, 0, 0)))))
      << "the change itself, and nothing when entering";
}

TEST_F(RoleHeadAndNameHandlersTest, ANameThatBreaksARuleIsRefusedWithItsTipAndChangesNothing) {
  // The length limit counts characters, not bytes: seven letters are refused just as seven Chinese
  // characters are. The bytes E3 80 80 are the wide space U+3000, and the literal is split after
  // them because a following b would be read as one more hex digit. E4 B8 is the start of a
  // three-byte character without its last byte.
  const struct Case {
    std::string name;
    std::string tip;
  } cases[] = {
      {"", "请输入角色名"},
      {"一二三四五六七", "角色名过长"},  // Seven characters.
      {"abcdefg", "角色名过长"},
      {"a*b", "角色名含有非法字符"},
      {"a b", "角色名含有非法字符"},
      {"a\xE3\x80\x80"
       "b",
       "角色名含有非法字符"},
      {"\xE4\xB8", "角色名含有非法字符"},  // Cut inside a character.
      {"GM", "角色名含有非法字符"},        // Words of the role-name list, as role creation refuses them.
      {"大管理员", "角色名含有非法字符"},
      {"ann", "新名字与原名字相同"},
      {"bob", "该角色名已被使用"},
  };
  // A valid card is held and named in each request, so the name alone can be the reason for a
  // refusal.
  const Identity card = Give(1785, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ann_line->Send(CSRenameReq{.item_series = card, .rename_name = c.name});
    EXPECT_THAT(Tips(*ann_line), ElementsAre(c.tip));
    // Tips has already fetched the batch, so this looks at the answer to the same request.
    EXPECT_FALSE(ann_line->Received<SCChangeRoleNameInfo>());
    EXPECT_EQ(ann->name, "ann");
  }
  EXPECT_EQ(Cards(), 1) << "no refused rename takes the card";
}

TEST_F(RoleHeadAndNameHandlersTest, ARenameWithoutACardIsRefusedSinceTheServerAskedForNone) {
  ann_line->Send(CSForceRenameReq{.rename_name = "风清扬"});
  EXPECT_THAT(Tips(*ann_line), ElementsAre("改名需要改名卡"));
  EXPECT_FALSE(ann_line->Received<SCChangeRoleNameInfo>());
  EXPECT_EQ(ann->name, "ann");
}

TEST_F(RoleHeadAndNameHandlersTest, ARenameIsKeptAnsweredAndSeenByEveryoneAndFreesTheOldName) {
  // Guild names are filed under the role's name, so a rename has to move the entry. Two renames
  // follow, and the guild name must still be attached to the name told after the second.
  game->guild_names["ann"] = "青龙会";
  const Identity card = Give(1785, 2);
  ann_line->Send(CSRenameReq{.item_series = card,
                             .rename_name = "一二三四五六"});  // As long and as wide as a name may be.
  EXPECT_THAT(Tips(*ann_line), IsEmpty());
  // Throws away what bob heard of the first rename, so that exactly one SCChangeName is left to
  // expect from the second.
  bob_line->Take();
  ann_line->Send(CSRenameReq{.item_series = card, .rename_name = "风清扬"});
  ann_line->Take();
  EXPECT_TRUE(ann_line->Received<SCChangeRoleNameInfo>());
  for (test::RoleLine* line : {&*ann_line, &*bob_line}) {
    // Ann's batch was fetched just above and is read again; bob's is still waiting and has to be
    // fetched.
    const auto told = line == &*ann_line ? ann_line->All<SCChangeName>() : Take<SCChangeName>(*line);
    ASSERT_THAT(told, SizeIs(1));
    EXPECT_EQ(told[0].obj_id, ann->ObjId());
    // In the message two backslashes part the role's name from the guild's; the literal needs four
    // to write them.
    EXPECT_EQ(told[0].name, "风清扬\\\\青龙会");
  }
  EXPECT_EQ(game->guild_names.count("ann"), 0u);

  // The checks by name now run against what the store file kept, not against the memory of the
  // game that did the rename.
  Start();
  ASSERT_NE(game->world.FindRole("风清扬"), nullptr);
  EXPECT_EQ(game->world.FindRole("风清扬")->id, ann->id);
  EXPECT_EQ(game->world.FindRole("ann"), nullptr);
  // Bob needs a card of his own, because a series is looked up in the bag of the role that asks.
  bob_line->Send(CSRenameReq{.item_series = Give(1785, 1, bob_id), .rename_name = "ann"});  // Free again.
  bob_line->Take();
  EXPECT_TRUE(bob_line->Received<SCChangeRoleNameInfo>());
}

TEST_F(RoleHeadAndNameHandlersTest, ARenameCardIsUsedUpByTheRenameItNamesAndByNothingElse) {
  const Identity card = Give(1785, 2);
  const Identity potion = Give(561, 1);
  // The cases run on one role and build on each other: each starts from the name and the cards the
  // one before left. The stack of 2 survives four refusals, falls to 1 and then 0 with two
  // renames, and the last request names a series that is no longer in the bag.
  const struct Case {
    Identity series;
    std::string name;
    std::string tip;  // Empty: renamed.
    std::string name_after;
    int64_t cards_after;
  } cases[] = {
      {{424242}, "风清扬", "背包中没有改名卡", "ann", 2},
      {potion, "风清扬", "背包中没有改名卡", "ann", 2},
      {card, "a b", "角色名含有非法字符", "ann", 2},
      {card, "bob", "该角色名已被使用", "ann", 2},
      {card, "风清扬", "", "风清扬", 1},
      {card, "令狐冲", "", "令狐冲", 0},
      {card, "岳不群", "背包中没有改名卡", "令狐冲", 0},  // The stack is used up.
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what bob heard in the case before, so the check at the end of the loop sees this
    // rename alone.
    bob_line->Take();
    ann_line->Send(CSRenameReq{.item_series = c.series, .rename_name = c.name});
    const std::vector<std::string> told = Tips(*ann_line);
    // A refusal brings exactly one tip and a rename none, so an extra tip beside a success would
    // fail too.
    EXPECT_EQ(told, c.tip.empty() ? std::vector<std::string>{} : std::vector{c.tip});
    EXPECT_EQ(ann_line->Received<SCChangeRoleNameInfo>(), c.tip.empty());
    EXPECT_EQ(ann->name, c.name_after);
    EXPECT_EQ(Cards(), c.cards_after);
    bob_line->Take();
    EXPECT_EQ(bob_line->Received<SCChangeName>(), c.tip.empty()) << "others see the new name";
  }
  Start();
  EXPECT_EQ(game->world.FindRole(ann_id)->name, "令狐冲");
  EXPECT_EQ(Cards(), 0);
}

}  // namespace
}  // namespace ostrel::testserver
