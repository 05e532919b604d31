// What a role earns or buys on the real server is found again after the server is killed and started anew
// on the same store. Each kept piece is a row of PIECES: how the role gets it by play (a test control only
// grants items or sets the clock), and how the restarted server shows it. A feature that keeps state adds
// its row.

#include <gmock/gmock.h>

#include <algorithm>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>

#include "client/events/LoginEventType.h"
#include "client/game/common/BaseController.h"
#include "client/gamenet/GameNet.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/protocol/AchieveMessages.h"
#include "protocolcommon/protocol/BagCraftMessages.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/BossRuneMessages.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/ExploreMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "protocolcommon/protocol/LoginMessages.h"
#include "protocolcommon/protocol/MailMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/PkMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "protocolcommon/protocol/SocietyMessages.h"
#include "protocolcommon/protocol/TaskMessages.h"
#include "protocolcommon/protocol/TeamMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "protocolcommon/protocol/WingPetWardrobeMessages.h"
#include "protocolcommon/protocol/WraithstoneMessages.h"
#include "support/AttrChanges.h"
#include "support/LogCapture.h"
#include "support/ServerLogin.h"
#include "support/ServerProcess.h"
#include "support/TestHost.h"

namespace ostrel::test {
namespace {

constexpr const char* ROLE = "长存";
constexpr int64_t DAY = 86400;
// Items of the packaged tables: a piece of equipment, a gem of its first hole, a weapon fashion, a rune of
// vessel 0 and a wraith stone of the first kind; the last two a new role carries.
constexpr int PIECE = 231, GEM = 3001, FASHION = 7001, RUNE = 2201, STONE = 601, EXP_JADE = 1320;
constexpr int GOLD_PET = 1;  // The second war pet, activated for 100 ingots.
constexpr uint16_t ENTRUST = 8500;
constexpr int TITLE = 3, TITLE_ITEM = 7201;  // The world file gives the title for using the item.
constexpr int BOSS_FUBEN = 12;               // A boss's dungeon, one entry a day.
constexpr uint8_t TEN_DRAWS = 2;             // The treasure hunt's ten draws, for 900 ingots.
constexpr int SWORD = 1001;                  // A new role's sword, worth contribution in a guild depot.
constexpr uint16_t ENVELOPE_SHARES = 5;
constexpr uint16_t LEVEL_5 = 21;  // The achievement of level 5 reached.
constexpr uint32_t ENVELOPE_GOLD = 500;

// The ingots the attribute changes set; -1 without one.
double GoldIn(const std::optional<SCMainRoleAttrChange>& changes) {
  return test::AttrIn(changes, OBJ_ATTR::ACTOR_GOLD);
}

class KeptStateRoadTest : public testing::Test {
 public:
  KeptStateRoadTest() {
    HostAdapter::Instance->setUpdateHandler([this](double dt) { kernel.Step(dt); });
    ctrl.Bind(LoginEventType::GAME_SERVER_CONNECTED, [this](bool is_suc) { connected = is_suc; });
    // What comes unasked on entering.
    Slot<SCMailInfo>();
    Slot<SCOpenServerDays>();
    Slot<SCCreateMainRole>();
  }

  // The last message of its kind since it was last taken; registered at first use. The role's attribute
  // changes, which many rules send (the server's ticks among them), are merged instead: the slot holds each
  // attribute changed since at its latest value, so that a check reads what the change it asked for set,
  // whatever other change came after it.
  template <class M>
  std::optional<M>& Slot() {
    std::shared_ptr<void>& held = slots_[typeid(M)];
    if (!held) {
      auto slot = std::make_shared<std::optional<M>>();
      ctrl.RegisterProtocol<M>([slot](const M& message) {
        if constexpr (std::is_same_v<M, SCMainRoleAttrChange>) {
          test::MergeAttrChanges(*slot, message);
        } else {
          *slot = message;
        }
      });
      held = slot;
    }
    return *std::static_pointer_cast<std::optional<M>>(held);
  }

  template <class M>
  M Await() {
    std::optional<M>& slot = Slot<M>();
    EXPECT_TRUE(host.RunUntil([&] { return slot.has_value(); })) << "waited for " << typeid(M).name();
    return std::exchange(slot, std::nullopt).value_or(M{});
  }

  template <class Answer, class Request>
  Answer Ask(const Request& request) {
    Slot<Answer>().reset();
    request.EncodeAndSend();
    return Await<Answer>();
  }

