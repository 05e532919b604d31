#include <fmt/format.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/records/FubenType.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/BraveStore.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/MemoryCheck.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/BraveHandlers.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/HeldRunsCheck.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/fuben/challenge_fuben_cfg.json";
constexpr int ENTER = 2, LEAVE = 3, TAKE_CHEST = 4, SWEEP = 5;
constexpr int SWEEPS = 5, CHEST_STAGE = 5, MAX_CHESTS = 64;
// The n-th sweep since the reset gives the base count times REWARD_MULTS[n - 1] of the sweep item, and costs
// SWEEP_PRICE ingots a piece times DISCOUNTS[n - 1] (the first is free).
constexpr double REWARD_MULTS[SWEEPS] = {1, 1.5, 2, 3, 4};
constexpr double DISCOUNTS[SWEEPS] = {0, 0.8, 0.7, 0.6, 0.5};
constexpr double SWEEP_PRICE = 10;
constexpr int SWEEP_ITEM = 462;
// The time a checkpoint gives to kill its monsters.
constexpr int CHECKPOINT_SECONDS = 180;
constexpr std::string_view NAME = "勇闯关卡";
// A cleared checkpoint's award that the bag has no room for comes by mail.
constexpr std::string_view AWARD_MAIL_TITLE = "勇闯关卡奖励";
constexpr std::string_view AWARD_MAIL_CONTENT = "背包已满，关卡奖励已通过邮件发放，请查收附件。";
constexpr const char* AWARD_MAILED_TIP = "背包已满，关卡奖励已通过邮件发放";

void Refuse(Session& session, std::string_view why, std::string tip) {
  RefuseWithTip(session, "brave checkpoint request", why, std::move(tip));
}

// A role's stay in the challenge's scene: where it came from, to go back there, and the checkpoint it
// fights, whose monsters still stand until its time is up.
struct Run {
  int scene_id = 0;
  int back_scene = 0;
  Tile back;
  bool fighting = false;
  int kills = 0;
  int64_t deadline = 0;  // On the game's clock, in seconds.
  std::set<int64_t> monsters;
};

class BraveRules {
 public:
  BraveRules(Game& game, std::shared_ptr<SceneRules> scenes)
      : game_(game),
        scenes_(std::move(scenes)),
        store_(game.world),
        ways_back_(game.world, "role_brave_ways_back"),
        sweeps_(game.world, "role_brave_sweeps", 0) {
    compared_ = game.world.CompareHeld([this](World& kept) { return RunsDifference(kept); });
  }

  void Tell(Session& session) {
    const auto progress = store_.Progress(session.role_id);
    if (!progress) return;
    session.Send(SCBraveCheckpoints{.checkpoint_data = 1,
                                    .checkpoint_count = static_cast<uint8_t>(progress->cleared),
                                    .main_checkpoint_rewards = static_cast<int64_t>(progress->chests_taken),
                                    .remain_times_sweep = static_cast<uint8_t>(sweeps_.Of(session.role_id))});
  }

  void Serve(Session& session, const CSBraveMakingBreakthroughReq& request) {
    switch (request.information_id) {
      case TAKE_CHEST:
        return TakeChest(session, request.treasure_box_id);
      case SWEEP:
        return Sweep(session);
      case ENTER:
        return Enter(session);
      case LEAVE:
        return Leave(session);
      default:
        return Refuse(session, fmt::format("no request code {}", request.information_id), "没有这个操作");
    }
  }

