// The mailboxes, served in the process: the welcome mail of the first entry, taking its attachment into the
// bag, a mail that does not fit, and deleting; and what the store keeps of them over a restart, in the
// record's own fields or in the older form, with a kept mail that cannot be read.

#include <gmock/gmock.h>

#include <bit>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/MailMessages.h"
#include "support/RoleLine.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/RecordJson.h"
#include "testserver/game/handlers/BotHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/MailHandlers.h"
#include "testserver/game/handlers/SocialFixture.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Every field of a mail that travels, to compare two mails whole.
std::string WireBytes(MailRecord mail) {
  // The mail comes in by value, so Fields works on a copy and callers can pass a const record.
  std::string bytes;
  MsgAdapter writer = MsgAdapter::Writer(bytes);
  mail.Fields(writer);
  return bytes;
}

// Both fixtures load this world. Its mail section sets the welcome attachment, two bound pieces of
// item 601, and bot_a is the sender the tests look up.
constexpr std::string_view WORLD = R"({"bots": [{"name": "bot_a", "prof": 1}],
  "mail": {"items": [{"item_id": 601, "num": 2, "bind": 1}]}})";

class MailHandlersTest : public SocialFixture {
 protected:
  MailHandlersTest() : SocialFixture(WORLD) {
    AddMailHandlers(game, control, bots);
    // Two cells are enough for the welcome mail, whose two pieces share one stack, but not for a
    // mail of three different items after it.
    EXPECT_TRUE(game.world.SetAttrs(*ann.role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 2}}));
  }

  // Plays one entry and returns the mailbox told on it. Exactly one mailbox message is expected;
  // if none came, the list is empty instead of an index out of range, and the calling test goes on
  // to its own checks.
  std::vector<MailRecord> EnterAndRead() {
    Enter(ann);
    const auto boxes = ann.Received<SCMailInfo>();
    EXPECT_THAT(boxes, SizeIs(1));
    return boxes.empty() ? std::vector<MailRecord>{} : boxes[0].mail_list;
  }
  // The bag as pairs of item id and count, read from the item store and not from messages, so it
  // shows what the role really holds.
  std::vector<std::pair<int, int>> Bag() {
    std::vector<std::pair<int, int>> items;
    for (const StoredItem& item : Store(game).Items(ann.role->id, ItemStore::BAG))
      items.emplace_back(item.item_id, item.num);
    return items;
  }

  // Member initialisers run after the base constructor and before this class's constructor body,
  // so ann already exists when the body sets her bag size.
  Player& ann = AddPlayer("ann");
};

TEST_F(MailHandlersTest, TheFirstEntryBringsAWelcomeMailWhoseAttachmentGoesIntoTheBag) {
  const auto mails = EnterAndRead();
  ASSERT_THAT(mails, SizeIs(1));
  EXPECT_EQ(mails[0].src_id, bots->Find("bot_a")->id);
  // A mail id travels as the bit pattern of a double, so it is reinterpreted with bit_cast and not
  // converted. The value here, 4294967296000, is below 2^53 and therefore exact.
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
  // No request to read the mail was sent in this test, yet after the take it counts as read.
  EXPECT_EQ(again[0].is_read, 1);
}

