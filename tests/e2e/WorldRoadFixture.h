#pragma once

// A new role of the whole client in the world of the real server: where the roads of the world start.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

#include "client/game/bag/ItemData.h"
#include "client/game/funcopenpreview/FuncOpenPreviewCtrl.h"
#include "client/game/guide/GuideCtrl.h"
#include "client/game/guide/WelcomeView.h"
#include "client/game/login/LoginController.h"
#include "client/game/scene/Scene.h"
#include "client/game/skill/SkillData.h"
#include "client/ports/SettingPort.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel::test {

class WorldRoadFixture : public testing::Test {
 protected:
  static constexpr int AUTO_SKILL_SLOTS = 30;  // The auto-cast switches of the settings window.
  // Several times what a road's step by itself takes (at most about twelve seconds of the client's time).
  static constexpr double BY_ITSELF_BUDGET = 120;

  // Ends the test, naming the line of the road that got stuck and, when given, what it waited for.
  static void Require(bool holds, std::source_location where = std::source_location::current()) {
    Require(holds, {}, where);
  }
  static void Require(bool holds, std::string_view what,
                      std::source_location where = std::source_location::current()) {
    if (!holds) {
      throw std::runtime_error(std::string("the road got stuck at ") + where.file_name() + ":" +
                               std::to_string(where.line()) +
                               (what.empty() ? std::string() : " waiting for " + std::string(what)));
    }
  }
  // Steps the client until `done`, for a minute of real time and of the client's time at least.
  void Await(const std::function<bool()>& done,
             std::source_location where = std::source_location::current()) {
    Require(client->RunUntil(done), where);
  }
  void Await(const std::function<bool()>& done, std::string_view what,
             std::source_location where = std::source_location::current()) {
    Require(client->RunUntil(done), what, where);
  }
  // Taps the node once a tap reaches it: shown, laid out and no longer covered (by a loading screen, a
  // window still opening).
  void TapWhenReachable(const Node& node, std::string_view what,
                        std::source_location where = std::source_location::current()) {
    Await([&node] { return IsReachable(node); }, what, where);
    Tap(node);
  }
  // Lets the client play by itself, frames as fast as they come, until `done`; ends the test once
  // `budget_seconds` of the client's time and as many of the machine's have both passed. The budget is the
  // road's: a hung road spends it all. It is the machine's too, since the server's cooldowns and respawns run
  // on its clock, which a client running far ahead of it on a loaded machine would otherwise outrun.
  void RunByItselfUntil(const std::function<bool()>& done, double budget_seconds = BY_ITSELF_BUDGET,
                        std::source_location where = std::source_location::current()) {
    constexpr double SLICE = 0.5;
    const auto started = std::chrono::steady_clock::now();
    for (double spent = 0; !done(); spent += SLICE) {
      const bool is_machine_spent =
          std::chrono::steady_clock::now() - started >= std::chrono::duration<double>(budget_seconds);
      Require(spent < budget_seconds || !is_machine_spent, "the client to get there by itself", where);
      client->RunFor(SLICE);
    }
  }
  // Puts the tutorial aside for a role entered with it: no guide, no welcome, no auto-quest loop, no
  // key-equipment offers and no function preview; the unlock rules stay on.
  static void PutTutorialAside() {
    GuideCtrl::Instance->SetGuideOpen(false);
    GuideCtrl::Instance->MarkWelcomeShown();
    GuideCtrl::Instance->AutoTask().SetOn(false);
    GuideCtrl::Instance->SetKeyEquipOffers(false);
    GuideCtrl::Instance->SetPreviewListener({});
    FuncOpenPreviewCtrl::Instance->OnSetCurrId(-1);
    if (GuideCtrl::Instance->Welcome().IsOpen()) GuideCtrl::Instance->Welcome().Close();
  }
  // The role fights with plain attacks alone: no skill is cast by itself and the dial's one- and many-target
  // skills are off. The server's skill cooldowns run on its wall clock, so a road that cast skills would wait
  // on the machine, not on its own frames.
  static void FightWithPlainAttacks() {
    std::map<int, bool> no_auto_cast;
    for (int index = 1; index <= AUTO_SKILL_SLOTS; ++index) no_auto_cast[index] = false;
    SettingPort::Get().ChangeAutoSkillSetting(no_auto_cast);
    for (const int prof : {1, 2, 3}) {
      if (GuaJiSkillPri* table = SkillData::Instance->GetGuaJiSkillPri(prof)) {
        table->ONE_TARGET.enabled = false;
        table->MANY_TARGET.enabled = false;
      }
    }
  }

  // Creates the role and waits until its first scene is in, its bag has come and the login's loading
  // screen, which covers the world and takes its touches, has closed. `with_tutorial` keeps the tutorial, the
  // welcome, the auto-quest loop and the unlock rules on.
  void EnterWithNewRole(std::string_view role = "Hero", bool with_tutorial = false,
                        std::source_location where = std::source_location::current()) {
    client.emplace(TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, role, with_tutorial), where);
    Await(
        [] {
          return Scene::Instance != nullptr && Scene::Instance->GetSceneId() != 0 &&
                 !Scene::Instance->IsSceneLoading();
        },
        where);
    Await([] { return !ItemData::Instance->GetBagItemDataList().empty(); }, where);
    Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); }, where);
  }

  ServerProcess server;
  std::optional<TestClient> client;
};

}  // namespace ostrel::test
