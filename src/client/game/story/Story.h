#pragma once

// The cutscene engine: plays the stories of story_auto, one show after another, with their actors, moves,
// camera, screen shake, imitated fights, sounds and dialog lines. While a story plays the rest of the game
// holds back (the readers of StoryPort). A story starts only while the switch is on; the game never turns it
// on (only a test does), so in the game nothing plays. The tutorial controller makes the engine first and
// deletes it last.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/story/StoryStage.h"
#include "client/game/story/StoryTable.h"
#include "client/ports/StoryPort.h"
#include "client/systool/Runner.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class BaseController;
class StoryDialog;
class XuiBaseView;

class Story : public Singleton<Story>, public RunObject, public StoryPort {
 public:
  static constexpr int RUN_LEVEL = 8;
  static constexpr int OPENING_MUSIC = 1006;
  static constexpr double END_CURTAIN_TIME = 2;
  static constexpr double SHAKE_FREQUENCY = 0.03;
  static constexpr double CAMERA_SPEED = 500;  // World pixels a second of a move that names none.
  static constexpr double TOUR_INTERVAL = 1, TOUR_TOUCH_DELAY = 0.5;
  static constexpr int TOUR_SCENE = 104;
  static constexpr int CURTAIN_ZORDER = 19999;  // Below the dialog.
  static constexpr double FLYING_CAMERA_SCALE = 0.8, FLYING_UP_TIME = 0.5, FLYING_DOWN_TIME = 0.5;

  struct Options {
    std::optional<StoryTable> table;    // Read from story_auto without.
    std::unique_ptr<StoryStage> stage;  // The game's without.
  };

  explicit Story(Options options = {});
  ~Story() override;

  // The switch. Only tests turn it on: the game never plays a story.
  void SetOpenStoryForTests(bool is_open) { is_open_story_ = is_open; }
  bool IsOpenStory() const { return is_open_story_; }
  // The tour of scene 104 runs while it is set; only tests set it.
  void SetTourForTests(bool on) { guajizhuagui_ = on; }
  void SetForbidSkipInOpening(bool value) { is_forbid_skip_in_opening_ = value; }

  // StoryPort.
  bool GetIsStoring() const override { return is_storing_; }

  bool GetIsOpeningAnimatino() const;
  bool GetIsStoryActorObj(int64_t obj_id) const;
  static bool HideViewFilterFun(const XuiBaseView& view);
  const StoryRecord* GetSoryByTaskTrigger(StoryTriggerType type, int param) const;
  const StoryShow* GetShow(int show_id) const;
  const StoryRecord* CurrentStory() const { return cur_story_; }
  const StoryShow* CurrentShow() const { return cur_show_; }
  const StoryTable& Table() const { return table_; }
  StoryDialog& Dialog() { return *dialog_view_; }
  StoryStage& Stage() { return *stage_; }

  // Triggers.
  void OnOneTaskDataChange(std::string_view reason, int task_id);
  void StartMainRoleBornAnimation();
  void StartOpeningAnimation();

  void StartStory(const StoryRecord* story_cfg);
  void EndStory();
  void NextShow();

  void Update(double now_time, double elapse_time) override;

  // What the actors and the camera are doing, for tests.
  struct CameraMove {
    bool moving = false;
    double speed = 700;
    std::optional<Vec2> pos;
    Vec2 end;
    double pass_distance = 0, total_distance = 0;
    Vec2 move_dir;
  };
  struct Shake {
    bool shaking = false;
    int strength = 1;
    size_t step = 1;
    double prev_time = 0;
    Vec2 center;
  };
  const CameraMove& GetCameraMove() const { return move_camera_cache_; }
  const Shake& GetShake() const { return shake_cache_; }
  int GetImitateAtkKey() const { return imitate_atk_key_; }
  // The object id of an actor, 999 the main role; none when it has no scene object.
  std::optional<int64_t> GetActorObjId(int actor_id) const;
  // The interface or map node of an actor (curtain, picture, subtitle, mount, effect).
  Node* GetActorNode(int actor_id) const;
  std::optional<TilePoint> GetActorOldPos(int actor_id) const;
  const std::vector<int64_t>& GetNewBornObjIds() const { return new_born_objs_; }
  size_t GetNewBornNodeCount() const { return new_born_nodes_.size(); }
  Node* GetEndCurtain() const { return end_curtain_.get(); }
  static const std::vector<Vec2>& ShakeTable(int strength);  // Empty for a strength without one.
  static const std::vector<TilePoint>& TourPositions();
  // Where content of the real size starts in a box: centred vertically, placed by "left", "center" or
  // "right"; any other alignment starts at (x, y).
  static Vec2 GetAdjustAlignPos(double x, double y, double width, double height, double real_width,
                                double real_height, std::string_view align);
  size_t GetTourIndex() const { return zhuagui_index_; }

