/*
 * Calls the features' registration functions one after another, and the order of the calls is part
 * of the behaviour. Where features chain on one message, the one added later is asked first and
 * can pass the request on to those added before it. Some calls also answer an object that later
 * calls take, such as the bots, the scene rules, the guilds or the castellan query, so these
 * locals fix a second order: a feature stands below whatever it is given. The scene rules go back
 * to the caller at the end.
 */
#include "testserver/game/handlers/Handlers.h"

#include <memory>

#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "testserver/game/TowerClimbs.h"
#include "testserver/game/handlers/AchieveHandlers.h"
#include "testserver/game/handlers/ActivityHandlers.h"
#include "testserver/game/handlers/ActivityMonsterHandlers.h"
#include "testserver/game/handlers/AvatarKeyHandlers.h"
#include "testserver/game/handlers/BigFaceHandlers.h"
#include "testserver/game/handlers/BossHandlers.h"
#include "testserver/game/handlers/BotHandlers.h"
#include "testserver/game/handlers/BraveBuffHandlers.h"
#include "testserver/game/handlers/BraveHandlers.h"
#include "testserver/game/handlers/BrowseHandlers.h"
#include "testserver/game/handlers/CampWarHandlers.h"
#include "testserver/game/handlers/CastleWarHandlers.h"
#include "testserver/game/handlers/CelebrateHandlers.h"
#include "testserver/game/handlers/ChatHandlers.h"
#include "testserver/game/handlers/CircleHandlers.h"
#include "testserver/game/handlers/ClockHandlers.h"
#include "testserver/game/handlers/ConsignHandlers.h"
#include "testserver/game/handlers/DiscountHandlers.h"
#include "testserver/game/handlers/EquipmentHandlers.h"
#include "testserver/game/handlers/EscortHandlers.h"
#include "testserver/game/handlers/EventHandlers.h"
#include "testserver/game/handlers/ExpFubenHandlers.h"
#include "testserver/game/handlers/ExpJadeHandlers.h"
#include "testserver/game/handlers/ExploreHandlers.h"
#include "testserver/game/handlers/FightHandlers.h"
#include "testserver/game/handlers/FlashSaleHandlers.h"
#include "testserver/game/handlers/FubenHandlers.h"
#include "testserver/game/handlers/GodEquipHandlers.h"
#include "testserver/game/handlers/GodPacketHandlers.h"
#include "testserver/game/handlers/GuideHandlers.h"
#include "testserver/game/handlers/GuildAreaHandlers.h"
#include "testserver/game/handlers/GuildHandlers.h"
#include "testserver/game/handlers/GuildStageHandlers.h"
#include "testserver/game/handlers/HangUpHandlers.h"
#include "testserver/game/handlers/HappyActHandlers.h"
#include "testserver/game/handlers/HeroHandlers.h"
#include "testserver/game/handlers/InnerHandlers.h"
#include "testserver/game/handlers/ItemHandlers.h"
#include "testserver/game/handlers/ItemOperationHandlers.h"
#include "testserver/game/handlers/LeftViewHandlers.h"
#include "testserver/game/handlers/LoginHandlers.h"
#include "testserver/game/handlers/LoginRewardHandlers.h"
#include "testserver/game/handlers/MailHandlers.h"
#include "testserver/game/handlers/MarsHandlers.h"
#include "testserver/game/handlers/MergeServerHandlers.h"
#include "testserver/game/handlers/MindHandlers.h"
#include "testserver/game/handlers/MonthCardHandlers.h"
#include "testserver/game/handlers/NewYearHandlers.h"
#include "testserver/game/handlers/NpcTableHandlers.h"
#include "testserver/game/handlers/OfficeHandlers.h"
#include "testserver/game/handlers/OlderTitleHandlers.h"
#include "testserver/game/handlers/OpenServerHandlers.h"
#include "testserver/game/handlers/OperateTwoHandlers.h"
#include "testserver/game/handlers/PkHandlers.h"
#include "testserver/game/handlers/PrayHandlers.h"
#include "testserver/game/handlers/ProgressHandlers.h"
#include "testserver/game/handlers/QuestHandlers.h"
#include "testserver/game/handlers/QuestTeleportHandlers.h"
#include "testserver/game/handlers/QuizHandlers.h"
#include "testserver/game/handlers/RankingHandlers.h"
#include "testserver/game/handlers/RechargeHandlers.h"
#include "testserver/game/handlers/RefiningExpHandlers.h"
#include "testserver/game/handlers/ReliveHandlers.h"
#include "testserver/game/handlers/RenameHandlers.h"
#include "testserver/game/handlers/RuneHandlers.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/handlers/ScoreExchangeHandlers.h"
#include "testserver/game/handlers/ServerRevelryHandlers.h"
#include "testserver/game/handlers/ShopHandlers.h"
#include "testserver/game/handlers/SkillHandlers.h"
#include "testserver/game/handlers/SocietyHandlers.h"
#include "testserver/game/handlers/SpecialRingHandlers.h"
#include "testserver/game/handlers/SpecialSlotHandlers.h"
#include "testserver/game/handlers/StandingBuffHandlers.h"
#include "testserver/game/handlers/StorageHandlers.h"
#include "testserver/game/handlers/TeamHandlers.h"
#include "testserver/game/handlers/TitleHandlers.h"
#include "testserver/game/handlers/TowerHandlers.h"
#include "testserver/game/handlers/TradeHandlers.h"
#include "testserver/game/handlers/TravelHandlers.h"
#include "testserver/game/handlers/VitalityHandlers.h"
#include "testserver/game/handlers/WarPetFollowers.h"
#include "testserver/game/handlers/WardrobeHandlers.h"
#include "testserver/game/handlers/WearHandlers.h"
#include "testserver/game/handlers/WingEvolHandlers.h"
#include "testserver/game/handlers/WingHandlers.h"
#include "testserver/game/handlers/WingStarHandlers.h"
#include "testserver/game/handlers/WingStoneHandlers.h"
#include "testserver/game/handlers/WorldBossHandlers.h"
#include "testserver/game/handlers/WorshipHandlers.h"
#include "testserver/game/handlers/WraithstoneHandlers.h"

