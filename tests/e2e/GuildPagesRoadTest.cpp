// A leader's road through the guild pages against the real server: founding through the creation window,
// the notice, a bot's request approved, an appointment and an expulsion from the member menu, a war
// declared and its countdown ended, and the event log paged.

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildView.h"
#include "client/game/guild/pages/GuildInfoPage.h"
#include "client/game/guild/pages/GuildJoinReqPage.h"
#include "client/game/guild/pages/GuildListPage.h"
#include "client/game/guild/pages/GuildMemberPage.h"
#include "client/gameui/Alert.h"
#include "client/ports/RolePort.h"
#include "e2e/GuildControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/SocialMaskDef.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::IsEmpty;

constexpr const char* GUILD = "雁门关";

class GuildPagesRoadTest : public WorldRoadFixture {
 protected:
  static GuildView& View() { return *GuildCtrl::Instance->GetView(); }
  static GuildData& Data() { return GuildCtrl::Instance->Data(); }
  // Taps the frontmost node that reads `text` once a tap reaches it.
  void TapText(const std::string& text, std::source_location where = std::source_location::current()) {
    NodePtr node;
    Await([&] { return (node = FindByText(text)) != nullptr && IsReachable(*node); },
          "\"" + text + "\" to be shown and reachable", where);
    Tap(*node);
    client->RunFor(0.2);
  }
  // Taps the row of a page's list whose record's `field` is `name`, once the row reads it in its `label` and
  // a tap reaches it. The row is found by its record, not by the name it reads: a list that an answer has
  // just refilled shows its rows' new names a frame later.
  template <class Page, class Row>
  void TapRow(ListOf<Row>* (Page::*list)(), std::string Row::Record::*field, const std::string& label,
              const std::string& name, std::source_location where = std::source_location::current()) {
    Row* found = nullptr;
    const auto shown = [&] {
      Page* page = View().GetPagePart<Page>();
      ListOf<Row>* rows = page != nullptr ? (page->*list)() : nullptr;
      found = nullptr;
      for (Row* row : rows != nullptr ? rows->GetAllItems() : std::vector<Row*>{}) {
        if (row->Data() != nullptr && row->Data()->*field == name) found = row;
      }
      return found != nullptr && found->ui.Text(label).getString() == name && IsReachable(*found->GetView());
    };
    Await(shown, "the row of " + name + " to be shown and reachable", where);
    Tap(*found->GetView());
    client->RunFor(0.2);
  }
  void TapMember(const std::string& name, std::source_location where = std::source_location::current()) {
    TapRow(&GuildMemberPage::GetMemberList, &GuildMember::name, "lbl_member_name", name, where);
  }
  void TapRequest(const std::string& name, std::source_location where = std::source_location::current()) {
    TapRow(&GuildJoinReqPage::GetJoinReqList, &GuildApplication::role_name, "lbl_req_name", name, where);
  }
  // What the request page's row of the applicant reads in its `label`; "" while no row shows it.
  static std::string RequestRowText(const std::string& name, const std::string& label) {
    GuildJoinReqPage* page = View().GetPagePart<GuildJoinReqPage>();
    auto* rows = page != nullptr ? page->GetJoinReqList() : nullptr;
    if (rows == nullptr) return "";
    for (auto* row : rows->GetAllItems()) {
      if (row->Data() != nullptr && row->Data()->role_name == name &&
          row->ui.Text("lbl_req_name").getString() == name)
        return row->ui.Text(label).getString();
    }
    return "";
  }
  // What the member page's row of the member reads in its `label`; "" while no row shows it.
  static std::string MemberRowText(const std::string& name, const std::string& label) {
    GuildMemberPage* page = View().GetPagePart<GuildMemberPage>();
    auto* rows = page != nullptr ? page->GetMemberList() : nullptr;
    if (rows == nullptr) return "";
    for (auto* row : rows->GetAllItems()) {
      if (row->Data() != nullptr && row->Data()->name == name &&
          row->ui.Text("lbl_member_name").getString() == name)
        return row->ui.Text(label).getString();
    }
    return "";
  }
  void ShowPage(int page) {
    View().ChangeToIndex(page);
    client->RunFor(0.2);
  }
  static const GuildMember* Member(const std::string& name) {
    for (const GuildMember& member : Data().GetGuildMemberList()) {
      if (member.name == name) return &member;
    }
    return nullptr;
  }
  static const GuildListEntry* ListedGuild(const std::string& name) {
    for (const GuildListEntry& entry : Data().GetGuildList()) {
      if (entry.guild_name == name) return &entry;
    }
    return nullptr;
  }
};