TEST_F(MailHandlersTest, AMailThatDoesNotFitStaysWholeAndDeletingAnswersTheDeleted) {
  // The result is not needed: this entry only brings the welcome mail, so that the mail sent next
  // is the second in the box.
  EnterAndRead();
  const Json sent = Control(
      "game/mail/send",
      Json::Object({{"role", "ann"},
                    {"title", "three"},
                    {"items", Json::Array({Json::Object({{"item_id", 561}}), Json::Object({{"item_id", 602}}),
                                           Json::Object({{"item_id", 1001}})})}}));
  const auto added = ann.Received<SCAddOneMail>();
  ASSERT_THAT(added, SizeIs(1));
  // The control answers with the id as a plain number, while the message carries the same double
  // as bits.
  EXPECT_EQ(std::bit_cast<double>(added[0].mail_item.mail_id.bits), sent["mail_id"].AsDouble());

  Request(ann, CSGetAllMail{});  // the welcome mail fits in the two cells, the second mail then does not
  // One cell is still free here, but the second mail needs three. None of its items is given,
  // since a mail is taken whole or not at all.
  EXPECT_THAT(Bag(), ElementsAre(std::pair(601, 2)));
  const auto taken = ann.Received<SCGetMainItem>();
  ASSERT_THAT(taken, SizeIs(1));
  EXPECT_THAT(taken[0].mail_id_list, SizeIs(1));
  EXPECT_TRUE(log.Contains("the bag has no room"));

  CSDeleteMail remove;
  // The second id belongs to no mail. The answer must leave it out and name only the mail that was
  // deleted.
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
  // One run of the server on the folder's files. Destroying it and building another on the same
  // folder is the restart, so the tests hold each run in a block that closes before the next
  // opens.
  struct Served {
    explicit Served(const test::TempDir& folder) {
      EXPECT_TRUE(game.world.Load(folder.path() + "world.json"));
      EXPECT_TRUE(game.world.Open(folder.path() + "world.db"));
      bots = AddBotHandlers(game, control);
      AddMailHandlers(game, control, bots);
      role = game.world.FindRole("ann");
      // Only the first run creates ann. Later runs find her in world.db, with the bag and mailbox
      // the earlier run left.
      if (role == nullptr) {
        role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .sex = 0, .prof = 1});
        EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 4}}));
      }
      // The line has to exist before role_entered is emitted, because the handlers answer the
      // entry through its session.
      line.emplace(game, *role);
      game.role_entered.Emit(&line->Session(), role);
      line->Take();
      mails = line->Last<SCMailInfo>().mail_list;
    }
    // Asks for the attachment of one mail and gathers the answers, so a following Received tells
    // whether this take was answered.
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

    // Declared first and so destroyed last: the line, the bots and the control go before the game
    // they work with, and role points into its world.
    Game game;
    ControlRegistry control;
    std::shared_ptr<Bots> bots;
    Role* role = nullptr;
    std::optional<test::RoleLine> line;
    // The mailbox as told on entry. It is a snapshot and does not follow later takes or deletions.
    std::vector<MailRecord> mails;
  };

  MailRestartTest() { folder.Write("world.json", WORLD); }

  // Lives in the fixture and not in a run, so it gathers the log of all the runs of a test.
  test::LogCapture log;
  test::TempDir folder;
};

TEST_F(MailRestartTest, ATakenAttachmentStaysTakenAfterARestart) {
  // Declared outside the block because the id must outlive the first run, to be compared and asked
  // for again in the second.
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
  // Asking again after the restart brings neither an answer nor items: the bag still holds 2 of
  // item 601, not 4.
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
    // Without its table the mailbox cannot be written, so the take fails at the point of keeping
    // it. Had the items been given all the same, a restart would bring back the attachment and
    // they could be taken twice.
    first.game.world.Store().Sql().exec("DROP TABLE role_mailboxes");
    first.Take(welcome);
    EXPECT_FALSE(first.line->Received<SCGetMainItem>());
    EXPECT_THAT(first.Bag(), IsEmpty());
    EXPECT_FALSE(first.line->Received<SCAddOneItemToBag>());
  }
  EXPECT_TRUE(log.Contains("not taken"));
}

