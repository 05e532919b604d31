// The mailboxes, served in the process: the welcome mail of the first entry, taking its attachment into the
// bag, a mail that does not fit, and deleting.

#include <gmock/gmock.h>

#include <bit>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/MailMessages.h"
#include "support/RoleLine.h"
#include "testserver/game/handlers/BotHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/MailHandlers.h"
#include "testserver/game/handlers/SocialFixture.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr std::string_view WORLD = R"({"bots": [{"name": "bot_a", "prof": 1}],
  "mail": {"items": [{"item_id": 601, "num": 2, "bind": 1}]}})";

class MailHandlersTest : public SocialFixture {
 protected:
  MailHandlersTest() : SocialFixture(WORLD) {
    AddMailHandlers(game, control, bots);
    EXPECT_TRUE(game.world.SetAttrs(*ann.role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 2}}));
  }

  std::vector<MailRecord> EnterAndRead() {
    Enter(ann);
    const auto boxes = ann.Received<SCMailInfo>();
    EXPECT_THAT(boxes, SizeIs(1));
    return boxes.empty() ? std::vector<MailRecord>{} : boxes[0].mail_list;
  }
  std::vector<std::pair<int, int>> Bag() {
    std::vector<std::pair<int, int>> items;
    for (const StoredItem& item : Store(game).Items(ann.role->id, ItemStore::BAG))
      items.emplace_back(item.item_id, item.num);
    return items;
  }

  Player& ann = AddPlayer("ann");
};

TEST_F(MailHandlersTest, TheFirstEntryBringsAWelcomeMailWhoseAttachmentGoesIntoTheBag) {
  const auto mails = EnterAndRead();
  ASSERT_THAT(mails, SizeIs(1));
  EXPECT_EQ(mails[0].src_id, bots->Find("bot_a")->id);
  EXPECT_EQ(std::bit_cast<double>(mails[0].mail_id.bits), 4294967296.0 * 1000);
  ASSERT_THAT(mails[0].reward_list, SizeIs(1));

  CSGetMail take;
  take.mail_id_list = {mails[0].mail_id};
  Request(ann, take);
  EXPECT_THAT(Bag(), ElementsAre(std::pair(601, 2)));
  const auto taken = ann.Received<SCGetMainItem>();
  ASSERT_THAT(taken, SizeIs(1));
  EXPECT_THAT(taken[0].mail_id_list, ElementsAre(mails[0].mail_id));
  Request(ann, take);  // nothing left to take
  EXPECT_THAT(ann.Received<SCGetMainItem>(), IsEmpty());

  const auto again = EnterAndRead();  // a second entry brings no second welcome
  ASSERT_THAT(again, SizeIs(1));
  EXPECT_THAT(again[0].reward_list, IsEmpty());
  EXPECT_EQ(again[0].is_read, 1);
}

TEST_F(MailHandlersTest, AMailThatDoesNotFitStaysWholeAndDeletingAnswersTheDeleted) {
  EnterAndRead();
  const Json sent = Control(
      "game/mail/send",
      Json::Object({{"role", "ann"},
                    {"title", "three"},
                    {"items", Json::Array({Json::Object({{"item_id", 561}}), Json::Object({{"item_id", 602}}),
                                           Json::Object({{"item_id", 1001}})})}}));
  const auto added = ann.Received<SCAddOneMail>();
  ASSERT_THAT(added, SizeIs(1));
  EXPECT_EQ(std::bit_cast<double>(added[0].mail_item.mail_id.bits), sent["mail_id"].AsDouble());

  Request(ann, CSGetAllMail{});  // the welcome mail fits in the two cells, the second mail then does not
  EXPECT_THAT(Bag(), ElementsAre(std::pair(601, 2)));
  const auto taken = ann.Received<SCGetMainItem>();
  ASSERT_THAT(taken, SizeIs(1));
  EXPECT_THAT(taken[0].mail_id_list, SizeIs(1));
  EXPECT_TRUE(log.Contains("the bag has no room"));

  CSDeleteMail remove;
  remove.mail_id_list = {added[0].mail_item.mail_id, Identity{12345}};
  Request(ann, remove);
  const auto deleted = ann.Received<SCDeleteMail>();
  ASSERT_THAT(deleted, SizeIs(1));
  EXPECT_THAT(deleted[0].mail_id_list, ElementsAre(added[0].mail_item.mail_id));
  EXPECT_EQ(Control("game/mail/list", Json::Object({{"role", "ann"}})).Size(), 1u);
}

// The mailboxes of a world kept in a file, served by one game and then, after a restart, by the next.
class MailRestartTest : public testing::Test {
 protected:
  struct Served {
    explicit Served(const test::TempDir& folder) {
      EXPECT_TRUE(game.world.Load(folder.path() + "world.json"));
      EXPECT_TRUE(game.world.Open(folder.path() + "world.db"));
      bots = AddBotHandlers(game, control);
      AddMailHandlers(game, control, bots);
      role = game.world.FindRole("ann");
      if (role == nullptr) {
        role = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .sex = 0, .prof = 1});
        EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 4}}));
      }
      line.emplace(game, *role);
      game.role_entered.Emit(&line->Session(), role);
      line->Take();
      mails = line->Last<SCMailInfo>().mail_list;
    }
    void Take(Identity mail_id) {
      CSGetMail take;
      take.mail_id_list = {mail_id};
      line->Send(take);
      line->Take();
    }
    std::vector<std::pair<int, int>> Bag() {
      std::vector<std::pair<int, int>> items;
      for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
        items.emplace_back(item.item_id, item.num);
      return items;
    }

    Game game;
    ControlRegistry control;
    std::shared_ptr<Bots> bots;
    Role* role = nullptr;
    std::optional<test::RoleLine> line;
    std::vector<MailRecord> mails;
  };

  MailRestartTest() { folder.Write("world.json", WORLD); }

  test::LogCapture log;
  test::TempDir folder;
};

TEST_F(MailRestartTest, ATakenAttachmentStaysTakenAfterARestart) {
  Identity welcome;
  {
    Served first(folder);
    ASSERT_THAT(first.mails, SizeIs(1));
    welcome = first.mails[0].mail_id;
    first.Take(welcome);
    EXPECT_TRUE(first.line->Received<SCGetMainItem>());
    EXPECT_THAT(first.Bag(), ElementsAre(std::pair(601, 2)));
  }
  Served second(folder);
  ASSERT_THAT(second.mails, SizeIs(1));
  EXPECT_EQ(second.mails[0].mail_id, welcome);
  EXPECT_THAT(second.mails[0].reward_list, IsEmpty());
  second.Take(welcome);
  EXPECT_FALSE(second.line->Received<SCGetMainItem>());
  EXPECT_THAT(second.Bag(), ElementsAre(std::pair(601, 2)));
}

TEST_F(MailRestartTest, WhenTheMailboxCannotBeKeptTheItemsAreNotGivenEither) {
  Identity welcome;
  {
    Served first(folder);
    ASSERT_THAT(first.mails, SizeIs(1));
    welcome = first.mails[0].mail_id;
    first.game.world.Store().Sql().exec("DROP TABLE role_mailboxes");
    first.Take(welcome);
    EXPECT_FALSE(first.line->Received<SCGetMainItem>());
    EXPECT_THAT(first.Bag(), IsEmpty());
    EXPECT_FALSE(first.line->Received<SCAddOneItemToBag>());
  }
  EXPECT_TRUE(log.Contains("not taken"));
}

}  // namespace
}  // namespace ostrel::testserver
