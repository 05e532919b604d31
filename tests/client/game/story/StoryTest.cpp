/*
 * Plays small script tables through a real Story engine and checks what the engine asks of the
 * world around it. A typical test builds its table as JSON text, hands it to the engine together
 * with a FakeStage, starts a story by emitting a quest change or firing a global event, and then
 * lets simulated time run. The stage decides nothing about the story: it keeps simple object state
 * and lists of requests, which the expectations read afterwards. Parsing, position helpers and
 * text alignment are checked directly, without playing a story.
 */
#include "client/game/story/Story.h"

#include <gmock/gmock.h>

#include <map>

#include "client/Globals.h"
#include "client/events/LoginEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/story/StoryDialog.h"
#include "client/ports/TaskPort.h"
#include "client/systool/EventSystem.h"
#include "engine/base/Json.h"
#include "engine/base/Signal.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Object id of the main role on the fake stage. Scripts name the same role by actor id 999, which
// the engine has to translate to this 7.
constexpr int64_t MAIN_ROLE = 7;

// The scene side as the engine sees it: objects by id with a cell, visibility and opacity; what the engine
// asked for is recorded.
struct FakeStage : StoryStage {
  struct Obj {
    TilePoint cell;
    bool visible = true;
    int opacity = 255;
    bool character = true;
  };

  int MainRoleProf() const override { return prof; }
  int MainRoleLevel() const override { return level; }
  int64_t MainRoleObjId() const override { return MAIN_ROLE; }
  // Holds back the arrival callback instead of calling it, so the walk lasts until a test calls
  // arrivals[n] itself.
  bool WalkMainRole(TilePoint cell, std::function<void()> arrived) override {
    walks.push_back(cell);
    arrivals.push_back(std::move(arrived));
    return true;
  }
  void SetOtherViewsVisible(bool visible) override { views.push_back(visible); }
  // The binary search needs `kept` in ascending order; with an unsorted list a kept object could
  // be hidden here. The main role is left alone whatever the list says.
  void SetOtherSceneObjsVisible(bool visible, const std::vector<int64_t>& kept) override {
    for (auto& [id, obj] : objs)
      if (id != MAIN_ROLE && !std::ranges::binary_search(kept, id)) obj.visible = visible;
  }
  void PlayEffect(const std::string& path) override { sounds.push_back("play " + path); }
  void StopEffect(const std::string& path) override { sounds.push_back("stop " + path); }
  void PlayMusic(const std::string& path) override { music.push_back(path); }
  // Counts down from -100, so ids handed out here cannot meet the positive ids 7 and 50 that are
  // on the stage from the start.
  int64_t NewClientObjId() override { return next_id--; }
  // Shared by the makers of scene objects. The new object is hidden but fully opaque (255), so a
  // test that later finds it visible, or at opacity 0, knows that the engine changed it.
  std::optional<int64_t> Make(int64_t id, TilePoint cell) {
    objs[id] = {.cell = cell, .visible = false};  // The scene hides what it makes while a story plays.
    return id;
  }
  std::optional<int64_t> MakeRole(const StoryRoleSpec& spec) override { return Make(spec.obj_id, spec.cell); }
  std::optional<int64_t> MakeMonster(const StoryMonsterSpec& spec) override {
    return Make(spec.obj_id, spec.cell);
  }
  // Only NPC 1 exists; another id gives nullopt, which lets a test see how the engine treats an
  // actor that could not be made.
  std::optional<int64_t> MakeNpc(TilePoint cell, int npc_id) override {
    if (npc_id != 1) return std::nullopt;
    return Make(NewClientObjId(), cell);
  }
  std::optional<int64_t> CloneMainRole(int64_t obj_id) override { return Make(obj_id, objs[MAIN_ROLE].cell); }
  // Records the id even if no such object exists, so the size of `deleted` counts requests, not
  // objects that were really there.
  void DeleteObj(int64_t obj_id) override {
    objs.erase(obj_id);
    deleted.push_back(obj_id);
  }
  bool HasObj(int64_t obj_id) const override { return objs.contains(obj_id); }
  bool IsCharacter(int64_t obj_id) const override {
    return objs.contains(obj_id) && objs.at(obj_id).character;
  }
  void SetObjVisible(int64_t obj_id, bool visible) override { objs[obj_id].visible = visible; }
  // Reading an unknown id throws, since at() is used, while the setters around it use operator[]
  // and would add an object. A late setter call on a deleted id therefore shows up as an extra
  // entry in `objs`.
  int GetObjOpacity(int64_t obj_id) const override { return objs.at(obj_id).opacity; }
  void SetObjOpacity(int64_t obj_id, int opacity) override { objs[obj_id].opacity = opacity; }
  std::optional<TilePoint> GetObjCell(int64_t obj_id) const override {
    return objs.contains(obj_id) ? std::optional<TilePoint>(objs.at(obj_id).cell) : std::nullopt;
  }
  void PlaceObj(int64_t obj_id, TilePoint cell) override { objs[obj_id].cell = cell; }
  // Arrives at once: the object takes the destination cell without passing through the cells
  // between, and the last argument is ignored.
  void WalkObj(int64_t obj_id, Vec2 world, int) override { objs[obj_id].cell = WorldToCell(world); }
  void StandObj(int64_t obj_id, std::optional<int> dir) override {
    if (dir) dirs[obj_id] = *dir;
  }
  void SetObjRealPos(int64_t obj_id, Vec2 world) override { real_pos[obj_id] = world; }
  void ResetObjBySkill(int64_t obj_id, TilePoint cell) override { objs[obj_id].cell = cell; }
  // One text per call, with -9 for a part the script left out: weapon 11 and mount 12 without a
  // wing become "<id> 11 -9 12".
  void ChangeAppearance(int64_t obj_id, std::optional<int> weapon, std::optional<int> wing,
                        std::optional<int> mount) override {
    looks.push_back(
        fmt::format("{} {} {} {}", obj_id, weapon.value_or(-9), wing.value_or(-9), mount.value_or(-9)));
  }
  // A flight up is recorded as the id and a flight down as its negation. Made objects may have
  // negative ids themselves, so compare with the id of the actor and not with the sign alone.
  bool FlyObj(int64_t obj_id, bool up) override {
    flights.push_back(up ? obj_id : -obj_id);
    return true;
  }
  void CameraScaleTo(double scale, double seconds) override { scales.push_back({scale, seconds}); }
  void OpenGatherBar(double seconds) override { gathers.push_back(seconds); }
  // The node is empty; its tag carries the effect id so that a test can tell which effect was
  // asked for.
  NodePtr MakeEffect(int effect_id, int, double) override {
    NodePtr effect = Node::create();
    effect->setTag(effect_id);
    return effect;
  }
  void AddToSceneObjs(NodePtr node) override { ui_root->addChild(std::move(node)); }
  // Knows a single mount image, 3, which is why the mount in the script below is born with 3 as
  // its last parameter.
  std::optional<int> MountResId(int image_id) const override {
    return image_id == 3 ? std::optional<int>(30) : std::nullopt;
  }
  std::optional<int64_t> MakeSpirit(int64_t obj_id, TilePoint cell, int) override {
    return Make(obj_id, cell);
  }
  std::optional<int64_t> MakeGather(int64_t obj_id, TilePoint cell, int) override {
    return Make(obj_id, cell);
  }
  void ShowHpChange(const StoryFight& fight) override { fights.push_back(fight); }
  Vec2 GetViewCenter() const override { return view; }
  void SetViewCenter(Vec2 world) override { view = world; }
  Vec2 MainRoleViewCenter() const override { return role_view; }
  Vec2 GetCoreScenePos() const override { return core; }
  // Keeps both the latest position and the whole sequence, because a shake can only be checked by
  // its steps: it finishes where it began.
  void SetCoreScenePos(Vec2 pos) override {
    core = pos;
    core_steps.push_back(pos);
  }
  // Interface nodes, nodes above the interface and scene nodes all go below the same root, so
  // these tests can see whether a node is attached but not in which layer.
  void AddUi(NodePtr node, int) override { ui_root->addChild(std::move(node)); }
  void AddAboveUi(NodePtr node) override { ui_root->addChild(std::move(node)); }
  bool HasScene(int scene_id) const override { return scene_id == 1; }
  void ChangeSceneOnClient(int scene_id) override { scene_changes.push_back(scene_id); }
  int SceneId() const override { return scene_id; }
  void FlyMainRoleTo(TilePoint cell, int) override { tour.push_back(cell); }