TEST_F(MailRestartTest, AMailKeepsEveryFieldOfItsRecordOverARestart) {
  MailRecord sent;
  {
    Served first(folder);
    // Sets quality, star and five smith values, one of them negative, so that a field dropped or a
    // sign lost on the way to the store would show.
    const Json smithed = Json::Object({{"item_id", 1001},
                                       {"num", 1},
                                       {"bind", 1},
                                       {"quality", 4},
                                       {"star", 7},
                                       {"smith", Json::Array({11, -12, 13, 14, 15})}});
    test::RunControl(first.control, "game/mail/send",
                     Json::Object({{"role", "ann"},
                                   {"title", "锻造之礼"},
                                   {"content", "两行\n正文"},
                                   {"from", "bot_a"},
                                   {"items", Json::Array({smithed})}}));
    first.line->Take();
    sent = first.line->Last<SCAddOneMail>().mail_item;
    ASSERT_THAT(sent.reward_list, SizeIs(1));
  }
  Served second(folder);
  ASSERT_THAT(second.mails, SizeIs(2));  // Newest first, then the welcome.
  const MailRecord& kept = second.mails[0];
  ASSERT_THAT(kept.reward_list, SizeIs(1));
  EXPECT_EQ(kept.reward_list[0].quality, 4);
  EXPECT_EQ(kept.reward_list[0].star, 7);
  EXPECT_THAT(kept.reward_list[0].smith, ElementsAre(11, -12, 13, 14, 15));
  EXPECT_EQ(kept.src_id, second.bots->Find("bot_a")->id);
  // Comparing the written bytes covers the travelling fields the test does not list by name, such
  // as title, content and time.
  EXPECT_EQ(WireBytes(kept), WireBytes(sent));  // And every other field.
  EXPECT_TRUE(kept.is_has_gift);

  second.Take(kept.mail_id);  // The item taken keeps its wash lines.
  const std::vector<StoredItem> bag = Store(second.game).Items(second.role->id, ItemStore::BAG);
  // Only the smithed item is in the bag, since the welcome mail's attachment was not taken.
  ASSERT_THAT(bag, SizeIs(1));
  EXPECT_EQ(bag[0].item_id, 1001);
  EXPECT_THAT(bag[0].smith, ElementsAre(11, -12, 13, 14, 15));
}

// A mailbox as the store kept it before its mails were kept by the record's own fields.
constexpr std::string_view OLDER_FORM = R"({"welcomed": true, "mails": [
  {"mail_id": 4294967296003, "src_id": 7, "title": "旧信", "content": "正文", "create_time": 500, "is_read": 0,
   "rewards": [{"type": 0, "id": 601, "count": 2, "bind": 1}]},
  {"mail_id": 4294967296001, "src_id": 0, "title": "read", "content": "", "create_time": 400, "is_read": 1,
   "rewards": []}]})";