 private:
  // A thing the story addresses by actor id: a scene object by its id, or a node it made.
  struct ActorEntry {
    std::optional<int64_t> obj_id;
    NodePtr node;
    bool is_curtain = false;
    std::optional<TilePoint> old_pos;
    std::optional<int> res_id;  // A mount's.
    double width = 0, height = 0;
    std::string align;  // A subtitle's box.
  };
  // A fade of an object: a scene object, or a node.
  struct Fade {
    std::optional<int64_t> obj_id;
    NodePtr node;
    bool is_curtain = false;
    double speed = 0;
    double opacity = 0;
  };
  struct ActorRef {
    std::optional<int64_t> obj_id;
    Node* node = nullptr;
    bool is_curtain = false;
    explicit operator bool() const { return obj_id.has_value() || node != nullptr; }
  };

  void StartShow(const StoryShow* show_cfg);
  void DoShow(const StoryShow& show_cfg);
  void OnOneShowEnd();
  void ClearDelayNextShow();
  void PlayShowAudio(const StoryShow& show_cfg);
  void StopShowAudio();
  void PlayEndCurtain();
  void RemoveEndCurtain();
  void SetOtherSceneObjsVisible(bool value);
  void CallShowEnd();
  int Prof() const { return stage_->MainRoleProf(); }

  // Dispatch and the actions (StoryActors.cpp, StoryMoves.cpp).
  void DoAct(const StoryActor& actor, const std::vector<ByProf<StoryAct>>& acts);
  void ActDialog(const StoryActor& actor, const StoryAct& act);
  void ActBorn(const StoryActor& actor, const StoryAct& act);
  void ActBornNode(const StoryActor& actor, const StoryAct& act);
  void ActCloneMainRole(const StoryActor& actor);
  void ActChangeAppearance(const StoryActor& actor, const StoryAct& act);
  void ActAppear(const StoryActor& actor, const StoryAct& act, bool appear);
  void ActMove(const StoryActor& actor, const StoryAct& act, bool back);
  void ActFly(const StoryActor& actor, const StoryAct& act, bool back);
  void ActFlying(const StoryActor& actor, const StoryAct& act);
  void ActScale(const StoryActor& actor, const StoryAct& act);
  void ActTurnRound(const StoryActor& actor, const StoryAct& act);
  void ActResetPos(const StoryActor& actor, const StoryAct& act);
  void ActChangeBlood(const StoryAct& act);
  void ActShake(const StoryAct& act);
  void ActCreateScene(const StoryAct& act);
  void MoveCamera(Vec2 end, std::optional<double> speed, bool is_moveback);
  void UpdateMoveCamera(double elapse_time);
  void UpdateShake(double now_time);
  void ClearMoveCameraCache();
  void ClearShakeCache();
  void UpdateFadeInOut(double elapse_time);
  void FadeIn(const ActorRef& ref, std::optional<double> time);
  void FadeOut(const ActorRef& ref, std::optional<double> time);
  void RemoveFromFades(const ActorRef& ref);
  int GetActorOpacity(const ActorRef& ref) const;
  void SetActorOpacity(const ActorRef& ref, int opacity);
  void SetActorVisible(const ActorRef& ref, bool visible);
  std::optional<TilePoint> GetActorLogicPos(const ActorRef& ref) const;
  ActorRef Actor(const std::optional<int>& actor_id) const;
  void CacheOldPos(const StoryActor& actor, std::optional<TilePoint> cell);
  void EnterMadeObj(const StoryActor& actor, int64_t obj_id);
  void EnterMadeNode(const StoryActor& actor, NodePtr node, bool is_curtain);
  NodePtr MakeCurtain(double x, double y, double width, double height, int opacity);
  NodePtr MakeEffectAt(TilePoint cell, int effect_id, int loops, double frame_time,
                       std::optional<double> scale);
  void SetMountAction(Node& sprite, int res_id, bool moving, int dir);
  void RemoveAllActor();
  void ClearActorCache() { actor_cache_list_.clear(); }
  void RunTour(double now_time);
  int RandomDir();

  bool is_open_story_ = false;
  bool is_forbid_skip_in_opening_ = false;
  bool is_storing_ = false;
  bool guajizhuagui_ = false;
  StoryTable table_;
  std::unique_ptr<StoryStage> stage_;
  const StoryRecord* cur_story_ = nullptr;
  const StoryShow* cur_show_ = nullptr;
  std::function<void()> show_end_callback_;
  Subscription delay_next_timer_;
  std::set<int> story_played_list_;
  std::vector<std::string> audio_path_list_;
  NodePtr end_curtain_;
  Subscription delay_remove_end_curtain_;
  std::unique_ptr<StoryDialog> dialog_view_;
  double now_time_ = 0;
  int imitate_atk_key_ = 0;
  std::map<int, ActorEntry> actor_cache_list_;
  std::vector<int64_t> new_born_objs_;  // Sorted: the objects the story made.
  std::vector<NodePtr> new_born_nodes_;
  std::vector<Fade> fadein_list_, fadeout_list_;
  CameraMove move_camera_cache_;
  Shake shake_cache_;
  std::optional<double> last_tour_time_;
  size_t zhuagui_index_ = 1;
  Subscription tour_touch_timer_;
  unsigned dir_seed_ = 1;  // The directions of actors born without one.
  std::optional<StoryPort::Binding> port_binding_;
  std::unique_ptr<BaseController> events_;
  Subscription task_listener_;
  Lifetime lifetime_;  // Last: guards the callbacks handed to timers and the scene.
};

}  // namespace ostrel