  // Every request sent before it has been served, and written, once this is answered.
  SCHeartBeatAck Settle() { return Ask<SCHeartBeatAck>(CSHeartBeatReq{}); }

  Json Control(std::string_view command, Json args) const {
    args.Set("role", ROLE);
    return server->Control(command, args);
  }
  Identity Give(int item_id) const {
    return {static_cast<uint64_t>(
        Control("game/equip/give", Json::Object({{"item_id", item_id}}))["series"].AsInt64())};
  }
  Identity InBag(int item_id) {
    const SCRoleBagItemList bag = Ask<SCRoleBagItemList>(CSGetBagListReq{});
    const auto found = std::ranges::find(bag.item_list, item_id, &ItemRecord::item_id);
    EXPECT_NE(found, bag.item_list.end()) << "item " << item_id << " in the bag";
    return found != bag.item_list.end() ? found->series : Identity{};
  }
  int64_t CountInBag(int item_id) {
    int64_t count = 0;
    for (const ItemRecord& item : Ask<SCRoleBagItemList>(CSGetBagListReq{}).item_list)
      if (item.item_id == item_id) count += item.num;
    return count;
  }

  // Starts the server on the store, logs in and enters with the role, which the first start creates.
  void StartAndEnter() {
    server = std::make_unique<ServerProcess>(std::vector<std::string>{"--db", db_file});
    net.SetGameServerInfo("127.0.0.1", server->GamePort());
    net.AsyncConnectGameServer(60);
    ASSERT_TRUE(host.RunUntil([&] { return connected.has_value(); })) << "waited for the game server";
    connected.reset();
    const SCRoleListAck roles = Ask<SCRoleListAck>(Login("ann"));
    if (roles.role_list.empty()) {
      role_id = Ask<SCCreateRoleAck>(CSCreateRoleReq{.name = ROLE, .sex = 0, .prof = 1}).role_id;
    } else {
      role_id = roles.role_list[0].role_id;
    }
    Slot<SCCreateMainRole>().reset();
    CSLoginRoleReq{.role_id = role_id}.EncodeAndSend();
    main_role = Await<SCCreateMainRole>();
    mails = Await<SCMailInfo>();
    calendar = Await<SCOpenServerDays>();
  }

  void KillServer() {
    server->Kill();
    ASSERT_TRUE(host.RunUntil([&] { return !net.IsGameServerConnected(); }))
        << "waited for the disconnection";
  }

  LogCapture log;
  TempDir folder;
  std::string db_file = folder.path() + "world.db";
  std::unique_ptr<ServerProcess> server;
  TestHost host;
  Kernel kernel;
  GameNet net;
  BaseController ctrl;
  std::optional<bool> connected;
  uint32_t role_id = 0;
  SCCreateMainRole main_role;
  SCMailInfo mails;
  SCOpenServerDays calendar;
  // What a piece notes before the kill, to compare after the restart.
  std::map<std::string, int64_t> noted;