  // Profession 1 decides which <profN> parts of a script are played; a test may change these
  // values after the engine is built.
  int prof = 1, level = 3, scene_id = 1;
  int64_t next_id = -100;
  // Object 50 is a bystander that belongs to no story. It must be hidden while a story plays and
  // be visible and still present afterwards.
  std::map<int64_t, Obj> objs{{MAIN_ROLE, {.cell = {10, 10}}}, {50, {.cell = {3, 3}}}};
  std::vector<bool> views;
  std::vector<std::string> sounds, music;
  std::vector<TilePoint> walks, tour;
  std::vector<std::function<void()>> arrivals;
  std::vector<int64_t> deleted;
  std::vector<StoryFight> fights;
  std::vector<int> scene_changes;
  std::map<int64_t, int> dirs;
  std::map<int64_t, Vec2> real_pos;
  std::vector<std::string> looks;
  std::vector<int64_t> flights;
  std::vector<std::pair<double, double>> scales;
  std::vector<double> gathers;
  // The view starts away from the main role's view, so a return to the role is a change that can
  // be seen.
  Vec2 view{100, 100}, role_view{40, 40}, core;
  std::vector<Vec2> core_steps;
  NodePtr ui_root = Node::create();
};

// Stands in for the quest system. Tests emit "add" or "finish" with a quest id. The object is
// never passed to the engine, and `binding` is declared after `changes`, so the signal exists
// before the binding is made and outlives it.
struct FakeTasks : TaskPort {
  Subscription ListenerTaskChange(TaskChangeListener listener) override {
    return changes.Connect([listener](std::string_view reason, int id) { listener(reason, id); });
  }
  Signal<std::string_view, int> changes;
  Binding binding{*this};
};