  // The role goes to the table's scene and entry tile and fights the first checkpoint it has not cleared;
  // it goes back on leaving (or when it leaves the world).
  void Enter(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    const auto progress = store_.Progress(session.role_id);
    if (role == nullptr || !progress) return;
    if (runs_.contains(session.role_id)) return Refuse(session, "already in the challenge", "你已经在闯关中");
    if (progress->cleared >= Rounds()) return Refuse(session, "every checkpoint is cleared", "所有关卡都已通过");
    const Json table = game_.world.Table(TABLE);
    const Run run{.scene_id = table["sceneId"].AsInt(),
                  .back_scene = role->scene_id,
                  .back = {static_cast<int>(role->attr.GetInt(OBJ_ATTR::ENTITY_X)),
                           static_cast<int>(role->attr.GetInt(OBJ_ATTR::ENTITY_Y))}};
    if (!ways_back_.Write(role->id,
                          Json::Object({{"scene_id", run.back_scene}, {"x", run.back.x}, {"y", run.back.y}})))
      return Refuse(session, "the store cannot keep the way back", "现在不能进入闯关");
    if (!scenes_->Teleport(*role, run.scene_id, Entry())) {
      ways_back_.Erase(role->id);
      return Refuse(session, "the challenge's scene cannot be entered", "现在不能进入闯关");
    }
    // An entry that the store undoes, by a later write of the request or by its turn's commit, holds no run.
    if (game_.world.HasStore())
      game_.world.Store().OnUndo([this, role_id = session.role_id] { runs_.erase(role_id); });
    Run& entered = runs_[session.role_id] = run;
    StartCheckpoint(session, entered, progress->cleared);
  }

  void Leave(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    const auto run = runs_.find(session.role_id);
    if (role == nullptr || run == runs_.end()) return Refuse(session, "not in the challenge", "你不在闯关中");
    Clear(run->second);
    const Tile back = run->second.back;
    const int back_scene = run->second.back_scene;
    runs_.erase(run);
    Log(fmt::format("role {} leaves the brave checkpoint challenge", session.role_id));
    if (!scenes_->Teleport(*role, back_scene, back)) return Refuse(session, "the way back is closed", "无法返回原来的地方");
    ways_back_.Erase(role->id);
  }

  void Forget(const Session& session) {
    const auto run = runs_.find(session.role_id);
    if (run == runs_.end()) return;
    Clear(run->second);
    if (Role* role = game_.world.FindRole(session.role_id);
        role != nullptr &&
        game_.world.SetPlace(*role, run->second.back_scene, run->second.back.x, run->second.back.y))
      ways_back_.Erase(role->id);
    runs_.erase(run);
  }

  // A kill of one of the checkpoint's monsters; the last one clears it.
  void Killed(uint32_t role_id, int64_t obj_id) {
    const auto run = runs_.find(role_id);
    Session* session = SessionOf(game_, role_id);
    if (run == runs_.end() || session == nullptr || !run->second.monsters.contains(obj_id)) return;
    // A kill that the store undoes leaves its monster standing, with the scene, and the run as it is now.
    if (game_.world.HasStore())
      game_.world.Store().OnUndo([this, role_id, before = run->second] { runs_[role_id] = before; });
    run->second.monsters.erase(obj_id);
    Run& fight = run->second;
    ++fight.kills;
    const int fuben_id = game_.world.Table(TABLE)["fubenId"].AsInt();
    session->Send(SCFubenMonsterNum{.fuben_id = static_cast<uint8_t>(fuben_id),
                                    .cur_monster_num = static_cast<uint8_t>(std::min(fight.kills, 255))});
    session->Send(SCKillMonsterNum{.kill_num = fight.kills});
    if (fight.monsters.empty()) Cleared(*session, fight);
  }

  // A role killed while it fights a checkpoint has failed it.
  void Died(uint32_t role_id) {
    const auto run = runs_.find(role_id);
    Session* session = SessionOf(game_, role_id);
    if (run == runs_.end() || session == nullptr || !run->second.fighting) return;
    Clear(run->second);
    Result(*session, STRENFTH_FB_STATE::DEATH_FAIL);
  }

  // On the game's clock: a checkpoint whose time is up before its monsters are killed is failed.
  void Tick() {
    PutBackTheStranded();
    const int64_t now = game_.world.Now();
    for (auto& [role_id, run] : runs_) {
      if (!run.fighting || now < run.deadline) continue;
      Session* session = game_.SessionOf(role_id);
      if (session == nullptr) continue;
      Clear(run);
      Result(*session, STRENFTH_FB_STATE::OVERTIME_FAIL);
    }
  }