 private:
  std::map<std::type_index, std::shared_ptr<void>> slots_;
};

// A piece of a role's state: how it is earned before the kill, and how it is found after the restart.
struct KeptPiece {
  const char* name;
  std::function<void(KeptStateRoadTest&)> earn;
  std::function<void(KeptStateRoadTest&)> find;
};

const KeptPiece PIECES[] = {
    {"experience of a jade",
     [](KeptStateRoadTest& t) {
       // A full jade beside the new role's empty one, as a hundred thousand experience of kills fills one.
       const Json full = t.Control(
           "game/give_item",
           Json::Object(
               {{"role_id", static_cast<double>(t.role_id)}, {"item_id", EXP_JADE}, {"exp_jade", 100000}}));
       t.Ask<SCExpJadeDayCount>(
           CSUseItemReq{.series = {static_cast<uint64_t>(full["series"].AsInt64())}, .param = 1});
     },
     [](KeptStateRoadTest& t) {
       // The jade's 100000 levelled the role by the level table: 85500 to level 10, 14500 held.
       EXPECT_EQ(t.main_role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL), 10);
       EXPECT_EQ(t.main_role.attr.GetInt(OBJ_ATTR::ACTOR_EXP_L), 14500);
     }},
    {"a timed system mail sent",
     [](KeptStateRoadTest& t) {
       // Before the calendar moves on: the second timed mail comes on open-server day 1 at 18:30, when the
       // server's clock passes that moment.
       const int64_t today = MINI_TIME_BASE + t.Settle().server_time / DAY * DAY;
       t.Control("game/clock", Json::Object({{"unix_time", today + 18 * 3600 + 29 * 60}}));
       t.Settle();
       t.Slot<SCAddOneMail>().reset();
       t.Control("game/clock", Json::Object({{"unix_time", today + 18 * 3600 + 30 * 60}}));
       EXPECT_EQ(t.Await<SCAddOneMail>().mail_item.title, "新功能预告");
     },
     [](KeptStateRoadTest& t) {
       EXPECT_EQ(std::ranges::count(t.mails.mail_list, std::string("新功能预告"), &MailRecord::title), 1)
           << "sent once, not again after the restart";
     }},
    {"the calendar",
     [](KeptStateRoadTest& t) {
       // Noon five days on: the server day does not change while the road runs.
       const int64_t later = t.Settle().server_time + 5 * DAY;
       t.Control("game/clock", Json::Object({{"unix_time", MINI_TIME_BASE + later / DAY * DAY + DAY / 2}}));
       t.Control("game/open_day", Json::Object({{"open_server_day", 4}}));
       t.noted["clock"] = t.Settle().server_time;
     },
     [](KeptStateRoadTest& t) {
       EXPECT_EQ(t.calendar.open_server_day, 4);
       const int64_t now = t.Settle().server_time;
       EXPECT_GE(now, t.noted["clock"]) << "the clock went on from where it was set";
       EXPECT_LT(now, t.noted["clock"] + DAY);
     }},
    {"the tutorial's progress",
     [](KeptStateRoadTest&) { CSGetGuideInfo{.op_type = 1, .flag = 0, .value = 12}.EncodeAndSend(); },
     [](KeptStateRoadTest& t) { EXPECT_EQ(t.Ask<SCGuideInfoMsg>(CSGetGuideInfo{}).GuideId(), 12); }},
    {"the welcome mail, read and taken",
     [](KeptStateRoadTest& t) {
       ASSERT_EQ(t.mails.mail_list.size(), 1u);
       const Identity mail = t.mails.mail_list[0].mail_id;
       CSMailOpt{.op_type = 1, .mail_id = mail}.EncodeAndSend();
       CSGetMail taken;
       taken.mail_id_list = {mail};
       t.Ask<SCGetMainItem>(taken);
     },
     [](KeptStateRoadTest& t) {
       // The welcome is the oldest mail; timed system mails may have come after it.
       ASSERT_FALSE(t.mails.mail_list.empty());
       EXPECT_EQ(std::ranges::count(t.mails.mail_list, std::string("欢迎来到江湖"), &MailRecord::title), 1)
           << "no second welcome";
       EXPECT_EQ(t.mails.mail_list.back().is_read, 1);
       EXPECT_TRUE(t.mails.mail_list.back().reward_list.empty());
     }},
    {"a friend",
     [](KeptStateRoadTest& t) {
       CSAddOrDelSomeOne{.opt_type = SOCIETY_OPERATE_TYPE::ADD,
                         .relate_column = SOCIETY_RELATION_TYPE::FRIEND,
                         .role_name = "风清扬"}
           .EncodeAndSend();
       // The bot answers after its answer time.
       EXPECT_TRUE(t.host.RunUntil([&t] {
         return t.Control("game/society/relations", Json::Object()).Size() == 1;
       })) << "waited for the bot to accept the friend request";
     },
     [](KeptStateRoadTest& t) {
       const Json relations = t.Control("game/society/relations", Json::Object());
       ASSERT_EQ(relations.Size(), 1u);
       EXPECT_EQ(relations.At(0)["name"].AsString(), "风清扬");
     }},
    {"a team with a bot",
     [](KeptStateRoadTest& t) {
       CSInviteJoinTeam{.role_name = "林诗音"}.EncodeAndSend();
       EXPECT_TRUE(t.host.RunUntil([&t] {
         return t.Control("game/team/of", Json::Object())["members"].Size() == 2;
       })) << "waited for the bot to join the team";
     },
     [](KeptStateRoadTest& t) {
       const Json team = t.Control("game/team/of", Json::Object());
       EXPECT_EQ(team["leader_id"].AsInt64(), t.role_id);
       ASSERT_EQ(team["members"].Size(), 2u);
       EXPECT_EQ(team["members"].At(1)["name"].AsString(), "林诗音");
     }},
    {"a title worn",
     [](KeptStateRoadTest& t) {
       CSUseItemReq{.series = t.Give(TITLE_ITEM)}.EncodeAndSend();
       t.Settle();
       CSGetTitleWear{.id = TITLE}.EncodeAndSend();
       t.Settle();
     },
     [](KeptStateRoadTest& t) {
       EXPECT_TRUE(t.Ask<SCAllTitleInfo>(CSGetTitleInfo{}).title_data_list.contains(TITLE));
       EXPECT_EQ(t.main_role.attr.GetInt(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE), TITLE);
     }},
    {"a fashion worn",
     [](KeptStateRoadTest& t) {
       CSUseItemReq{.series = t.Give(FASHION)}.EncodeAndSend();
       t.Settle();
       t.Ask<SCOpeWordrobe>(CSOpeWordrobe{.nType = 1, .nIndex = 1});
     },
     [](KeptStateRoadTest& t) {
       const SCWordrobeList list = t.Ask<SCWordrobeList>(CSGetWordrobeList{});
       ASSERT_EQ(list.list.size(), 1u);
       EXPECT_EQ(list.list[0].itemId, static_cast<uint32_t>(FASHION));
       EXPECT_EQ(list.armIndex, 1);
     }},
    {"the wings activated",
     [](KeptStateRoadTest& t) { EXPECT_EQ(t.Ask<SCWingUpgrade>(CSWingUpgrade{}).wing_level, 1); },
     [](KeptStateRoadTest& t) { EXPECT_EQ(t.Ask<SCWingViewOpen>(CSWingViewOpen{}).wing_level, 1); }},
    {"a rune worn", [](KeptStateRoadTest& t) { t.Ask<SCRuneWear>(CSRuneWear{.seriesNum = t.InBag(RUNE)}); },
     [](KeptStateRoadTest& t) {
       const auto vessels = t.Ask<SCGetRuneInfo>(CSRuneInfo{}).runeInfo;
       ASSERT_TRUE(vessels.contains(0));
       EXPECT_THAT(vessels.at(0).holeList, testing::ElementsAre(testing::Pair(0, RUNE)));
       EXPECT_EQ(t.CountInBag(RUNE), 0) << "the rune paid stays paid";
     }},
    {"a wraith stone inlaid",
     [](KeptStateRoadTest& t) {
       t.Ask<SCGetWraithstonPick>(CSSetWraithstonPickReq{.location = 0, .trench = 0, .llid = t.InBag(STONE)});
     },
     [](KeptStateRoadTest& t) {
       const SCGetWraithstonList list = t.Ask<SCGetWraithstonList>(CSSetWraithstonListReq{});
       ASSERT_FALSE(list.wraithston_list.empty());
       EXPECT_EQ(list.wraithston_list[0].smith[0], STONE);
       EXPECT_EQ(t.CountInBag(STONE), 2);
     }},
    {"a gem in a hole of a piece",
     [](KeptStateRoadTest& t) {
       const Identity piece = t.Give(PIECE);
       t.noted["piece"] = static_cast<int64_t>(piece.bits);
       t.Ask<SCInlayResult>(
           CSEquipInlayGemReq{.inlay_hole_index = 1, .equip_series = piece, .gem_series = t.Give(GEM)});
     },
     [](KeptStateRoadTest& t) {
       EXPECT_EQ(t.CountInBag(GEM), 0);
       // Only a gem that is there can be taken out.
       t.Ask<SCInlayResult>(CSEquipUnloadGemReq{.inlay_hole_index = 1,
                                                .equip_series = {static_cast<uint64_t>(t.noted["piece"])}});
       EXPECT_EQ(t.CountInBag(GEM), 1);
     }},
    {"the day's dungeon entry used",
     [](KeptStateRoadTest& t) {
       t.Ask<SCEnterFubenInit>(CSGEnterFubenReq{.fuben_id = BOSS_FUBEN});
       t.Ask<SCFuBenExit>(CSExitFubenAsk{.fuben_id = BOSS_FUBEN});
     },
     [](KeptStateRoadTest& t) {
       const auto entries = t.Ask<SCFuBenEnterInfo>(CSGetFubenEnterInfo{}).fuben_list;
       const auto boss = std::ranges::find(entries, BOSS_FUBEN, &FubenEnterEntry::fuben_id);
       ASSERT_NE(boss, entries.end());
       EXPECT_EQ(boss->rest_enter_times, 0);
     }},
    {"the day's escort used",
     [](KeptStateRoadTest& t) {
       t.Control(
           "game/set_attrs",
           Json::Object({{"attrs", Json::Object({{std::to_string(OBJ_ATTR::ACTOR_BIND_COIN), 10'000}})}}));
       t.Ask<SCEscortMonsterHandle>(CSStartEscort{.index = 1});
       EXPECT_EQ(
           t.Ask<SCEscortTodayRemainCount>(CSComLeftViewOnClkBtn{.viewType = 5, .btnIndex = 1}).remain_count,
           2);
     },
     [](KeptStateRoadTest& t) {
       EXPECT_EQ(t.Control("game/escort/state", Json::Object())["left"].AsInt(), 2);
     }},
    {"the whole pack's reward taken",
     [](KeptStateRoadTest& t) { EXPECT_EQ(t.Ask<SCCompPackGetAwardRet>(CSCompPackGetAward{}).RetStat, 1); },
     [](KeptStateRoadTest& t) {
       EXPECT_TRUE(t.Control("game/comp_pack/state", Json::Object())["claimed"].AsBool());
       EXPECT_EQ(t.Ask<SCCompPackGetAwardRet>(CSCompPackGetAward{}).RetStat, 0);
     }},
    {"the treasure hunt's recent draws",
     [](KeptStateRoadTest& t) {
       t.Control("game/set_attrs",
                 Json::Object({{"attrs", Json::Object({{std::to_string(OBJ_ATTR::ACTOR_GOLD), 900}})}}));
       t.Ask<SCXunBaoResult>(CSXunbaoReq{.type_index = TEN_DRAWS});
     },
     [](KeptStateRoadTest& t) {
       EXPECT_EQ(t.Ask<SCXunBaoRecord>(CSFirstPageDataReq{}).record_list.size(), 10u);
     }},
    {"the guild apply cooldown of a member who left",
     [](KeptStateRoadTest& t) {
       t.Control("game/guild/create", Json::Object({{"leader", "白云生"}, {"guild_name", "长风"}}));
       t.Slot<SCJoinGuildInvite>().reset();
       t.Control("game/guild/invite", Json::Object({{"from", "白云生"}, {"to", ROLE}}));
       const SCJoinGuildInvite invite = t.Await<SCJoinGuildInvite>();
       CSGuildInviteAnswer{.answer = 1, .guild_id = invite.guild_id, .obj_id = invite.obj_id}.EncodeAndSend();
       t.Settle();
       CSLeaveGuild{}.EncodeAndSend();
       t.noted["apply_cd"] = t.Ask<SCCurServerGuildList>(CSGetGuildList{}).apply_cd;
       EXPECT_GT(t.noted["apply_cd"], t.Settle().server_time + MINI_TIME_BASE) << "the leaving bars applying";
     },
     [](KeptStateRoadTest& t) {
       EXPECT_EQ(t.Ask<SCCurServerGuildList>(CSGetGuildList{}).apply_cd, t.noted["apply_cd"]);
     }},
    {"a guild's members, depot, envelope and events",
     [](KeptStateRoadTest& t) {
       // Back into the bot's guild by its invitation, where the role puts a sword into the depot and sends
       // an envelope of five shares, one of which the bot grabs.
       t.Slot<SCJoinGuildInvite>().reset();
       t.Control("game/guild/invite", Json::Object({{"from", "白云生"}, {"to", ROLE}}));
       const SCJoinGuildInvite invite = t.Await<SCJoinGuildInvite>();
       CSGuildInviteAnswer{.answer = 1, .guild_id = invite.guild_id, .obj_id = invite.obj_id}.EncodeAndSend();
       t.Settle();
       t.Ask<SCMoveToGuildStorageFromBag>(CSMoveToGuildStorageFromBag{.item_guid = t.InBag(SWORD)});
       t.Slot<SCMainRoleAttrChange>().reset();
       t.Control(
           "game/set_attrs",
           Json::Object({{"attrs", Json::Object({{std::to_string(OBJ_ATTR::ACTOR_GOLD), ENVELOPE_GOLD}})}}));
       t.Ask<SCGuildRedEnvelopeInfo>(CSSentRedEnvelope{.num = ENVELOPE_SHARES, .gold_num = ENVELOPE_GOLD});
       EXPECT_EQ(GoldIn(t.Slot<SCMainRoleAttrChange>()), 0) << "the envelope is paid";
       t.server->Control("game/guild/grab", Json::Object({{"role", "白云生"}}));
       t.noted["envelope"] = t.Ask<SCGuildRedEnvelopeInfo>(CSGetGuildRedEnvelopeInfo{}).id;
     },
     [](KeptStateRoadTest& t) {
       std::vector<std::string> members;
       for (const GuildMember& member : t.Ask<SCGuildMemberList>(CSGetGuildMemberList{}).list)
         members.push_back(member.name);
       EXPECT_THAT(members, testing::UnorderedElementsAre("白云生", ROLE));
       const auto depot = t.Ask<SCGuildStorageItem>(CSGetGuildStorageList{}).item_list;
       EXPECT_THAT(depot, testing::Contains(testing::Field(&ItemRecord::item_id, SWORD)));
       EXPECT_EQ(t.CountInBag(SWORD), 0) << "the sword put in stays put in";
       t.Slot<SCSentRedAllLog>().reset();
       const SCGuildRedEnvelopeInfo envelope = t.Ask<SCGuildRedEnvelopeInfo>(CSGetGuildRedEnvelopeInfo{});
       EXPECT_EQ(envelope.id, static_cast<uint32_t>(t.noted["envelope"]));
       EXPECT_EQ(envelope.left_num, ENVELOPE_SHARES - 1);
       EXPECT_EQ(t.Await<SCSentRedAllLog>().red_log_list.size(), 2u);
       // A share grabbed after the restart is a share of what was sent, and paid.
       t.Slot<SCMainRoleAttrChange>().reset();
       EXPECT_EQ(t.Ask<SCRobGuildEnvelopeResult>(CSRobRedEnvelope{.red_id = envelope.id}).result, 1);
       EXPECT_EQ(GoldIn(t.Slot<SCMainRoleAttrChange>()), ENVELOPE_GOLD / ENVELOPE_SHARES);
       // Handed back, so that the rows after find the ingots they left.
       t.Control("game/set_attrs",
                 Json::Object({{"attrs", Json::Object({{std::to_string(OBJ_ATTR::ACTOR_GOLD), 0}})}}));
       t.Slot<SCSentRedAllLog>().reset();
       t.Ask<SCGuildRedEnvelopeInfo>(CSGetGuildRedEnvelopeInfo{});
       const auto log = t.Await<SCSentRedAllLog>().red_log_list;
       ASSERT_EQ(log.size(), 3u);
       EXPECT_EQ(log.back().money, ENVELOPE_GOLD / ENVELOPE_SHARES);
       std::vector<std::string> events;
       for (const GuildEvent& event :
            t.Ask<SCGuildEventList>(CSGetGuildEvents{.page_index = 1, .page_item_count = 50}).record_list)
         events.push_back(event.content);
       EXPECT_THAT(events, testing::Contains(std::string(ROLE) + " 加入了行会"));
       EXPECT_THAT(events, testing::Contains(std::string(ROLE) + " 离开了行会"));
     }},
    {"a war pet bought",
     [](KeptStateRoadTest& t) {
       t.Control("game/set_attrs",
                 Json::Object({{"attrs", Json::Object({{std::to_string(OBJ_ATTR::ACTOR_GOLD), 100}})}}));
       t.Ask<SCMarsUpdate>(CSSetMarsState{.id = GOLD_PET});
     },
     [](KeptStateRoadTest& t) {
       const SCMarsList list = t.Ask<SCMarsList>(CSGetMarsList{});
       ASSERT_GT(list.mars_list.size(), static_cast<size_t>(GOLD_PET));
       EXPECT_EQ(list.mars_list[GOLD_PET].state, Mars_state::REST);
       EXPECT_EQ(list.login_day, 2) << "the entries before and after the clock went five days on";
       EXPECT_EQ(t.main_role.attr.GetInt(OBJ_ATTR::ACTOR_GOLD), 0) << "paid once";
     }},
    {"a mind worn", [](KeptStateRoadTest& t) { t.Ask<SCMindWearInfo>(CSGetMindWear{.idx = 1, .flat = 1}); },
     [](KeptStateRoadTest& t) {
       EXPECT_EQ(t.Ask<SCMindWearInfo>(CSGetMindTaskInfo{}).mind_wear_info[0], 1);
     }},
    {"a tower floor climbed",
     [](KeptStateRoadTest& t) {
       // Fought in the field south of the village gate, outside its safe area, where the floor's monsters
       // stand round the role and fall to its blows.
       t.Control("game/scene/teleport", Json::Object({{"scene_id", 1}, {"x", 60}, {"y", 56}}));
       t.Slot<SCTowerFightWin>().reset();
       CSGetTowerOption{.opType = TowerOption::EnterTower}.EncodeAndSend();
       t.Settle();
       for (const Json& monster : t.Control("game/tower/state", Json::Object())["monsters"].Items()) {
         for (int blow = 0; blow < 60; ++blow) {
           const Json standing = t.Control("game/tower/state", Json::Object())["monsters"];
           if (!std::ranges::any_of(standing.Items(),
                                    [&](const Json& id) { return id.AsInt64() == monster.AsInt64(); }))
             break;
           CSNearAttackReq{.obj_id = monster.AsInt64()}.EncodeAndSend();
           t.Settle();
         }
       }
       EXPECT_EQ(t.Await<SCTowerFightWin>().isWin, 1);
       // The kills' experience is handed back, so that the jade's row finds the level and experience it left.
       t.Control("game/set_attrs",
                 Json::Object({{"attrs", Json::Object({{std::to_string(OBJ_ATTR::CREATURE_LEVEL), 10},
                                                       {std::to_string(OBJ_ATTR::ACTOR_EXP_L), 14500},
                                                       {std::to_string(OBJ_ATTR::ACTOR_EXP_H), 0}})}}));
       t.Settle();
     },
     [](KeptStateRoadTest& t) {
       const SCTowerInfo climb = t.Ask<SCTowerInfo>(CSGetTowerInfo{});
       EXPECT_EQ(climb.currTowerFloor, 1);
       EXPECT_GE(climb.maxTowerFloor, 1);
     }},
    {"the free revive used",
     [](KeptStateRoadTest& t) {
       t.Slot<SCFuhuoAck>().reset();
       t.Control("game/relive/kill", Json::Object({{"killer", "山贼"}}));
       EXPECT_EQ(t.Await<SCFuhuoAck>().free_fuhuo_count, 1);
       CSFuhuoReq{.fuhuo_type = REALIVE_TYPE::REALIVE_TYPE_HERE_GOLD}.EncodeAndSend();
       t.Settle();
     },
     [](KeptStateRoadTest& t) {
       t.Slot<SCFuhuoAck>().reset();
       t.Control("game/relive/kill", Json::Object({{"killer", "山贼"}}));
       EXPECT_EQ(t.Await<SCFuhuoAck>().free_fuhuo_count, 0);
     }},
    {"the attack mode",
     [](KeptStateRoadTest& t) { EXPECT_EQ(t.Ask<SCPKModeChange>(CSSetPKMode{.mode = 4}).mode, 4); },
     [](KeptStateRoadTest& t) { EXPECT_EQ(t.main_role.attr.GetInt(OBJ_ATTR::ACTOR_PK_MODE), 4); }},
    {"the entrust quest's stars",
     [](KeptStateRoadTest& t) {
       t.Control(
           "game/set_attrs",
           Json::Object({{"attrs", Json::Object({{std::to_string(OBJ_ATTR::ACTOR_BIND_COIN), 10'000}})}}));
       t.Control("game/quest/entrust_star", Json::Object({{"gains", true}}));
       // The run's first star and the one the refresh adds.
       EXPECT_EQ(t.Ask<SCBookTaskOpRes>(CSBookTaskRefreshStar{.task_id = ENTRUST}).level, 2);
     },
     [](KeptStateRoadTest& t) {
       t.Control("game/quest/entrust_star", Json::Object({{"gains", true}}));
       EXPECT_EQ(t.Ask<SCBookTaskOpRes>(CSBookTaskRefreshStar{.task_id = ENTRUST}).level, 3);
     }},
    {"an achievement claimed and the medal activated",
     [](KeptStateRoadTest& t) {
       // The first row of levels reached (level 5), which the jade's experience has passed.
       EXPECT_EQ(t.Ask<SCAchieveRewardResult>(CSAchieveRewardReq{.achieve_id = LEVEL_5}).result, 1);
       // The medal opens at circle 0, level 35: one reincarnation is past it.
       const auto circle = [&t](int value) {
         const Json attrs = Json::Object({{std::to_string(OBJ_ATTR::ACTOR_CIRCLE), value}});
         t.Control("game/set_attrs", Json::Object({{"attrs", attrs}}));
       };
       circle(1);
       CSAchieveUpgradeMedal{}.EncodeAndSend();
       t.Settle();
       circle(0);
       t.Settle();
     },
     [](KeptStateRoadTest& t) {
       const SCAchieveInfo info = t.Ask<SCAchieveInfo>(CSAchieveInfoReq{});
       EXPECT_TRUE(info.IsFinished(LEVEL_5));
       EXPECT_TRUE(info.IsRewarded(LEVEL_5));
       EXPECT_TRUE(info.IsFinished(84)) << "the login's liveness task";
       EXPECT_EQ(t.Ask<SCAchieveRewardResult>(CSAchieveRewardReq{.achieve_id = LEVEL_5}).result, 0);
       EXPECT_EQ(t.main_role.attr.GetInt(OBJ_ATTR::ACTOR_MEDAL_LEVEL), 1 << 16 | 1);
       EXPECT_EQ(t.main_role.attr.GetInt(OBJ_ATTR::ACTOR_ACHIEVE_VALUE), 20000);
     }},
    {"a vitality grade claimed",
     [](KeptStateRoadTest& t) {
       // Two strengthenings of position 0 (one stone, then two) do the strengthening task twice: 40 points,
       // beside the 25 of the escort started above and the 30 of the tower floor climbed.
       const Json coins = Json::Object({{std::to_string(OBJ_ATTR::ACTOR_BIND_COIN), 100000}});
       t.Control("game/set_attrs", Json::Object({{"attrs", coins}}));
       t.Control("game/equip/give", Json::Object({{"item_id", 1073}, {"count", 3}}));
       for (int k = 0; k < 2; ++k) {
         const auto strengthened = t.Ask<SCEquipstrengthenResult>(
             CSEquipStrengthen{.type = EQUIP_POS_STRENG_OPTYPE::STRENG, .slot = 0});
         EXPECT_EQ(strengthened.result, SCEquipstrengthenResult::SUCCESS);
       }
       EXPECT_EQ(
           t.Ask<SCVitalityAcitivityInfromation>(CSActivenessActivityReq{.activeness_type = 1}).vitality,
           95U);
       const auto claimed = t.Ask<SCVitalityAcitivityInfromation>(
           CSActivenessActivityReq{.activeness_type = 2, .activeness_grade = 1});
       EXPECT_EQ(claimed.information_id, 2);
       EXPECT_EQ(claimed.state_get, 1U);
     },
     [](KeptStateRoadTest& t) {
       const auto day = t.Ask<SCVitalityAcitivityInfromation>(CSActivenessActivityReq{.activeness_type = 1});
       EXPECT_EQ(day.state_get, 1U);
       EXPECT_EQ(day.vitality, 95U);
       ASSERT_GE(day.finish_target_time.size(), 11U);
       EXPECT_EQ(day.finish_target_time[10], 2);
     }},
    // Last: the role stays dead through the kill, and the finds before this one do not need it alive.
    {"the revive time of a role dead at the kill",
     [](KeptStateRoadTest& t) {
       t.Slot<SCFuhuoAck>().reset();
       t.Control("game/relive/kill", Json::Object({{"killer", "山贼"}}));
       t.noted["revive_in"] = t.Await<SCFuhuoAck>().auto_fuhuo_time;
     },
     [](KeptStateRoadTest& t) {
       EXPECT_EQ(t.main_role.attr.GetInt(OBJ_ATTR::CREATURE_HP), 0) << "still dead after the restart";
       // Its time comes on the server's clock: it revives by itself, at the revive point.
       const int64_t now = t.Settle().server_time;
       t.Slot<SCMainRoleAttrChange>().reset();
       t.Control("game/clock",
                 Json::Object({{"unix_time", MINI_TIME_BASE + now + t.noted["revive_in"] + 1}}));
       std::optional<SCMainRoleAttrChange>& changes = t.Slot<SCMainRoleAttrChange>();
       EXPECT_TRUE(t.host.RunUntil([&] { return test::AttrIn(changes, OBJ_ATTR::CREATURE_HP) > 0; }))
           << "the role revives by itself";
     }},
};

TEST_F(KeptStateRoadTest, EveryPieceARoleEarnedIsFoundAfterAKill) {
  StartAndEnter();
  for (const KeptPiece& piece : PIECES) {
    SCOPED_TRACE(piece.name);
    piece.earn(*this);
  }
  Settle();
  KillServer();

  StartAndEnter();
  for (const KeptPiece& piece : PIECES) {
    SCOPED_TRACE(piece.name);
    piece.find(*this);
  }
}

}  // namespace
}  // namespace ostrel::test
