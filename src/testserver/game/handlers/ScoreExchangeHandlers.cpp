/*
 * Serves the exchange of treasure points for the rows of a table, and the list of announcements
 * that these exchanges leave behind. A request's number is turned into a row, which is checked
 * against the role's profession, points and bag before anything is changed. The item given up, the
 * award, the new points and the announcement are then written in one store transaction, and the
 * messages go out after it has succeeded. Both handlers share one announcement record, kept under
 * a fixed key, so what an exchange adds is what a later request for the list reads.
 */
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/base/MarkupEscape.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ExploreMessages.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/TreasurePointStore.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/Must.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/ScoreExchangeHandlers.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/item/TreasureIntegral.json";
constexpr size_t MAX_ANNOUNCEMENTS = 50;
constexpr int64_t ANNOUNCEMENTS_LIST = 2;  // The exchanges' announcements among the world's lists.

// The exchanges' announcements, oldest first, as the store keeps them.
struct Announcements {
  std::deque<std::string> texts;

  Json ToJson() const {
    Json list = Json::Array();
    for (const std::string& text : texts) list.Push(text);
    return Json::Object({{"texts", list}});
  }
  static Announcements FromJson(const Json& record) {
    Announcements announcements;
    for (const Json& text : record["texts"].Items()) announcements.texts.push_back(text.AsString());
    return announcements;
  }
};
using KeptAnnouncements = KeptStates<Announcements>;
// The last group served. Its rows take no item in return and are open to every profession and sex.
constexpr int MATERIALS = 5;

struct ExchangeRow {
  int group = 0;  // 1 to 5.
  Json row;
};

void Refuse(const Session& session, std::string_view why) {
  Log(fmt::format("score exchange of role {} refused: {}", session.role_id, why));
}

// The same, told to the player.
void Refuse(Session& session, std::string_view why, std::string tip) {
  RefuseWithTip(session, "score exchange", why, std::move(tip));
}

// The row that the request's number names: the rows are counted from 1 across the groups in table order.
std::optional<ExchangeRow> RowOf(const Json& table, int number) {
  // The number is counted down over the rows: with groups of 3 and 2 rows, number 4 reaches 0 at
  // the first row of the second group and gives group 2. A number of 0 is already below 0 after
  // the first step, so it matches no row.
  int group = 0;
  for (const Json& cell : table.Items()) {
    ++group;
    for (const Json& row : cell["ExChangeData"].Items()) {
      if (--number == 0) return ExchangeRow{.group = group, .row = row};
    }
  }
  return std::nullopt;
}

// The item's name in the world's catalogue, its number where the catalogue has none.
std::string NameOf(Game& game, int item_id) {
  // An entry whose name is empty is passed over, so the number is used rather than a blank in the
  // announcement.
  for (const Json& kind : game.world.Config()["items"].Items()) {
    if (kind["item_id"].AsInt() == item_id && !kind["name"].AsString().empty())
      return kind["name"].AsString();
  }
  return std::to_string(item_id);
}