TEST_F(GuildPagesRoadTest, ALeaderFoundsRunsAndFightsWithItsGuild) {
  EnterWithNewRole("Lead");
  server.Control("game/set_attrs",
                 Json::Object({{"role", "Lead"},
                               {"attrs", Json::Object({{std::to_string(OBJ_ATTR::ACTOR_VIP_GRADE), 2},
                                                       {std::to_string(OBJ_ATTR::ACTOR_GOLD), 1000}})}}));

  // Founding through the join list's create button.
  View().Open();
  Await([] { return View().IsOpen() && View().GetShowIndex() == TabIndex::guild_join_list; });
  client->RunFor(0.2);
  FoundGuildInItsWindow(*client, OpenGuildCreation(*client), GUILD);
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD) == 500; });
  Await([] { return Data().GetGuildInfo().self_position == SOCIAL_MASK_DEF::GUILD_LEADER; });

  // The notice, typed into the info page's editor and published.
  GuildInfoPage* info = View().GetPagePart<GuildInfoPage>();
  Require(info != nullptr && info->GetAfficheEdit() != nullptr);
  TypeInto(*info->GetAfficheEdit(), "今晚八点攻城");
  TapWhenReachable(View().ui.Button("btn_affiche_confirm"), "the notice's publish button");
  Await([] { return Data().GetGuildInfo().private_affiche == "今晚八点攻城"; });
  Await([] { return View().ui.Text("label_guild_affiche_text").getString() == "今晚八点攻城"; });

  // Two bots apply, one online and one offline; both are approved on the request page, whose row draws the
  // applicant's power and how long ago it asked.
  server.Control(
      "game/set_attrs",
      Json::Object({{"role", "白云生"},
                    {"attrs", Json::Object({{std::to_string(OBJ_ATTR::ACTOR_BATTLE_POWER), 4321}})}}));
  server.Control("game/guild/apply", Json::Object({{"role", "白云生"}, {"guild_name", GUILD}}));
  server.Control("game/guild/apply", Json::Object({{"role", "苏小妹"}, {"guild_name", GUILD}}));
  ShowPage(TabIndex::guild_join_req_list);
  Await([] { return RequestRowText("白云生", "lbl_req_power") == "4321"; }, "the applicant's power");
  EXPECT_EQ(RequestRowText("白云生", "lbl_req_time"), Language::Format("Guild", "ApplyTimeMin", 0))
      << "asked just now, not a week ago";
  for (const char* name : {"白云生", "苏小妹"}) {
    TapRequest(name);
    TapText("通过");
    Await([name] { return Member(name) != nullptr; });
  }

  // The member menu: one bot made assistant leader, the other expelled.
  ShowPage(TabIndex::guild_member);
  Await([] { return Data().GetGuildMemberList().size() == 3; });
  TapMember("白云生");
  TapText(Language::Text("Common", "CustomMenuList", 36));
  TapText(Language::Text("Common", "CustomMenuList", 38));
  Await([] {
    return Member("白云生") != nullptr && Member("白云生")->position == SOCIAL_MASK_DEF::GUILD_ASSIST_LEADER;
  });
  // A member who rises a level is redrawn on the page open before it, which asks for no new list.
  server.Control("game/set_attrs",
                 Json::Object({{"role", "白云生"},
                               {"attrs", Json::Object({{std::to_string(OBJ_ATTR::CREATURE_LEVEL), 77}})}}));
  Await([] { return MemberRowText("白云生", "lbl_member_level") == "77"; }, "the member's new level");
  TapMember("苏小妹");
  TapText(Language::Text("Common", "CustomMenuList", 35));
  TapText(Language::Text("Common", "Confirm"));
  Await([] { return Member("苏小妹") == nullptr && Data().GetGuildMemberList().size() == 2; });

  // A short war on a bot's guild, declared from the guild list and counted down to its end.
  server.Control("game/guild/war_seconds", Json::Object({{"seconds", 3}}));
  server.Control("game/guild/create", Json::Object({{"leader", "风清扬"}, {"guild_name", "华山"}}));
  GuildCtrl::GetGuildList();
  ShowPage(TabIndex::guild_list);
  Await([] { return ListedGuild("华山") != nullptr; });
  client->RunFor(0.3);
  XButton* declare = nullptr;
  GuildListPage* list_page = View().GetPagePart<GuildListPage>();
  Require(list_page != nullptr && list_page->GetGuildList() != nullptr);
  for (GuildListItem* row : list_page->GetGuildList()->GetAllItems()) {
    const GuildListEntry* entry = row->GetData<GuildListEntry>();
    if (entry != nullptr && entry->guild_name == "华山") declare = &row->ui.Button("btn_proclaim_war");
  }
  Require(declare != nullptr);
  TapWhenReachable(*declare, "the war button of 华山");
  client->RunFor(0.2);
  Await([] { return GuildCtrl::Instance->GetWarAlert()->IsOpen(); });
  GuildCtrl::Instance->GetWarAlert()->OnClickOK();
  Await([] { return ListedGuild("华山") != nullptr && ListedGuild("华山")->war_left_time > 0; });
  Await([] { return ShowsText(Language::Text("Common", "TimeList", "s")); });
  Await([] { return ListedGuild("华山")->war_left_time <= 0; });
  Await([] { return !ShowsText(Language::Text("Common", "TimeList", "s")); });

  // The event log, paged by its arrow.
  ShowPage(TabIndex::guild_events);
  Await([] { return Data().GetEventsList(1) != nullptr && !Data().GetEventsList(1)->empty(); });
  Await([] { return ShowsText("白云生"); });
  TapWhenReachable(View().ui.Button("img_right"), "the event log's next-page arrow");
  Await([] { return Data().GetEventsList(2) != nullptr; });
  EXPECT_EQ(View().ui.Text("lbl_events_page").getString(), "2 / 9");
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