  // The sweeps renew at the server's midnight: the players in the world are told their fresh count then.
  void TellANewDay() {
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) Tell(*session);
  }

  Json StateOf(uint32_t role_id) {
    const auto progress = store_.Progress(role_id).value_or(BraveProgress{});
    const auto run = runs_.find(role_id);
    return Json::Object(
        {{"cleared", progress.cleared},
         {"chests_taken", static_cast<double>(progress.chests_taken)},
         {"sweeps_made", sweeps_.Of(role_id)},
         {"fighting", run != runs_.end() && run->second.fighting},
         {"monsters", run != runs_.end() ? static_cast<int>(run->second.monsters.size()) : 0}});
  }

 private:
  int Rounds() const { return static_cast<int>(game_.world.Table(TABLE)["RoundList"].Size()); }
  Tile Entry() const {
    const Json table = game_.world.Table(TABLE);
    return {table["enterPos"]["x"].AsInt(), table["enterPos"]["y"].AsInt()};
  }

  // The checkpoint's monsters stand round the entry, and its time runs.
  void StartCheckpoint(Session& session, Run& run, int round) {
    const Json table = game_.world.Table(TABLE);
    const Json row = table["RoundList"].At(static_cast<size_t>(round));
    const int fuben_id = table["fubenId"].AsInt();
    run.fighting = true;
    run.kills = 0;
    run.deadline = game_.world.Now() + CHECKPOINT_SECONDS;
    for (const int64_t id : scenes_->SpawnMonsters(run.scene_id, Entry(), scenes_->DungeonMonster(fuben_id),
                                                   row["monsterCount"].AsInt()))
      run.monsters.insert(id);
    session.Send(SCEnterFubenInit{
        .fuben_id = fuben_id,
        .fuben_type = FubenType::Strength,
        .fuben_name = std::string(NAME),
        .fuben_left_time = CHECKPOINT_SECONDS,
        .fuben_info = StrengthFubenInfo{.Level = round + 1,
                                        .left_award_num = static_cast<uint32_t>(row["awardItemCount"].AsInt())}});
  }

  // A checkpoint cleared is kept with its award items, in one transaction; a full bag has them mailed, and
  // the player is told so. The next checkpoint follows at once, unless it was the last.
  void Cleared(Session& session, Run& run) {
    auto progress = store_.Progress(session.role_id);
    if (!progress) return;
    const Json table = game_.world.Table(TABLE);
    const int award_count = table["RoundList"].At(static_cast<size_t>(progress->cleared))["awardItemCount"].AsInt();
    ++progress->cleared;
    const int award_id = table["awardItemId"].AsInt();
    // The award goes onto the role's stacks of it first, then into free cells (BagEquipmentItems::Add).
    BagEquipmentItems items(game_);
    bool mailed = false;
    const bool done = game_.world.Store().Transact("clear a brave checkpoint", [&](SQLite::Database&) {
      mailed = false;
      if (!store_.Save(session.role_id, *progress)) throw std::runtime_error("cannot keep the checkpoint");
      if (award_count <= 0) return;
      if (items.Add(session.role_id,
                    {.item_id = static_cast<uint16_t>(award_id), .num = award_count, .is_bind = 1},
                    ItemGetType::AwardItem))
        return;
      // Without a mailbox in this server (a test's), the award of a full bag is lost, with an error logged.
      if (!game_.post_mail) {
        Log(fmt::format("role {} has no room for the checkpoint's award and no mailbox", session.role_id));
        return;
      }
      Log(fmt::format("role {} has no room for the checkpoint's award: it is mailed", session.role_id));
      mailed = true;
      const MailReward reward{.type = tagAwardType::qatEquipment,
                              .id = static_cast<uint16_t>(award_id),
                              .count = static_cast<uint32_t>(award_count),
                              .bind = 1};
      if (!game_.post_mail(session.role_id, std::string(AWARD_MAIL_TITLE), std::string(AWARD_MAIL_CONTENT),
                           {reward}))
        throw std::runtime_error("cannot mail the checkpoint's award");
    });
    if (!done) {
      items.Forget();
      return Refuse(session, "the store cannot keep the checkpoint", "关卡记录失败，请稍后再试");
    }
    items.Tell();
    if (mailed) TellRefusal(session, AWARD_MAILED_TIP);
    Log(fmt::format("role {} cleared brave checkpoint {}", session.role_id, progress->cleared));
    game_.deed_done.Emit(session.role_id, Deed::CLEARED_CHECKPOINT, 1);
    const bool all = progress->cleared >= Rounds();
    Result(session, all ? STRENFTH_FB_STATE::ALL_SUCCESS : STRENFTH_FB_STATE::ONE_SUCCESS);
    Tell(session);
    if (!all) StartCheckpoint(session, run, progress->cleared);
  }

  void Result(Session& session, STRENFTH_FB_STATE result) {
    runs_[session.role_id].fighting = false;
    session.Send(SCBraveCheckpoints{.checkpoint_data = 2, .result = result});
  }

  void Clear(Run& run) {
    for (const int64_t id : run.monsters) scenes_->Despawn(id, false);
    run.monsters.clear();
    run.fighting = false;
  }

  // A chest whose checkpoint is cleared gives its row's awards and is marked taken, together; a bag without
  // room for them leaves it to be taken later.
  void TakeChest(Session& session, int chest) {
    Role* role = game_.world.FindRole(session.role_id);
    auto progress = store_.Progress(session.role_id);
    if (role == nullptr || !progress) return;
    const Json boxes = game_.world.Table(TABLE)["BoxAwards"];
    const int chests = std::min<int>(MAX_CHESTS, static_cast<int>(boxes.Size()));
    if (chest < 1 || chest > chests) return Refuse(session, fmt::format("no chest {}", chest), "没有这个宝箱");
    if ((progress->chests_taken >> (chest - 1)) & 1U) return Refuse(session, "the chest is taken", "该宝箱已领取");
    if (progress->cleared < CHEST_STAGE * chest)
      return Refuse(session, "the chest is locked", "尚未通过该关卡，宝箱未开启");
    progress->chests_taken |= uint64_t{1} << (chest - 1);
    if (!GiveAwards(game_, *role, boxes.At(static_cast<size_t>(chest - 1))["award"], ItemGetType::AwardItem,
                    "a brave checkpoint chest", [&] { Keep(session.role_id, *progress); }))
      return Refuse(session, fmt::format("chest {} not taken", chest), "背包空间不足，请整理后再领取");
    Tell(session);
  }

  // A sweep pays its price in ingots and gives the sweep item, the more the later the sweep: the base count
  // is what the cleared checkpoints' rows give, a half counted down.
  void Sweep(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    auto progress = store_.Progress(session.role_id);
    if (role == nullptr || !progress) return;
    if (progress->cleared == 0) return Refuse(session, "nothing cleared to sweep", "还没有通过的关卡，不能扫荡");
    const int64_t made = sweeps_.Of(session.role_id);
    if (made >= SWEEPS) return Refuse(session, "no sweeps left", "今日扫荡次数已用完");
    const Json rounds = game_.world.Table(TABLE)["RoundList"];
    int64_t base = 0;
    for (size_t i = 0; i < std::min<size_t>(static_cast<size_t>(progress->cleared), rounds.Size()); ++i)
      base += rounds.At(i)["saodangItemCount"].AsInt64();
    const auto sweep = static_cast<size_t>(made);
    const double reward = static_cast<double>(base) * REWARD_MULTS[sweep];
    // Whole ingots: the rates make a whole price of every base; the rounding only drops the fractions' error.
    const Price price{.money = INGOTS, .amount = std::llround(reward * SWEEP_PRICE * DISCOUNTS[sweep])};
    const std::optional<std::vector<AttrChange>> payment =
        PaymentOrRefuse(session, *role, price, "brave checkpoint sweep");
    if (!payment) return;
    const Json award = Json::Array({Json::Object(
        {{"type", 0}, {"id", SWEEP_ITEM}, {"count", static_cast<int64_t>(reward)}, {"bind", 1}})});
    const std::vector<AttrChange> paid = price.amount > 0 ? *payment : std::vector<AttrChange>{};
    if (!GiveAwards(
            game_, *role, award, ItemGetType::AwardItem, "a brave checkpoint sweep",
            [&] {
              if (!sweeps_.Keep(session.role_id, made + 1)) throw std::runtime_error("the sweep is not kept");
            },
            paid))
      return Refuse(session, "the sweep is not made", "背包空间不足，扫荡失败");
    Tell(session);
  }

  // A role that was inside the challenge when the server stopped is put back where it entered from, at the
  // first turn: the checkpoint it fought is not kept.
  void PutBackTheStranded() {
    if (were_stranded_put_back_) return;
    were_stranded_put_back_ = true;
    for (const auto& [role_id, back] : ways_back_.ReadAll()) {
      Role* role = game_.world.FindRole(static_cast<uint32_t>(role_id));
      if (role == nullptr || runs_.contains(role->id)) continue;
      if (!scenes_->Teleport(*role, back["scene_id"].AsInt(), {back["x"].AsInt(), back["y"].AsInt()})) {
        ErrorLog("brave checkpoint: the way back is closed for role", role->id);
        continue;
      }
      ways_back_.Erase(role->id);
      Log(fmt::format("role {}, inside the brave checkpoint when the server stopped, is put back", role->id));
    }
  }

  // In the check mode: each run held has its way back kept, the place it goes back to; a way back kept with
  // no run held is a run the server lost, which the first turn puts back, and is a difference only while its
  // role is in the world.
  std::optional<std::string> RunsDifference(World& kept) {
    std::map<int64_t, Json> held;
    for (const auto& [role_id, run] : runs_)
      held.emplace(role_id,
                   Json::Object({{"scene_id", run.back_scene}, {"x", run.back.x}, {"y", run.back.y}}));
    return HeldRecordsDifference(kept, "role_brave_ways_back", "role_id", held, LostWhileAway(game_));
  }

  void Keep(uint32_t role_id, const BraveProgress& progress) {
    if (!store_.Save(role_id, progress)) throw std::runtime_error("cannot keep the checkpoint progress");
  }

  Game& game_;
  std::shared_ptr<SceneRules> scenes_;
  BraveStore store_;
  KeptRecords ways_back_;  // By role: {scene_id, x, y}, where it entered the challenge from.
  // By role: the sweeps made today. Those its progress kept before they had a day are of none.
  DailyCounts sweeps_;
  bool were_stranded_put_back_ = false;
  std::map<uint32_t, Run> runs_;  // By role id, while in the challenge's scene.
  Subscription compared_;         // In the check mode.
};

}  // namespace

void AddBraveHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
  const auto rules = std::make_shared<BraveRules>(game, std::move(scenes));
  game.role_entered.Connect([rules](Session* session, Role*) { rules->Tell(*session); }).Detach();
  game.leaving.Connect([rules](const Session* session) { rules->Forget(*session); }).Detach();
  game.On<CSBraveMakingBreakthroughReq>(
      Stage::IN_WORLD, [rules](Game&, Session& session, const CSBraveMakingBreakthroughReq& request) {
        rules->Serve(session, request);
      });
  game.monster_killed
      .Connect([rules](uint32_t role_id, int, int64_t obj_id) { rules->Killed(role_id, obj_id); })
      .Detach();
  game.ticked.Connect([rules](int64_t) { rules->Tick(); }).Detach();
  game.day_began.Connect([rules](int64_t) { rules->TellANewDay(); }).Detach();
  game.role_killed.Connect([rules](uint32_t role_id, const std::string&) { rules->Died(role_id); }).Detach();
  control.Add("game/brave/state", [&game, rules](const Json& args) {
    return rules->StateOf(ControlSession(game, args).role_id);
  });
}

}  // namespace ostrel::testserver