// An exchange gives up the row's item (but in the materials group) and its treasure points for the award,
// all in one transaction, then tells every player in the world.
void Exchange(Game& game, BagEquipmentItems& items, KeptAnnouncements& announcements, Session& session,
              int number) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  const std::optional<ExchangeRow> found = RowOf(game.world.Table(TABLE), number);
  // RowOf counts the rows of groups after the fifth as well, so those are turned away here.
  if (!found || found->group > MATERIALS) return Refuse(session, "no such row", "没有这个兑换项");
  const Json& row = found->row;
  const bool materials = found->group == MATERIALS;
  // Groups 1 to 4 must fit the role's profession; the sex is compared in group 2 alone.
  if (!materials && (row["job"].AsInt() != role->attr.GetInt(OBJ_ATTR::ACTOR_PROF) ||
                     (found->group == 2 && row["sex"].AsInt() != role->attr.GetInt(OBJ_ATTR::ACTOR_SEX)))) {
    return Refuse(session, "the row is for another profession or sex", "该装备不适合你的职业或性别");
  }
  TreasurePointStore store(game.world);
  // No value means that the store could not be read, which is told apart from a role with 0
  // points.
  const std::optional<int32_t> points = store.Points(role->id);
  if (!points) return Refuse(session, "the store failed", "兑换失败，请稍后再试");
  const int32_t score = row["needScore"].AsInt();
  if (*points < score) return Refuse(session, "too few points", "寻宝积分不足");
  // An id of 0 stands for nothing to give up, both in this check and in the transaction.
  const int given = materials ? 0 : row["consume"].At(0)["id"].AsInt();
  if (given != 0 && items.Count(role->id, given) < 1)
    return Refuse(session, "the item to give up is missing", "背包中没有需要的装备");
  const Json& award = row["award"].At(0);
  // Every client draws the announcement as markup: the name, which its player typed, is escaped.
  const std::string text = fmt::format("{{wordcolor;ffdf3c;{}}}用{}积分兑换了{}", EscapeMarkup(role->name),
                                       score, NameOf(game, award["id"].AsInt()));
  // A copy is changed here, so an exchange that fails leaves the kept list as it was.
  Announcements told = announcements.Of(ANNOUNCEMENTS_LIST);
  told.texts.push_back(text);
  // One text was added, so dropping one is enough: 51 become 50, and the oldest goes first.
  if (told.texts.size() > MAX_ANNOUNCEMENTS) told.texts.pop_front();
  const bool done = game.world.Store().Transact("exchange treasure points", [&](SQLite::Database&) {
    // Taken before the award is added, so that a slot it empties can serve the award.
    if (given != 0) Must(items.Consume(role->id, given, 1), "take the item given up");
    Must(items
             .Add(role->id,
                  ItemRecord{.item_id = static_cast<uint16_t>(award["id"].AsInt()),
                             .num = std::max<int64_t>(award["count"].AsInt64(), 1),
                             .is_bind = TableFlag(award["bind"])},
                  ItemGetType::OtherGetItem)
             .has_value(),
         "give the award");
    // Saves what was read above less the price: 120 points and a price of 100 leave 20, the same
    // figure that the player is sent afterwards.
    Must(store.Save(role->id, *points - score), "take the treasure points");
    Must(announcements.Keep(ANNOUNCEMENTS_LIST, told), "keep the announcement");
  });
  if (!done) {
    // The bag's pending changes were not stored, so they are dropped before the refusal and never
    // reach Tell.
    items.Forget();
    return Refuse(session, "the bag is full or the store failed", "背包空间不足");
  }
  items.Tell();
  session.Send(SCFlushXunbaoJiFen{.xunbao_jifen = *points - score});
  for (Session* other : game.Sessions(Stage::IN_WORLD)) other->Send(SCAddAllServerInfo{.info = text});
}

}  // namespace

void AddScoreExchangeHandlers(Game& game) {
  const auto items = std::make_shared<BagEquipmentItems>(game);
  const auto announcements =
      std::make_shared<KeptAnnouncements>(game.world, "world_lists", nullptr, "list_id");
  game.On<CSIntegralExchangeBagReq>(
      Stage::IN_WORLD,
      [items, announcements](Game& game, Session& session, const CSIntegralExchangeBagReq& request) {
        // This picks the Refuse that takes no tip, so the request is logged and the player is sent
        // nothing.
        if (request.count != CSIntegralExchangeBagReq::EXCHANGE_COUNT)
          return Refuse(session, "a points-shop purchase, which this rule does not serve");
        Exchange(game, *items, *announcements, session, request.index);
      });
  game.On<CSGetFullScaleAnnouncementInfReq>(
      Stage::IN_WORLD, [announcements](Game&, Session& session, const CSGetFullScaleAnnouncementInfReq&) {
        const std::deque<std::string>& texts = announcements->Of(ANNOUNCEMENTS_LIST).texts;
        session.Send(SCFullScaleInfo{.info_list = {texts.begin(), texts.end()}});
      });
}

}  // namespace ostrel::testserver