// One show of one actor: `actor` its actor text, `action` its action text.
std::string Show(int id, std::string_view next_time, std::string_view actor, std::string_view action,
                 std::string_view extra = "") {
  // The texts are pasted in raw. `next_time` gets no quotes, so a caller picks a number ("2") or a
  // string (R"("")"), and a backslash meant for JSON must be written twice. `extra` may repeat a
  // key already written here, such as "audio" or "unuseful"; the tests count on the later value to
  // win.
  return fmt::format(
      R"("{}": {{"show_id": {}, "next_time": {}, "next_show": "", "actor": "{}", "action": "{}",
                     "unuseful": "", "audio": ""{}}})",
      id, id, next_time, actor, action, extra);
}

std::string Table(std::initializer_list<std::string> stories) {
  std::string list;
  for (const std::string& story : stories) list += (list.empty() ? "" : ",") + story;
  return "{\"story_list\": [" + list + "]}";
}

// `show_list` becomes a JSON object and not an array, because each text from Show starts with its
// own key, the show id.
std::string StoryRow(int id, int trigger_type, int param, std::initializer_list<std::string> shows) {
  std::string list;
  for (const std::string& show : shows) list += (list.empty() ? "" : ",") + show;
  // Doubled braces are literal ones in fmt, so the group around the list yields an opening brace,
  // the shows, and a closing brace for the list and for the row.
  return fmt::format(R"({{"id": {}, "trigger_type": {}, "trigger_param": {}, "show_list": {{{}}}}})", id,
                     trigger_type, param, list);
}

// Members are destroyed in reverse order, so the engine goes first, while the interface and the
// quest signal it uses still exist.
class StoryTest : public testing::Test {
 protected:
  // May be called again within a test: emplace destroys the old engine before it constructs the
  // next, so the two are never alive together and the second counts as a new run. The stage
  // belongs to the engine; `stage` is only a view of it and points to a fresh, empty recording
  // after each call.
  Story& Make(const std::string& table, bool open = true) {
    auto owned = std::make_unique<FakeStage>();
    stage = owned.get();
    story.emplace(
        Story::Options{.table = StoryTable::FromJson(*Json::Parse(table)), .stage = std::move(owned)});
    story->SetOpenStoryForTests(open);
    return *story;
  }
  // Gives 0 when no show is playing; the scripts here number their shows from 1.
  int ShowId() const { return story->CurrentShow() != nullptr ? story->CurrentShow()->show_id : 0; }

  TestUi ui;
  FakeTasks tasks;
  FakeStage* stage = nullptr;
  std::optional<Story> story;
};

// Three two-second dialog shows for quest 45, the third with a sound.
const std::string DIALOGS =
    Table({StoryRow(1, 1, 45,
                    {Show(1, "2", "1##npc##1", "dialog##{colorandsize;caae89;28;村长}\\n  一"),
                     Show(2, "2", "1##npc##4", "dialog##二"),
                     Show(3, "2", "1##npc##1", "dialog##三", R"(, "audio": "audio/a.mp3")")})});

TEST_F(StoryTest, WithTheSwitchOffNothingStartsAndTheOpeningMusicStillPlays) {
  // Each of the three rows has a different trigger type, so the quest change and the two global
  // events below have stories that they could start.
  Make(Table({StoryRow(1, 1, 45, {Show(1, "2", "1##npc##1", "dialog##a")}),
              StoryRow(2, 102, 0, {Show(1, "2", "1##npc##1", "dialog##a")}),
              StoryRow(3, 101, 0, {Show(1, "2", "1##npc##1", "dialog##a")})}),
       false);
  stage->level = 1;
  tasks.changes.Emit("add", 45);
  GlobalEventSystem->Fire(SceneEventType::SCENE_LOADING_STATE_QUIT);
  GlobalEventSystem->Fire(LoginEventType::START_OPENING_ANIMATION);
  EXPECT_FALSE(story->GetIsStoring());
  EXPECT_FALSE(StoryPort::Get().GetIsStoring());
  // Playing would hide the other views first, so an empty list shows that no story began even for
  // a moment.
  EXPECT_THAT(stage->views, IsEmpty());
  EXPECT_THAT(stage->music, ElementsAre("res/audio/background/1006.mp3"));
}

TEST_F(StoryTest, AStoryPlaysItsShowsToTheEndCurtainOncePerRun) {
  Make(DIALOGS);
  tasks.changes.Emit("finish", 45);  // Of the other kind.
  EXPECT_FALSE(story->GetIsStoring());
  tasks.changes.Emit("add", 45);
  ASSERT_TRUE(StoryPort::Get().GetIsStoring());
  EXPECT_THAT(stage->views, ElementsAre(false));
  EXPECT_TRUE(story->Dialog().IsOpen());
  // The script holds the two characters \n, which the JSON reader turns into a real line break.
  EXPECT_EQ(story->Dialog().GetContent(), "{colorandsize;caae89;28;村长}\n  一");
  // The extra 0.1 s keeps the checks clear of the frame on which a show ends: they fall at 2.1,
  // 4.1 and 6.1 s, while the shows end at about 2, 4 and 6 s.
  ui.RunFor(2.1);
  EXPECT_EQ(ShowId(), 2);
  ui.RunFor(2);
  EXPECT_EQ(ShowId(), 3);
  EXPECT_THAT(stage->sounds, ElementsAre("play res/audio/a.mp3"));
  ui.RunFor(2);
  EXPECT_FALSE(story->GetIsStoring());
  EXPECT_FALSE(story->Dialog().IsOpen());
  // The sound of the last show may still be running when the story ends, so the end has to stop
  // it.
  EXPECT_THAT(stage->sounds, ElementsAre("play res/audio/a.mp3", "stop res/audio/a.mp3"));
  EXPECT_THAT(stage->views, ElementsAre(false, true));
  EXPECT_EQ(stage->view, stage->role_view);
  ASSERT_NE(story->GetEndCurtain(), nullptr);
  // The curtain outlives the story: it is still there at about 6.1 s and must be gone at 8.2 s.
  ui.RunFor(2.1);
  EXPECT_EQ(story->GetEndCurtain(), nullptr);
  // Once per run; a new run plays it again.
  tasks.changes.Emit("add", 45);
  EXPECT_FALSE(story->GetIsStoring());
  // Which stories have been played is remembered by the engine, so replacing the engine is enough
  // to allow quest 45 again.
  Make(DIALOGS);
  tasks.changes.Emit("add", 45);
  EXPECT_TRUE(story->GetIsStoring());
}

