// The services that the packaged server tables shape, served in the process: the teleporter's destinations
// and gates, the dark hall's free and paid entries, and the timed system mails, each across a restart.

#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/MailMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/NoticeMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/ServerTables.h"
#include "testserver/game/handlers/BotHandlers.h"
#include "testserver/game/handlers/MailHandlers.h"
#include "testserver/game/handlers/NpcTableHandlers.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/handlers/TimedMails.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::HasSubstr;

// City and dark hall scene are scene ids. The other two are NPC ids, which the helpers below turn
// into object ids.
constexpr int CITY = 2, TELEPORTER = 21, DARK_HALL = 32, DARK_HALL_SCENE = 35;

// One run of the server on a store file: ann in the main city, beside its teleporter.
struct TableRun {
  // The folder must hold world.json already. The store file is created by the first run and reused
  // by the next, which is how a restart is played.
  explicit TableRun(const test::TempDir& folder) {
    EXPECT_TRUE(game.world.Load(folder.path() + "world.json"));
    EXPECT_TRUE(game.world.Open(folder.path() + "world.db"));
    game.world.HoldClock();  // Held again after each restart, where the kept clock stands.
    scenes = AddSceneHandlers(game, control);
    scenes->is_wandering = false;
    bots = AddBotHandlers(game, control);
    AddMailHandlers(game, control, bots);
    // Registered before the table's handlers, this one counts the talks they pass on. It has to
    // stay in front of AddNpcTableHandlers, or it would not be a handler from before.
    game.On<CSNpcTalkReq>(Stage::IN_WORLD, [this](Game&, Session&, const CSNpcTalkReq&) { ++other_talks; });
    AddNpcTableHandlers(game, control, scenes);
    role = game.world.FindRole("ann");
    // Only the first run makes and places the role. A later run finds her in the store, at the
    // place and with the attributes she had.
    if (role == nullptr) {
      role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
      EXPECT_TRUE(game.world.SetPlace(*role, CITY, 62, 137));
    }
    line.emplace(game, *role);
    line->Enter();
  }

  // Searches only the scene the role is in now, so a test that sent her elsewhere must bring her
  // back before talking to an NPC of the city. An NPC not found fails the test and gives 0.
  int64_t NpcObject(int npc_id) {
    for (const SceneObject& object : scenes->FindScene(role->scene_id)->Objects())
      if (object.entity_type == EntityType::Npc && object.npc_id == npc_id) return object.obj_id;
    ADD_FAILURE() << "no NPC " << npc_id;
    return 0;
  }
  // Without a function name the talk asks for the NPC's page; with one it presses that button. The
  // line is emptied first, so what is read afterwards answers this talk only.
  void Talk(int npc_id, const std::string& func_name = "") {
    const int64_t obj_id = NpcObject(npc_id);
    line->Take();
    line->Send(CSNpcTalkReq{.obj_id = obj_id, .func_name = func_name});
    line->Take();
  }
  void Set(OBJ_ATTR::Slot attr, double value) {
    EXPECT_TRUE(game.world.SetAttrs(*role, {{static_cast<uint8_t>(attr), value}}));
  }
  // Moves the clock to a time of a day counted from the server's opening, backwards too, and ticks
  // once so that due work is done. From day 1, At(3, 11, 4) is that day's midnight plus 2 x 86400
  // + 11 x 3600 + 4 x 60 = 212640 seconds.
  void At(int open_day, int hour, int minute) {
    const int64_t days = open_day - game.world.OpenServerDay();
    ASSERT_TRUE(game.world.SetNow(ReadServerClock(game.world.Now()).midnight + days * 86400 + hour * 3600 +
                                  minute * 60));
    game.ticked.Emit(SteadyMs());
  }
  // Read through the control call, not from the role's messages. The newest mail comes first, so
  // front() is the one just sent.
  std::vector<std::string> MailTitles() {
    std::vector<std::string> titles;
    for (const Json& mail :
         test::RunControl(control, "game/mail/list", Json::Object({{"role", "ann"}})).Items())
      titles.push_back(mail["title"].AsString());
    return titles;
  }

