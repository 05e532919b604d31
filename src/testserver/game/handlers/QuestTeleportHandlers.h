#pragma once

#include <memory>

#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

// The quest teleport (the flying shoe over a role that walks to a quest target, and the quests that fly by
// themselves): CSMainTaskTelport carries the role to where its quest of the fixture quests.json leads now: an
// offered quest, or a taken one whose targets are all reached, to a walkable tile beside the quest's NPC; a
// taken one still under way to the place of its first unreached target. The request's state and scene name
// are the client's view and decide nothing. It costs GlobalConfig's MapTransmiShoesCoin bound coins (coins
// for what the bound ones lack; QUEST_TELEPORT_COINS without that field), a rule of ours that the client reads
// from the same table to draw the price over the shoe, taken with the scene change; the scene change is the
// answer.
// Refusals, each with a tip: a dead role, a level not above GlobalConfig's MapTransmiShoesLv or a quest of
// its MapTransmiShoesTaskId ("无法进行该操作"), a quest the role neither holds nor has been offered
// ("没有该任务"), a target without a place or a place the world has no walkable tile for ("该任务目标无法传送"),
// too little money (SCSendNotEnough of bound coins), and a store that cannot take it ("操作失败，请稍后再试").
inline constexpr int64_t QUEST_TELEPORT_COINS = 1000;
void AddQuestTeleportHandlers(Game& game, std::shared_ptr<SceneRules> rules);

}  // namespace ostrel::testserver