TEST_F(StoryTest, ASecondEngineIsRefusedAndLeftWithoutState) {
  Make(DIALOGS);
  // Built by hand and not with Make, which would destroy the first engine before this one could be
  // refused.
  Story second({.table = StoryTable::FromJson(*Json::Parse(DIALOGS))});
  EXPECT_EQ(ui.log.Count("[Story] attempt to create singleton twice!"), 1);
  EXPECT_EQ(Story::Instance, &*story);
  EXPECT_TRUE(second.Table().stories.empty());
  // Only the first engine may react; a second listener would start the same story twice.
  tasks.changes.Emit("add", 45);
  EXPECT_TRUE(StoryPort::Get().GetIsStoring());
  EXPECT_FALSE(second.GetIsStoring());
}

TEST_F(StoryTest, AClickMovesOnOnceAndTheSkipEndsTheStory) {
  Make(DIALOGS);
  tasks.changes.Emit("add", 45);
  ui.RunFor(1);
  story->Dialog().ClickHandler();
  EXPECT_EQ(ShowId(), 2);
  // Now at 2.5 s. A timer left over from show 1 would have fired at 2 s and brought up show 3;
  // show 2 lasts until 3 s and is over at the 3.1 s reached next.
  ui.RunFor(1.5);  // The clicked show's timer is gone: show 2 runs its own two seconds.
  EXPECT_EQ(ShowId(), 2);
  ui.RunFor(0.6);
  EXPECT_EQ(ShowId(), 3);
  story->Dialog().SkipHandler();
  EXPECT_FALSE(story->GetIsStoring());
}

TEST_F(StoryTest, TheDialogHeadChangesSidesWithTheSpeakerAndHidesSkipInAPhoneOpening) {
  Make(DIALOGS);
  StoryDialog& dialog = story->Dialog();
  std::vector<bool> sides;
  // Speaker 4 speaks twice in a row and keeps its side, so the head moves on a change of speaker
  // and not on every line. The first speaker is on the right.
  for (const int speaker : {1, 4, 4, 1, 4, 1}) {
    dialog.DoDialog(speaker, "x", {}, {});
    sides.push_back(dialog.IsHeadPicRight());
  }
  EXPECT_THAT(sides, ElementsAre(true, false, false, true, false, true));

  Make(Table({StoryRow(9, 101, 0, {Show(1, "2", "1##npc##1", "dialog##a")})}));
  // Set after Make, since the call above has replaced the engine.
  story->SetForbidSkipInOpening(true);
  // The phone flag is global. It is put back right after the event and before any ASSERT, which
  // would leave the test early and pass the setting on to later tests. The skip button is looked
  // at when the flag is already restored, so the choice must be made as the opening starts.
  const bool was_phone = std::exchange(IS_IOS_OR_ANDROID, true);
  GlobalEventSystem->Fire(LoginEventType::START_OPENING_ANIMATION);
  IS_IOS_OR_ANDROID = was_phone;
  ASSERT_TRUE(story->GetIsOpeningAnimatino());
  ui.FinishLoading(story->Dialog());
  ui.Step();
  ASSERT_NE(story->Dialog().GetSkipButton(), nullptr);
  EXPECT_TRUE(story->Dialog().IsOpen());
  EXPECT_EQ(story->Dialog().GetText()->getString(), "a");
  EXPECT_FALSE(story->Dialog().GetSkipButton()->isVisible());
}

TEST_F(StoryTest, AnotherStoryEndsThePlayingOneAndTakesItsCurtainAway) {
  Make(Table({StoryRow(1, 1, 45, {Show(1, "-1", "1##npc##1", "dialog##a")}),
              StoryRow(2, 1, 46, {Show(1, "-1", "1##npc##1", "dialog##b")})}));
  tasks.changes.Emit("add", 45);
  tasks.changes.Emit("add", 46);
  EXPECT_EQ(story->CurrentStory()->id, 2);
  // The first story hides the other views, its end shows them, and the second story hides them
  // again. A curtain left from the first would cover the second.
  EXPECT_THAT(stage->views, ElementsAre(false, true, false));
  EXPECT_EQ(story->GetEndCurtain(), nullptr);
}