TEST_F(MailRestartTest, AMailboxKeptInTheOlderFormStillLoads) {
  {
    Served first(folder);
    // Overwrites the mailbox made by the first run's own entry, so the second run finds only the
    // older record. Its welcomed flag is what holds back another welcome mail.
    ASSERT_TRUE(
        KeptRecords(first.game.world, "role_mailboxes").Write(first.role->id, *Json::Parse(OLDER_FORM)));
  }
  Identity older;
  {
    Served second(folder);
    ASSERT_THAT(second.mails, SizeIs(2));  // And no second welcome.
    const MailRecord& mail = second.mails[0];
    // The older form holds the id as a plain JSON number, which loading must turn into the bits of
    // the same double.
    EXPECT_EQ(std::bit_cast<double>(mail.mail_id.bits), 4294967296003.0);
    EXPECT_EQ(mail.src_id, 7u);
    EXPECT_EQ(mail.title, "旧信");
    EXPECT_EQ(mail.content, "正文");
    EXPECT_EQ(mail.create_time, 500u);
    EXPECT_EQ(mail.is_read, 0);
    ASSERT_THAT(mail.reward_list, SizeIs(1));
    EXPECT_EQ(mail.reward_list[0].id, 601);
    EXPECT_EQ(mail.reward_list[0].count, 2u);
    EXPECT_EQ(mail.reward_list[0].bind, 1);
    // The older form has no such key. The flag follows from the rewards: set for the mail with
    // one, clear for the mail with an empty list.
    EXPECT_TRUE(mail.is_has_gift);
    EXPECT_EQ(second.mails[1].is_read, 1);
    EXPECT_FALSE(second.mails[1].is_has_gift);
    older = mail.mail_id;
    second.Take(older);  // Kept again, now in the record's own fields.
    EXPECT_THAT(second.Bag(), ElementsAre(std::pair(601, 2)));
  }
  // The third run reads what the second wrote back after the take, so it shows that the id and the
  // emptied attachment survive the change of form.
  Served third(folder);
  ASSERT_THAT(third.mails, SizeIs(2));
  EXPECT_EQ(third.mails[0].mail_id, older);
  EXPECT_THAT(third.mails[0].reward_list, IsEmpty());
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(MailRestartTest, AKeptMailThatCannotBeReadIsLoggedAndKeptAndLosesNoOtherMail) {
  const MailRecord good{.mail_id = Identity{std::bit_cast<uint64_t>(4294967296009.0)}, .title = "good"};
  const Json good_text = RecordJson(good).value();
  // The plain bytes of a good record, needed to make one that decodes from base64 but ends three
  // bytes early.
  const std::string bytes = DecodeRecordBytes(good_text).value().bytes;
  // Five entries, each unreadable in its own way: a missing title, a count that is text, a string
  // that is not base64, a record cut short, and a bare number.
  const std::vector<Json> bad = {
      *Json::Parse(R"({"mail_id": 4294967296002, "src_id": 0, "content": "", "create_time": 1, "is_read": 0,
                       "rewards": []})"),  // no title
      *Json::Parse(R"({"mail_id": 4294967296004, "src_id": 0, "title": "t", "content": "", "create_time": 1,
                       "is_read": 0, "rewards": [{"type": 0, "id": 601, "count": "two", "bind": 0}]})"),
      Json("not base64!"),
      Json(EncodeRecordBytes(bytes.substr(0, bytes.size() - 3))),  // cut short
      Json(7),
  };
  // The two readable mails come first, one in each form, and the bad entries follow. The checks on
  // the kept entries below rely on this order.
  Json mails = Json::Array({good_text, (*Json::Parse(OLDER_FORM))["mails"].At(1)});
  for (const Json& entry : bad) mails.Push(entry);
  {
    Served first(folder);
    ASSERT_TRUE(KeptRecords(first.game.world, "role_mailboxes")
                    .Write(first.role->id, Json::Object({{"welcomed", true}, {"mails", mails}})));
  }
  {
    Served second(folder);
    ASSERT_THAT(second.mails, SizeIs(2));
    EXPECT_EQ(second.mails[0].title, "good");
    EXPECT_EQ(second.mails[1].title, "read");
    // One log line for each bad entry, five in all, and none for the two good ones.
    EXPECT_EQ(log.Count("mail: a kept record cannot be read"), static_cast<int>(bad.size()));

    CSDeleteMail remove;  // The mailbox is kept again: the mails it cannot read stay in it as they were.
    remove.mail_id_list = {second.mails[1].mail_id};
    second.line->Send(remove);
    second.line->Take();
    ASSERT_TRUE(second.line->Received<SCDeleteMail>());
    const std::optional<Json> kept = KeptRecords(second.game.world, "role_mailboxes").Read(second.role->id);
    ASSERT_TRUE(kept);
    const std::vector<Json> entries = (*kept)["mails"].Items();
    // Of the seven entries written, the deleted mail is gone and six remain: the good one first,
    // then the five bad ones, unchanged and in their order.
    ASSERT_EQ(entries.size(), 1 + bad.size());
    EXPECT_EQ(entries[0], good_text);
    for (size_t k = 0; k < bad.size(); ++k) EXPECT_EQ(entries[1 + k], bad[k]) << k;
  }
  Served third(folder);
  ASSERT_THAT(third.mails, SizeIs(1));
  EXPECT_EQ(third.mails[0].title, "good");
}

}  // namespace
}  // namespace ostrel::testserver