namespace ostrel::testserver {

// The place of a new call needs two checks: it must stand below the calls whose results it takes,
// and above or below the others that chain on its message, depending on who is to be asked first.
// Rules can keep the reference to the game, as the hang-up rules do, so the game must already be
// the object that will serve the requests, not one to be copied or moved afterwards.
std::shared_ptr<SceneRules> AddHandlers(Game& game, ControlRegistry& control) {
  AddLoginHandlers(game);
  // Stands early because nine later calls take the bots: the scene link below, then team, chat,
  // guild, mail, society, trade, consign and browse.
  auto bots = AddBotHandlers(game, control);
  auto scene_rules = AddSceneHandlers(game, control);
  // Links two features that are registered separately. The bots are made before the scene rules
  // exist, so neither registration could make the link itself, and this call has to follow both.
  PlayBotsInScenes(game, *bots, scene_rules);
  AddReliveHandlers(game, control, scene_rules);
  AddSkillHandlers(game, control, scene_rules);
  // The answer is held until AddTafangPlay takes it much further down. The two steps cannot be
  // joined here, because the play must be registered after the quests' NPC talk and the bag's
  // items, while the dungeons come before both.
  const TafangItemUse tafang_items = AddFubenHandlers(game, control, scene_rules);
  AddEscortHandlers(game, control, scene_rules);
  AddLeftViewHandlers(game, control, scene_rules);
  AddBraveHandlers(game, control, scene_rules);
  AddGuideHandlers(game, control);
  AddFightHandlers(game, control, scene_rules);
  AddClockHandlers(game, control);
  AddItemHandlers(game, control);
  AddStorageHandlers(game);
  AddItemOperationHandlers(game);
  AddEquipmentHandlers(game, control);
  AddWearHandlers(game);
  AddPkHandlers(game);
  // Five later calls state that they come after the quests' NPC talk: world boss, NPC table, quiz,
  // experience dungeon and tafang play. Moving this call below one of them would turn round which
  // of the two is asked first about a talk.
  AddQuestHandlers(game, control, scene_rules);
  AddQuestTeleportHandlers(game, scene_rules);
  AddProgressHandlers(game);
  // The chat handlers are the one taker of this query, so they have to stay below this call.
  const TeamQuery teams = AddTeamHandlers(game, control, bots);
  AddBossHandlers(game, control, scene_rules);
  AddWorldBossHandlers(game, control, scene_rules);  // After the quests' NPC talk and the escort's panel.
  // After the world boss, which shares its NPC.
  const CampWarEntry camp_war_entry = AddCampWarHandlers(game, scene_rules);
  AddNpcTableHandlers(game, control, scene_rules);   // After the quests' NPC talk.
  AddQuizHandlers(game, control, scene_rules);       // After the quests' NPC talk.
  AddExpFubenHandlers(game, control, scene_rules);   // After the panels and the quests' NPC talk.
  AddTafangPlay(game, scene_rules, tafang_items);    // After the quests' NPC talk and the bag's items.
  AddChatHandlers(game, control, bots, teams);
  AddBigFaceHandlers(game, scene_rules);
  AddSpecialRingHandlers(game);
  AddMindHandlers(game);
  AddSpecialSlotHandlers(game);
  AddGodEquipHandlers(game);
  AddTitleHandlers(game);
  AddCircleHandlers(game, control);
  AddWingHandlers(game, control);
  AddWingStoneHandlers(game);
  AddWingStarHandlers(game, control);
  AddHeroHandlers(game, control);
  AddOlderTitleHandlers(game);
  AddAvatarKeyHandlers(game);
  AddRenameHandlers(game);
  AddWingEvolHandlers(game, control);
  AddWardrobeHandlers(game);
  AddShopHandlers(game, control);
  AddRechargeHandlers(game);
  AddMonthCardHandlers(game);
  AddGodPacketHandlers(game);
  AddDiscountHandlers(game);
  AddFlashSaleHandlers(game, control);
  AddEventHandlers(game, control);
  AddMergeServerHandlers(game, control);
  // This feature does more than answer requests: it also connects to role_entered, adds two
  // control commands and runs a step each second of the server's clock, which starts and ends its
  // runs. Its requests are registered with On and not Chain, so no request is handed on to an
  // earlier feature.
  AddHappyActHandlers(game, control);
  AddOperateTwoHandlers(game, control);
  AddServerRevelryHandlers(game, control);
  AddOpenServerHandlers(game, control);
  AddCelebrateHandlers(game, control);
  AddNewYearHandlers(game, control);
  AddActivityMonsterHandlers(game, scene_rules);  // After the events whose refreshes it plays.
  // Not const, because the castle war call below moves from it; with a const local that std::move
  // would quietly become a copy.
  auto guilds = AddGuildHandlers(game, control, bots, scene_rules);
  AddGuildStageHandlers(game, control, scene_rules, guilds);
  AddGuildAreaHandlers(game, scene_rules);  // After the dungeons, whose entry request it is asked first.
  AddMailHandlers(game, control, bots);
  AddRankingHandlers(game);
  AddRuneHandlers(game, control);
  AddRefiningExpHandlers(game);
  AddScoreExchangeHandlers(game);
  AddMarsHandlers(game);
  AddWarPetFollowers(game, scene_rules);
  AddExpJadeHandlers(game);
  AddSocietyHandlers(game, control, bots);
  // Made here and not by either feature, since the two calls below both need it. They must be
  // given this same object, or whatever it holds in memory would be split between them.
  auto tower_climbs = std::make_shared<TowerClimbs>(game.world);
  AddWraithstoneHandlers(game, control, tower_climbs);
  AddTowerHandlers(game, control, tower_climbs, scene_rules);
  AddTradeHandlers(game, control, bots);
  AddConsignHandlers(game, control, bots);
  AddExploreHandlers(game, control);  // After the score exchange, which it hands exchanges on to.
  AddBrowseHandlers(game, control, bots);
  AddInnerHandlers(game);
  // This is the last use of guilds, which may be left empty by the move. A feature that needs the
  // guilds goes above this line, or the move has to give way to a copy. The castellan query
  // answered here is taken by the next two calls, which therefore cannot come earlier.
  const CastellanQuery castellan = AddCastleWarHandlers(game, control, std::move(guilds));
  AddWorshipHandlers(game, control, castellan);
  AddStandingBuffHandlers(game, castellan);
  AddOfficeHandlers(game, control);
  AddAchieveHandlers(game, control);
  AddVitalityHandlers(game, control);
  // Chains on CSUseItemReq: it keeps the uses of its boost items and passes other items to the
  // handler added before it. The travel handlers, added below, are asked about an item before this
  // feature is.
  AddHangUpHandlers(game);
  AddBraveBuffHandlers(game);
  AddLoginRewardHandlers(game, control);
  AddPrayHandlers(game, control);
  // A new feature that chains on CSUseItemReq belongs above this call; below it, it would be asked
  // before travel.
  AddTravelHandlers(game, scene_rules);  // After every other user of CSUseItemReq.
  // After the travel handlers: it takes the teleports into activities, the camp battle's by its entry.
  AddActivityHandlers(game, control, scene_rules, {{DAILY_ACTIVITY_TYPE::ZHEN_YING, camp_war_entry}});
  // Unlike guilds, this pointer is not moved from in the calls above, so it still holds the rules
  // here.
  return scene_rules;
}

}  // namespace ostrel::testserver