TEST_F(StoryTest, FlaggedShowsArePassedOverAndShowsOfNoTimeOrEmptyActionsMoveOnAtOnce) {
  // Repeats the key that Show has already written with an empty value; the later 1 is the one that
  // counts.
  const std::string flagged = R"(, "unuseful": 1)";
  Make(Table({StoryRow(
      1, 1, 45,
      {Show(1, "-1", "1##npc##1", "talk##a&&", flagged), Show(2, "-1", "1##npc##1", "dialog##b", flagged),
       Show(3, "-1", "1##npc##1", "dialog##c", flagged), Show(4, "0", "1##npc##1", "donothing"),
       Show(5, "-1", "1##npc##1", "<prof2>dialog##e</prof2>"), Show(6, "-1", "1##npc##1", "dialog##f")})}));
  // The whole chain from show 1 to show 6 runs inside this one call; no frame passes before the
  // check. The empty action of show 1 is what follows its trailing &&.
  tasks.changes.Emit("add", 45);
  // Show 1 plays though flagged; its empty action moves past 2 and 3; 4 has no time; 5 holds nothing for
  // profession 1.
  EXPECT_EQ(ShowId(), 6);
  EXPECT_EQ(story->Dialog().GetContent(), "f");
}

TEST_F(StoryTest, TheScriptTableReadsSeparatorsProfessionTagsAndSafeSounds) {
  ui.log.Clear();
  // In the texts || separates actors and, in the same order, their groups of actions; && separates
  // the actions of one group; ## separates a word from its parameters. Here the monster is born,
  // the main role moves and then flies, and the camera shakes.
  const StoryTable table = StoryTable::FromJson(*Json::Parse(Table({StoryRow(
      5, 3, 9,
      {Show(1, R"("<prof1>3</prof1><prof2>5</prof2>")", "2##monster||999##mainrole||##camera",
            "born##1##2##3||move##4##5&&fly##6##7||shake##1", R"(, "audio": "../secret.mp3")")})})));
  ASSERT_EQ(table.stories.size(), 1u);
  const StoryShow& show = table.stories[0].shows.at(1);
  EXPECT_EQ(table.stories[0].trigger_type, StoryTriggerType::FinishTask);
  EXPECT_EQ(show.next_time.For(1), ShowTime(3));
  EXPECT_EQ(show.next_time.For(2), ShowTime(5));
  // Tags for professions 1 and 2 only leave nothing for profession 3, and nothing is not the same
  // as a time of 0.
  EXPECT_EQ(show.next_time.For(3), std::nullopt);
  ASSERT_EQ(show.actors.size(), 3u);
  EXPECT_EQ(show.actors[0].kind, ActorType::Monster);
  EXPECT_EQ(show.actors[1].id, ACTOR_ID_MAIN_ROLE);
  EXPECT_EQ(show.actors[2].id, std::nullopt);
  EXPECT_EQ(show.actors[2].kind, ActorType::Camera);
  ASSERT_EQ(show.groups.size(), 3u);
  ASSERT_EQ(show.groups[1].size(), 2u);
  EXPECT_EQ(show.groups[1][1].For(1).word, ActorAction::Fly);
  EXPECT_THAT(show.groups[1][1].For(1).params, ElementsAre("6", "7"));
  // A path that climbs out of its directory is dropped and logged, while the rest of the show is
  // kept.
  EXPECT_EQ(show.audio, "");
  EXPECT_EQ(ui.log.Count("unsafe sound"), 1);
  EXPECT_EQ(FilterContent("<prof1>a</prof1><prof3>c</prof3>", 3), "c");
  // Text without tags is meant for every profession.
  EXPECT_EQ(FilterContent("plain", 3), "plain");
  // Small positions are shares of the given length and larger ones are pixels: 0.5 of 960 is 480
  // and -2 times 100 is -200, but 30 stays 30. Extents turn to pixels sooner: 1 still means the
  // full 640, while 1.5 is already one and a half pixels.
  EXPECT_EQ(AdaptPos(0.5, 960), 480);
  EXPECT_EQ(AdaptPos(-2, 100), -200);
  EXPECT_EQ(AdaptPos(30, 960), 30);
  EXPECT_EQ(AdaptExtent(1, 640), 640);
  EXPECT_EQ(AdaptExtent(1.5, 640), 1.5);
}

TEST_F(StoryTest, TheShippedTableHoldsTheFourDialogStories) {
  const StoryTable table = StoryTable::Load();
  // Asserted and not just expected, because the checks after the loop index up to entry 3. A
  // change of the shipped script has to be matched by the quest ids and show counts below.
  ASSERT_EQ(table.stories.size(), 4u);
  std::vector<int> quests, counts;
  for (const StoryRecord& record : table.stories) {
    EXPECT_EQ(record.trigger_type, StoryTriggerType::AddTask);
    quests.push_back(record.trigger_param);
    counts.push_back(static_cast<int>(record.shows.size()));
    for (const auto& [id, show] : record.shows) {
      EXPECT_EQ(show.next_time.For(1), ShowTime(2));
      ASSERT_EQ(show.groups.size(), 1u);
      EXPECT_EQ(show.groups[0][0].For(1).word, ActorAction::Dialog);
      EXPECT_TRUE(show.groups[0][0].For(1).Text(1).starts_with("{colorandsize;caae89;28;"));
    }
  }
  EXPECT_EQ(quests[0], 45);
  EXPECT_EQ(quests[1], 59);
  EXPECT_EQ(quests[3], 73);
  EXPECT_EQ(counts[0], 5);
  EXPECT_EQ(counts[1], 6);
  EXPECT_EQ(counts[3], 6);
  EXPECT_THAT(ui.log.Errors(), IsEmpty());
}