  // Members are destroyed in reverse order, so the line goes before the game it was built on.
  Game game;
  ControlRegistry control;
  std::shared_ptr<SceneRules> scenes;
  std::shared_ptr<Bots> bots;
  int other_talks = 0;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

class NpcTableHandlersTest : public testing::Test {
 protected:
  NpcTableHandlersTest() {
    // The run loads this file in its constructor, so it is written first.
    folder.Write("world.json", "{}");
    run.emplace(folder);
  }

  test::LogCapture log;
  // Declared before the run, so the folder outlives the server that keeps its store file open
  // there.
  test::TempDir folder;
  std::optional<TableRun> run;
};

TEST_F(NpcTableHandlersTest, TheTeleporterListsTheTablesDestinationsAndKeepsTheirGates) {
  run->Talk(TELEPORTER);
  EXPECT_THAT(run->line->Last<SCNpcTalkAck>().talk_str, HasSubstr("传送"));
  run->Talk(TELEPORTER, "ShowTransmit");
  ASSERT_TRUE(run->line->Received<SCTransmitNpcDialog>());
  // The buttons' function names are taken from this list and sent back as they came, as a client
  // would do.
  const auto areas = run->line->Last<SCTransmitNpcDialog>().area_list;
  ASSERT_EQ(areas.size(), 3u);
  EXPECT_EQ(areas[0].title, "城市区域");
  EXPECT_EQ(areas[2].title, "特殊区域");
  EXPECT_EQ(areas[0].btn_list.size(), 4u);
  EXPECT_EQ(areas[1].btn_list.size(), 13u);
  EXPECT_EQ(areas[2].btn_list.size(), 8u);
  EXPECT_EQ(areas[0].btn_list[0].btn_name, "新手村");  // The padding blanks left out.
  EXPECT_EQ(areas[0].btn_list[2].scene_id, 3);
  EXPECT_EQ(areas[0].btn_list[2].level, 50);
  const TransmitButton& lava = areas[1].btn_list[8];
  EXPECT_EQ(lava.scene_id, 27);
  EXPECT_EQ(lava.level, 0);
  // This destination asks for no level but for one circle, so level 50, reached below, does not
  // open it.
  EXPECT_EQ(lava.circle, 1);

  // Each refusal is told.
  run->Talk(TELEPORTER, areas[0].btn_list[2].func_name);  // Level 50 is needed.
  EXPECT_EQ(run->role->scene_id, CITY);
  EXPECT_EQ(run->line->Last<SCSystemTipsMsg>().content, "不满足该地点的传送条件");
  run->Set(OBJ_ATTR::CREATURE_LEVEL, 50);
  run->Talk(TELEPORTER, lava.func_name);  // A reincarnation is needed.
  EXPECT_EQ(run->role->scene_id, CITY);
  EXPECT_EQ(run->line->Last<SCSystemTipsMsg>().content, "不满足该地点的传送条件");
  // No listed destination has this name, and the refusal differs from that of a gate not met.
  run->Talk(TELEPORTER, "transmit_9_1");
  EXPECT_EQ(run->role->scene_id, CITY);
  EXPECT_EQ(run->line->Last<SCSystemTipsMsg>().content, "现在无法传送");
  // The button refused at the start, pressed again now that the level is 50.
  run->Talk(TELEPORTER, areas[0].btn_list[2].func_name);
  EXPECT_EQ(run->role->scene_id, 3);
  // Refused or served, the teleporter's talks were all handled by the table and none was passed
  // on.
  EXPECT_EQ(run->other_talks, 0);
}

TEST_F(NpcTableHandlersTest, OtherNpcsGoToTheHandlersBefore) {
  run->Talk(12);
  EXPECT_EQ(run->other_talks, 1);
}

TEST_F(NpcTableHandlersTest, TheDarkHallHasThreeFreeEntriesADayThatARestartDoesNotGiveAgain) {
  run->At(1, 10, 0);
  run->Talk(DARK_HALL, "EnterDarkHall");  // Level 50 is needed.
  EXPECT_EQ(run->role->scene_id, CITY);
  EXPECT_EQ(run->line->Last<SCSystemTipsMsg>().content, "50级才能进入");
  run->Set(OBJ_ATTR::CREATURE_LEVEL, 50);
  run->Talk(DARK_HALL);
  // The page shows entries used out of the free ones. The attempt refused for its level has not
  // been counted.
  EXPECT_THAT(run->line->Last<SCNpcTalkAck>().talk_str, HasSubstr("0/3"));
  EXPECT_THAT(run->line->Last<SCNpcTalkAck>().talk_str, HasSubstr("进入地图"));
  for (int entry = 1; entry <= 2; ++entry) {
    run->Talk(DARK_HALL, "EnterDarkHall");
    EXPECT_EQ(run->role->scene_id, DARK_HALL_SCENE);
    // The hall's NPC stands in the city, so she is brought back before the next talk.
    ASSERT_TRUE(run->scenes->Teleport(*run->role, CITY, {62, 137}));
  }
  // The first run is closed before another opens the same store file. The two entries used must be
  // read back from it, not from memory.
  run.reset();
  run.emplace(folder);
  run->Talk(DARK_HALL);
  EXPECT_THAT(run->line->Last<SCNpcTalkAck>().talk_str, HasSubstr("2/3"));
  run->Talk(DARK_HALL, "EnterDarkHall");
  EXPECT_EQ(run->role->scene_id, DARK_HALL_SCENE);
  ASSERT_TRUE(run->scenes->Teleport(*run->role, CITY, {62, 137}));

  // The fourth costs 200 bound ingots: the server asks first, with an alert whose button pays, and the
  // talk stays open for it.
  run->Talk(DARK_HALL, "EnterDarkHall");
  EXPECT_EQ(run->role->scene_id, CITY);
  ASSERT_TRUE(run->line->Received<SCServerOpenAlert>());
  const SCServerOpenAlert alert = run->line->Last<SCServerOpenAlert>();
  EXPECT_EQ(alert.type, SERVER_ALERT_TYPE::COMMON_DESC);
  EXPECT_THAT(alert.content, HasSubstr("200绑定元宝"));
  EXPECT_THAT(alert.content, HasSubstr("{btn;0;进入地图;EnterDarkHallPaid;}"));
  // An answer to the talk here could close the dialog, and the alert's button needs it open.
  EXPECT_FALSE(run->line->Received<SCNpcTalkAck>());
  run->Talk(DARK_HALL, "EnterDarkHallPaid");  // She lacks them.
  EXPECT_EQ(run->role->scene_id, CITY);
  EXPECT_EQ(run->line->Last<SCSendNotEnough>().currencyType, 2);  // Bound ingots, all 200 of them.
  EXPECT_EQ(run->line->Last<SCSendNotEnough>().currencyCount, 200);
  // 250 less the price of 200 leaves the 50 checked below.
  run->Set(OBJ_ATTR::ACTOR_BIND_GOLD, 250);
  run->Talk(DARK_HALL, "EnterDarkHallPaid");
  EXPECT_EQ(run->role->scene_id, DARK_HALL_SCENE);
  EXPECT_EQ(run->role->attr.GetInt(OBJ_ATTR::ACTOR_BIND_GOLD), 50);
  // The paid entry is counted like the three free ones. The refused attempts, unpaid or
  // unaffordable, are not.
  EXPECT_EQ(
      test::RunControl(run->control, "game/dark_hall/state", Json::Object({{"role", "ann"}}))["used"].AsInt(),
      4);

  run->At(2, 0, 1);  // A new day.
  EXPECT_EQ(
      test::RunControl(run->control, "game/dark_hall/state", Json::Object({{"role", "ann"}}))["used"].AsInt(),
      0);
}

TEST_F(NpcTableHandlersTest, TimedMailsComeAtTheirTimeTitledByTheSheetAndNotAgainAfterARestart) {
  // Mails the role already has are counted first, so the checks below compare with that number
  // instead of assuming an empty box.
  const auto welcome = run->MailTitles().size();
  run->At(1, 18, 29);  // Where the clock stands when the server starts: nothing of the time before.
  EXPECT_EQ(run->MailTitles().size(), welcome);
  run->At(1, 18, 29);
  EXPECT_EQ(run->MailTitles().size(), welcome);
  run->At(1, 18, 30);
  ASSERT_EQ(run->MailTitles().size(), welcome + 1);
  EXPECT_EQ(run->MailTitles().front(), "新功能预告");
  // The other row's moment, minute 11 x 60 + 4 = 664 of the third day. One mail more shows that
  // the first row sent nothing again.
  run->At(3, 11, 4);
  ASSERT_EQ(run->MailTitles().size(), welcome + 2);
  EXPECT_EQ(run->MailTitles().front(), "合服活动");
  const Json listed = test::RunControl(run->control, "game/mail/list", Json::Object({{"role", "ann"}}));
  EXPECT_EQ(listed.At(0)["rewards"].AsInt(), 3);

  run.reset();
  run.emplace(folder);
  run->At(1, 18, 0);  // The clock set back over both sendings: neither comes again.
  run->At(3, 11, 5);
  EXPECT_EQ(run->MailTitles().size(), welcome + 2);
  // Day 1 plus the interval of 8 is day 9. The sendings already made are kept across the restart,
  // so just the new one is added.
  run->At(9, 18, 30);  // The second sending of the second row, eight days on.
  EXPECT_EQ(run->MailTitles().size(), welcome + 3);
}

TEST_F(NpcTableHandlersTest, ATimedMailWhoseMomentPassedWhileTheServerWasDownComesAtItsStart) {
  const auto welcome = run->MailTitles().size();
  // This tick, a minute before the sending, leaves the clock in the store short of the moment. The
  // next run is first ticked a minute after it, so the moment falls between the two runs.
  run->At(1, 18, 29);
  EXPECT_EQ(run->MailTitles().size(), welcome);

  run.reset();
  run.emplace(folder);
  run->At(1, 18, 31);
  ASSERT_EQ(run->MailTitles().size(), welcome + 1);
  EXPECT_EQ(run->MailTitles().front(), "新功能预告");
}

// Times are minutes of the day: 664 is 11:04 and 1110 is 18:30. With first day 1 and interval 8,
// day 9 at 1110 gives (9 - 1) / 8 + 1 = 2, and a minute earlier still 1. By day 200 the same sum
// passes 10 and is cut to the row's count.
TEST(TimedMailsTest, CountsTheSendingsDue) {
  const struct {
    int first_day, interval, times, send_minute, open_day, minute, due;
  } cases[] = {
      {3, 2, 0, 664, 2, 700, 0},     // Before the first day.
      {3, 2, 0, 664, 3, 663, 0},     // The first day, before its time.
      {3, 2, 0, 664, 3, 664, 1},     // At its time.
      {3, 2, 0, 664, 9, 700, 1},     // No count given: once.
      {1, 8, 10, 1110, 9, 1109, 1},  // The second sending's day, before its time.
      {1, 8, 10, 1110, 9, 1110, 2}, {1, 8, 10, 1110, 200, 0, 10},  // No more than `times`.
      {1, 0, 10, 1110, 5, 0, 1},                                   // No interval: once.
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DueSendings(c.first_day, c.interval, c.times, c.send_minute, c.open_day, c.minute), c.due)
        << c.first_day << " " << c.interval << " " << c.open_day << " " << c.minute;
  }
}

TEST(ServerTablesTest, FillsPlaceholdersAndReadsButtonLabels) {
  // The values go in by position, whatever letter the placeholder has. Unlike printf, where "%%d"
  // would print "%d", a single percent sign is all that comes out of it here.
  EXPECT_EQ(FillPlaceholders("%d/%d, %s%%d", {"1", "3", "x"}), "1/3, x%");
  // The label is the third field of the button's mark, between the number and the function. Text
  // that is no such mark gives an empty label rather than itself.
  EXPECT_EQ(ButtonLabel("{btn;0;进入地图;%s;}"), "进入地图");
  EXPECT_EQ(ButtonLabel("进入地图"), "");
}

}  // namespace
}  // namespace ostrel::testserver