TEST_F(StoryTest, TheFirstArrivalEndsAShowWithoutTimeAndTheSecondTheNextOne) {
  Make(Table(
      {StoryRow(1, 1, 45,
                {Show(1, R"("")", "999##mainrole||2##role", "move##20##20||born##5##5&&move##8##8"),
                 Show(2, R"("")", "1##npc##1", "donothing"), Show(3, R"("")", "1##npc##1", "donothing")})}));
  tasks.changes.Emit("add", 45);
  // Only the main role's walk leaves a callback; role 2 is moved by WalkObj. Its remembered
  // position is the cell where it was born, 5, 5, and not its destination 8, 8.
  ASSERT_EQ(stage->arrivals.size(), 1u);
  EXPECT_EQ(stage->walks[0], (TilePoint{20, 20}));
  EXPECT_EQ(story->GetActorOldPos(2), (TilePoint{5, 5}));
  // An empty next_time sets no timer, so show 1 waits for this call. Show 2 has none either and
  // stays, which shows that one arrival ends one show.
  stage->arrivals[0]();
  EXPECT_EQ(ShowId(), 2);
}

TEST_F(StoryTest, ACameraMoveEndsExactlyOnItsPointAndMovesBackFromItsLastStep) {
  // 700 pixels at 350 a second; the show then ends; the camera goes back to the main role's view.
  Make(Table({StoryRow(
      1, 1, 45,
      {Show(1, R"("")", "##camera", "move##800##100##350"),
       Show(2, R"("")", "5##camera", "move##500##100##350"), Show(3, R"("")", "5##camera", "moveback##1000"),
       Show(4, "-1", "1##npc##1", "donothing")})}));
  tasks.changes.Emit("add", 45);
  // After 1.99 s the camera has covered 696.5 of the 700 pixels, so the show must still be on; the
  // next hundredth completes it.
  ui.RunFor(1.99, 0.01);
  EXPECT_EQ(ShowId(), 1);
  ui.Step(0.01);
  EXPECT_EQ(ShowId(), 2);
  EXPECT_EQ(stage->view, (Vec2{800, 100}));
  // 300 pixels at 350 a second take about 0.86 s, so the second half-second step would run past
  // the point. The view must stop at exactly 500.
  ui.RunFor(1, 0.5);
  EXPECT_EQ(ShowId(), 3);
  EXPECT_EQ(stage->view, (Vec2{500, 100}));
  ui.RunFor(1, 0.1);
  EXPECT_EQ(ShowId(), 4);
  // The target is the role's view taken to its cell and back to world coordinates, not the raw 40,
  // 40.
  EXPECT_EQ(stage->view, stage->CellToWorld(stage->WorldToCell(stage->role_view)));
}

TEST_F(StoryTest, AShakeStepsThroughItsTableAndAStrengthWithoutOneEndsAtOnce) {
  Make(Table({StoryRow(1, 1, 45,
                       {Show(1, R"("")", "##camera", "shake##1"), Show(2, R"("")", "##camera", "shake##5"),
                        Show(3, "-1", "1##npc##1", "donothing")})}));
  tasks.changes.Emit("add", 45);
  // Steps of 0.04 s give about twelve updates, enough for the ten offsets of strength 1. Strength
  // 5 has no table, so show 2 passes at once and show 3 is reached.
  ui.RunFor(0.5, 0.04);
  EXPECT_EQ(ShowId(), 3);
  ASSERT_GE(stage->core_steps.size(), 10u);
  const std::vector<Vec2> steps(stage->core_steps.begin(), stage->core_steps.begin() + 10);
  EXPECT_THAT(steps, ElementsAre(Vec2{-6, -6}, Vec2{6, 6}, Vec2{-6, -6}, Vec2{5, 5}, Vec2{-4, -4}, Vec2{3, 3},
                                 Vec2{-2, -2}, Vec2{1, 1}, Vec2{0, 0}, Vec2{0, 0}));
  const std::vector<Vec2>& tremor = Story::ShakeTable(4);
  ASSERT_EQ(tremor.size(), 121u);
  // Rows are counted from 1, hence the `row - 1` in the lookup. The strong tremor comes in bursts
  // with pauses between them, and its last row returns to rest.
  for (size_t row = 1; row <= tremor.size(); ++row) {
    const bool still =
        (row >= 30 && row <= 35) || (row >= 66 && row <= 70) || (row >= 101 && row <= 105) || row == 121;
    const Vec2 offset = tremor[row - 1];
    // Works both ways: a pause row must be zero and a row within a burst must not be.
    EXPECT_EQ(still, offset == Vec2{}) << row;
    EXPECT_LE(std::abs(offset.x), 3) << row;
    EXPECT_LE(std::abs(offset.y), 3) << row;
  }
}

TEST_F(StoryTest, ImitatedAttacksOfAMonsterCarryKeysThatGoDown) {
  Make(Table({StoryRow(
      1, 1, 45,
      {Show(1, "-1", "3##monster",
            "born##4##4##101##50&&change_blood##999##3##1##1##-20&&change_blood##999##3##1##1##-30")})}));
  tasks.changes.Emit("add", 45);
  ASSERT_EQ(stage->fights.size(), 2u);
  // The keys are made up by the engine, go down from -1, and so tell two hits of the same monster
  // apart. Actor 999 in the script arrives at the stage as object 7.
  EXPECT_EQ(stage->fights[0].key, -1);
  EXPECT_EQ(stage->fights[1].key, -2);
  EXPECT_EQ(stage->fights[1].obj_id, MAIN_ROLE);
  EXPECT_EQ(stage->fights[1].blood, -30);
}

TEST_F(StoryTest, EveryMadeObjectGoesAtTheEndAlsoACloneWithoutAnActorId) {
  // Matched in order, the unnamed role is a clone of the main role, 999 is born as a role, 6 is
  // NPC 1, 8 is the unknown NPC 77, and 9 is the curtain.
  Make(Table({StoryRow(
      1, 1, 45,
      {Show(1, "-1", "##role||999##role||6##npc||8##npc||9##curtain",
            "clone_mainrole||born##5##5&&appear##1||born##2##2##1&&appear##2##0##1||born##3##3##77||"
            "born##0##0##0.5##0.5##128")})}));
  tasks.changes.Emit("add", 45);
  // The clone, the role written under 999 and NPC 6. The curtain is a node and not a scene object,
  // so it is not counted here.
  EXPECT_EQ(story->GetNewBornObjIds().size(), 3u);
  // 999 still names the main role; the unknown NPC makes nothing; the fade-in starts from 0.
  EXPECT_EQ(story->GetActorObjId(999), MAIN_ROLE);
  EXPECT_EQ(story->GetActorObjId(8), std::nullopt);
  const int64_t npc = story->GetActorObjId(6).value();
  EXPECT_TRUE(stage->objs[npc].visible);
  EXPECT_EQ(stage->objs[npc].opacity, 0);
  // The fade takes one second; the rest is margin.
  ui.RunFor(1.1);
  EXPECT_EQ(stage->objs[npc].opacity, 255);
  ASSERT_NE(story->GetActorNode(9), nullptr);
  // Holds its own share of the node, so that its parent can still be asked for after the engine
  // has let go of it.
  const NodePtr curtain = story->GetActorNode(9)->shared_from_this();
  EXPECT_EQ(curtain->getOpacity(), 128);
  // Both extents are 0.5, the halves of 960 by 640.
  EXPECT_EQ(curtain->getContentSize(), (Size{480, 320}));
  EXPECT_FALSE(stage->objs[50].visible);  // Other objects are hidden while the story plays.
  EXPECT_TRUE(story->GetIsStoryActorObj(npc));

  story->EndStory();
  EXPECT_EQ(stage->deleted.size(), 3u);
  // What remains is the main role and the bystander 50. The clone has no actor id, so it can only
  // be found through the list of made objects.
  EXPECT_THAT(stage->objs, testing::SizeIs(2));
  EXPECT_EQ(curtain->getParent(), nullptr);
  EXPECT_TRUE(stage->objs[50].visible);
}

TEST_F(StoryTest, UnsafePathsAndScenesOutsideTheListAreRefused) {
  Make(Table({StoryRow(1, 1, 45,
                       {Show(1, "-1", "2##patting||3##patting||##camera",
                             "born##0.5##0.5##../../etc/x.png||born##0.5##0.5##xui/story/skip_btn.png||"
                             "create_scene##99999&&create_scene##1")})}));
  tasks.changes.Emit("add", 45);
  EXPECT_EQ(story->GetActorNode(2), nullptr);
  EXPECT_NE(story->GetActorNode(3), nullptr);
  // The refused scene does not stop the action after &&: scene 1, the one the stage knows, is
  // still asked for.
  EXPECT_THAT(stage->scene_changes, ElementsAre(1));
  EXPECT_EQ(ui.log.Count("does not stay below res/"), 1);
  EXPECT_EQ(ui.log.Count("scene list does not hold"), 1);
}

TEST_F(StoryTest, AFadeOutOfNoTimeHidesAtTheNextUpdateAndANewFadeReplacesTheOld) {
  Make(Table(
      {StoryRow(1, 1, 45, {Show(1, "-1", "2##role", "born##5##5&&appear##2##0##1&&disappear##2##0##0")})}));
  tasks.changes.Emit("add", 45);
  const int64_t role = story->GetActorObjId(2).value();
  // A fade-out of zero seconds does not act within the call that starts it; the role stays visible
  // until the next update.
  EXPECT_TRUE(stage->objs[role].visible);
  ui.Step();
  EXPECT_FALSE(stage->objs[role].visible);
  // Had the one-second fade-in stayed active beside the fade-out, it would go on raising the
  // opacity.
  EXPECT_EQ(stage->objs[role].opacity, 0);
}

TEST_F(StoryTest, TheTourStepsOncePerSecondInItsSceneAndWraps) {
  Make(DIALOGS);
  story->SetTourForTests(true);
  stage->scene_id = 2;
  ui.RunFor(2);
  EXPECT_THAT(stage->tour, IsEmpty());
  stage->scene_id = Story::TOUR_SCENE;
  // Frames of 0.3 s first pass one second at 1.2 s, and the remainder is not carried over: 124
  // frames make 31 steps, where carrying over would give about 37.
  ui.RunFor(37, 0.3);  // A step every 1.2 s.
  ASSERT_EQ(stage->tour.size(), 31u);
  EXPECT_EQ(stage->tour[0], (TilePoint{73, 218}));
  EXPECT_EQ(stage->tour[28], (TilePoint{72, 210}));
  // The route has 29 points, so step 29 is the first point again.
  EXPECT_EQ(stage->tour[29], (TilePoint{73, 218}));
}

// A fixture of the remaining actions: every kind is born and every word acts once.
TEST_F(StoryTest, EveryActionOfTheVocabularyActsOnItsActor) {
  // Actors and groups match in order, from role 2 with its long chain to the camera, which scales,
  // gathers, talks and does nothing. Trigger type 3 answers to "finish".
  Make(Table({StoryRow(
      1, 3, 45,
      {Show(1, R"("")", "2##role||3##jingling||4##gather||5##mount||6##subtitle||7##effect||##camera",
            "born##5##5##100##100##1##1&&fly##9##9&&turn_round##3&&reset_pos##2##64##32&&"
            "change_appearance##11####12&&flying##up&&flyback&&reset_pos##1##20##21||"
            "born##6##6##300##2||born##7##7##400||born##8##8##3&&move##12##8##1&&moveback##1||"
            "born##0.5##0.5##400##100##right##<font color='#ffffff'>字幕</font>&&move##0.5##0.25##1||"
            "born##9##9##55##10##0.1##2&&move##20##9##1||scale##0.5&&gathering##3&&talk##x&&donothing",
            R"(, "audio": "audio/b.mp3")"),
       Show(2, "-1", "1##npc##1", "donothing")})}));
  tasks.changes.Emit("finish", 45);
  ASSERT_TRUE(story->GetIsStoring());
  // The fly ended show 1 at once; the actions after it and its sound still ran.
  EXPECT_EQ(ShowId(), 2);
  EXPECT_THAT(stage->sounds, ElementsAre("play res/audio/b.mp3"));
  const int64_t role = story->GetActorObjId(2).value();
  EXPECT_EQ(stage->objs[role].cell, (TilePoint{20, 21}));  // The reset of mode 1, after the flyback to 5, 5.
  EXPECT_EQ(story->GetActorOldPos(2), (TilePoint{5, 5}));
  EXPECT_EQ(stage->dirs[role], 3);
  // Mode 2 of reset_pos sets a position in world pixels, while mode 1 sets a cell.
  EXPECT_EQ(stage->real_pos[role], (Vec2{64, 32}));
  // The empty parameter between 11 and 12 means that the wing is not to be changed.
  EXPECT_THAT(stage->looks, ElementsAre(fmt::format("{} 11 -9 12", role)));
  // Only the flight up goes through FlyObj; the flyback adds no entry.
  EXPECT_THAT(stage->flights, ElementsAre(role));
  EXPECT_TRUE(story->GetActorObjId(3).has_value());
  EXPECT_TRUE(story->GetActorObjId(4).has_value());
  ASSERT_NE(story->GetActorNode(5), nullptr);
  ASSERT_NE(story->GetActorNode(6), nullptr);
  ASSERT_NE(story->GetActorNode(7), nullptr);
  EXPECT_EQ(story->GetActorNode(7)->getTag(), 55);
  // The mount was given both a move and a moveback, yet a single action runs: the later one does
  // not pile up on the earlier.
  EXPECT_EQ(story->GetActorNode(5)->getNumberOfRunningActions(), 1);
  EXPECT_EQ(story->GetActorNode(6)->getNumberOfRunningActions(), 1);
  // Flying up scales the camera by itself, before the script's own scale. That one names no time
  // and gets one second.
  EXPECT_THAT(stage->scales,
              ElementsAre(std::pair{Story::FLYING_CAMERA_SCALE, Story::FLYING_UP_TIME}, std::pair{0.5, 1.0}));
  EXPECT_THAT(stage->gathers, ElementsAre(3));
  // Made: the role, the spirit and the gathering point among the scene objects; three nodes.
  EXPECT_EQ(story->GetNewBornObjIds().size(), 3u);
  EXPECT_EQ(story->GetNewBornNodeCount(), 3u);
  story->EndStory();
  EXPECT_EQ(stage->deleted.size(), 3u);
  EXPECT_EQ(story->GetNewBornNodeCount(), 0u);
}

TEST(StoryAlignTest, ContentIsPlacedInItsBoxByTheAlignment) {
  // The box starts at 10, 20 and measures 400 by 100, the content 250 by 40. Right gives 10 + 400
  // - 250 = 160, center 10 + 150 / 2 = 85, and the height is centered at 20 + 60 / 2 = 50. "up"
  // leaves the content at the corner of the box.
  EXPECT_EQ(Story::GetAdjustAlignPos(10, 20, 400, 100, 250, 40, "right"), (Vec2{160, 50}));
  EXPECT_EQ(Story::GetAdjustAlignPos(10, 20, 400, 100, 250, 40, "center"), (Vec2{85, 50}));
  EXPECT_EQ(Story::GetAdjustAlignPos(10, 20, 400, 100, 250, 40, "left"), (Vec2{10, 50}));
  EXPECT_EQ(Story::GetAdjustAlignPos(10, 20, 400, 100, 250, 40, "up"), (Vec2{10, 20}));
}

}  // namespace
}  // namespace ostrel::test
