// The actors of a story: the dispatch of actions, their making, look, showing and hiding with fades, and
// their removal at the story's end.

#include <fmt/format.h>

#include <algorithm>

#include "client/game/common/ResPath.h"
#include "client/game/common/SceneObjState.h"
#include "client/game/story/Story.h"
#include "client/game/story/StoryDialog.h"
#include "client/gameui/richtext/HtmlTextUtil.h"
#include "engine/AnimateSprite.h"
#include "engine/base/Log.h"
#include "engine/base/SafePath.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

// In seconds, as the fade speeds below are opacity steps per second.
constexpr double DEFAULT_FADE_TIME = 0.5;
constexpr int MOUNT_DIR_RIGHT = 2, MOUNT_DIR_LEFT = 6;
constexpr double MOUNT_FRAME_TIME = 0.1;

// The casts drop the fraction toward zero instead of rounding, so (12.9, 7.2) becomes the cell
// (12, 7).
TilePoint Cell(double x, double y) {
  return {static_cast<int>(x), static_cast<int>(y)};
}

}  // namespace

// Steps a linear congruential generator held in dir_seed_, so an equal seed gives an equal run of
// directions. The low bits of such a generator repeat after a short period, which is why the value
// is shifted down by 16 before the remainder brings it to 0 to 3.
int Story::RandomDir() {
  dir_seed_ = dir_seed_ * 1103515245u + 12345u;
  return static_cast<int>((dir_seed_ >> 16) % 4);
}

// Resolves an actor id into either a scene object or a node, or into an empty reference when there
// is no id, no entry or nothing behind the entry. The node in the result is a raw pointer owned
// elsewhere, so a caller that keeps it beyond the present step needs its own share, as the fades
// take.
Story::ActorRef Story::Actor(const std::optional<int>& actor_id) const {
  if (!actor_id) return {};
  if (*actor_id == ACTOR_ID_MAIN_ROLE) {
    // The main role is asked from the stage at each call and not from the cache; an id of 0 means
    // that there is none.
    const int64_t main_role = stage_->MainRoleObjId();
    return main_role != 0 ? ActorRef{.obj_id = main_role} : ActorRef{};
  }
  const auto found = actor_cache_list_.find(*actor_id);
  if (found == actor_cache_list_.end()) return {};
  const ActorEntry& entry = found->second;
  // The cache can outlast the object it names, so the stage is asked whether the object still
  // exists, and a stale id gives an empty reference.
  if (entry.obj_id) return stage_->HasObj(*entry.obj_id) ? ActorRef{.obj_id = entry.obj_id} : ActorRef{};
  if (entry.node)
    return ActorRef{.obj_id = std::nullopt, .node = entry.node.get(), .is_curtain = entry.is_curtain};
  return {};
}

std::optional<int64_t> Story::GetActorObjId(int actor_id) const {
  return Actor(actor_id).obj_id;
}

Node* Story::GetActorNode(int actor_id) const {
  return Actor(actor_id).node;
}

// Empty both for an unknown id and for an actor whose position was not recorded; the moves back
// depend on it.
std::optional<TilePoint> Story::GetActorOldPos(int actor_id) const {
  const auto found = actor_cache_list_.find(actor_id);
  return found != actor_cache_list_.end() ? found->second.old_pos : std::nullopt;
}

// Runs the acts in list order, each in the variant for the player's prof, which is read once
// before the loop. Acts only start things here: walks, fades and dialogs go on after this method
// has returned.
void Story::DoAct(const StoryActor& actor, const std::vector<ByProf<StoryAct>>& acts) {
  const int prof = Prof();
  for (const ByProf<StoryAct>& tagged : acts) {
    // Tested before each act and not once, because an act such as Empty calls out of this loop and
    // can change the state of the story.
    if (!is_storing_) return;
    const StoryAct act = tagged.For(prof);
    switch (act.word) {
      case ActorAction::Empty:
        NextShow();
        break;
      case ActorAction::Born:
        ActBorn(actor, act);
        break;
      case ActorAction::CloneMainRole:
        ActCloneMainRole(actor);
        break;
      case ActorAction::ChangeAppearance:
        ActChangeAppearance(actor, act);
        break;
      case ActorAction::Appear:
        ActAppear(actor, act, true);
        break;
      case ActorAction::Disappear:
        ActAppear(actor, act, false);
        break;
      case ActorAction::Move:
        ActMove(actor, act, false);
        break;
      case ActorAction::MoveBack:
        ActMove(actor, act, true);
        break;
      case ActorAction::Fly:
        ActFly(actor, act, false);
        break;
      case ActorAction::FlyBack:
        ActFly(actor, act, true);
        break;
      case ActorAction::Flying:
        ActFlying(actor, act);
        break;
      case ActorAction::Scale:
        ActScale(actor, act);
        break;
      case ActorAction::TurnRound:
        ActTurnRound(actor, act);
        break;
      case ActorAction::ResetPos:
        ActResetPos(actor, act);
        break;
      case ActorAction::ChangeBlood:
        ActChangeBlood(act);
        break;
      case ActorAction::Shake:
        ActShake(act);
        break;
      case ActorAction::Gathering:
        stage_->OpenGatherBar(act.Num(1));
        break;
      case ActorAction::CreateScene:
        ActCreateScene(act);
        break;
      case ActorAction::Dialog:
        ActDialog(actor, act);
        break;
      // These words need no work here. They are listed instead of caught by a default, so that a
      // compiler can warn when a new word is left out of the switch.
      case ActorAction::Unknown:
      case ActorAction::Talk:
      case ActorAction::DoNothing:
        break;
    }
  }
}

void Story::ActDialog(const StoryActor& actor, const StoryAct& act) {
  // The button is hidden only when all three conditions hold; one that fails is enough to show it.
  const bool hide_skip =
      GetIsOpeningAnimatino() && is_forbid_skip_in_opening_ && dialog_view_->IsPhonePlatform();
  // This only stores the flag, and DoDialog's refresh applies it, so it has to come before
  // DoDialog.
  dialog_view_->SetSkipBtnVisible(!hide_skip);
  dialog_view_->Open();
  // The dialog keeps both callbacks until a later tap, well after this call has returned, hence
  // the guards tied to the story's lifetime.
  dialog_view_->DoDialog(actor.head_pic, act.Text(1), lifetime_.Guard([this] { NextShow(); }),
                         lifetime_.Guard([this] { EndStory(); }));
}

// Making.

void Story::EnterMadeObj(const StoryActor& actor, int64_t obj_id) {
  // The list is kept sorted and without duplicates, which the binary search relies on: entering 5
  // into {3, 7} gives {3, 5, 7}, and entering 7 again changes nothing.
  const auto at = std::ranges::lower_bound(new_born_objs_, obj_id);
  if (at == new_born_objs_.end() || *at != obj_id) new_born_objs_.insert(at, obj_id);
  // Replaces the whole entry, including a recorded old position. An earlier object under the same
  // actor id is not deleted here; it stays in new_born_objs_ until RemoveAllActor.
  if (actor.id) actor_cache_list_[*actor.id] = ActorEntry{.obj_id = obj_id};
}

void Story::EnterMadeNode(const StoryActor& actor, NodePtr node, bool is_curtain) {
  // Copied here before the move below empties the parameter. The list and the cache entry then
  // share ownership, and the list holds the node even when the actor has no id.
  new_born_nodes_.push_back(node);
  if (actor.id) {
    ActorEntry& entry = actor_cache_list_[*actor.id];
    // Wipes what an earlier actor of this id left behind, such as its old position, resource id or
    // text box. Callers that set further fields must therefore do so after this method.
    entry = ActorEntry{};
    entry.node = std::move(node);
    entry.is_curtain = is_curtain;
  }
}

// Makes scene objects itself and hands the kinds that are plain nodes to ActBornNode. What the
// stage made is entered once, at the end; when the stage returns nothing, no entry is written and
// later acts on this actor id do not find a new object.
void Story::ActBorn(const StoryActor& actor, const StoryAct& act) {
  const Size screen = stage_->ScreenSize();
  const TilePoint cell = Cell(AdaptPos(act.Num(1), screen.width), AdaptPos(act.Num(2), screen.height));
  std::optional<int64_t> made;
  switch (actor.kind) {
    // The main role is only shown. It is not entered among the made objects, so RemoveAllActor
    // does not delete it.
    case ActorType::MainRole:
      stage_->ShowMainRole();
      return;
    case ActorType::Role: {
      // Parameter 6 is left out of the spec because it is the direction, applied by StandObj once
      // the role exists.
      const StoryRoleSpec spec{.obj_id = stage_->NewClientObjId(),
                               .cell = cell,
                               .hp = static_cast<int>(act.Num(3, 100)),
                               .speed = static_cast<int>(act.Num(4, 100)),
                               .prof = static_cast<int>(act.Num(5, 1)),
                               .weapon = static_cast<int>(act.Num(7, 0)),
                               .wing_grade = static_cast<int>(act.Num(8, 0)),
                               .special_wing = static_cast<int>(act.Num(9, -1)),
                               .mount_appearance = static_cast<int>(act.Num(10, 0))};
      made = stage_->MakeRole(spec);
      if (made) stage_->StandObj(*made, static_cast<int>(act.Num(6, 1)));
      break;
    }
    case ActorType::Monster:
      made = stage_->MakeMonster({.obj_id = stage_->NewClientObjId(),
                                  .cell = cell,
                                  .monster_id = static_cast<int>(act.Num(3)),
                                  .hp = static_cast<int>(act.Num(4))});
      // A direction given in the data wins, 0 included; a random one is drawn only when the
      // parameter is absent.
      if (made) stage_->StandObj(*made, act.Opt(5) ? static_cast<int>(*act.Opt(5)) : RandomDir());
      break;
    case ActorType::Npc:
      made = stage_->MakeNpc(cell, static_cast<int>(act.Num(3)));
      break;
    case ActorType::JingLing:
      made = stage_->MakeSpirit(stage_->NewClientObjId(), cell, static_cast<int>(act.Num(3)));
      if (made) stage_->StandObj(*made, act.Opt(4) ? static_cast<int>(*act.Opt(4)) : RandomDir());
      break;
    case ActorType::Gather:
      made = stage_->MakeGather(stage_->NewClientObjId(), cell, static_cast<int>(act.Num(3)));
      break;
    case ActorType::Mount:
    case ActorType::Curtain:
    case ActorType::Patting:
    case ActorType::Subtitle:
    case ActorType::Effect:
      // Returns at once since ActBornNode enters its nodes itself, and reads the position again in
      // the units each kind needs.
      return ActBornNode(actor, act);
    case ActorType::Camera:
    case ActorType::Unknown:
      return;
  }
  if (made) EnterMadeObj(actor, *made);
}

NodePtr Story::MakeCurtain(double x, double y, double width, double height, int opacity) {
  auto curtain = LayerColor::create({0, 0, 0, 255}, {width, height});
  // With the anchor at (0, 0) the position names a corner of the curtain and not its middle.
  curtain->setAnchorPoint(0, 0);
  curtain->setPosition(x, y);
  curtain->setOpacity(opacity);
  return curtain;
}

// Returns null when the stage makes no effect. Otherwise the node is already in the scene, and the
// caller must put it into new_born_nodes_, directly or through EnterMadeNode, or the story's end
// will not remove it.
NodePtr Story::MakeEffectAt(TilePoint cell, int effect_id, int loops, double frame_time,
                            std::optional<double> scale) {
  NodePtr effect = stage_->MakeEffect(effect_id, loops, frame_time);
  if (!effect) return nullptr;
  effect->setPosition(stage_->CellToWorld(cell));
  if (scale) effect->setScale(*scale);
  stage_->AddToSceneObjs(effect);
  return effect;
}

// Parameters 1 and 2 mean different things by kind: for a mount and an effect they are a map cell,
// turned into world coordinates, while for a curtain, a picture and a subtitle they are a screen
// position fitted by AdaptPos.
void Story::ActBornNode(const StoryActor& actor, const StoryAct& act) {
  const Size screen = stage_->ScreenSize();
  switch (actor.kind) {
    case ActorType::Mount: {
      const std::optional<int> res_id = stage_->MountResId(static_cast<int>(act.Num(3)));
      if (!res_id) return;
      auto sprite = AnimateSprite::create();
      sprite->setPosition(stage_->CellToWorld(Cell(act.Num(1), act.Num(2))));
      SetMountAction(*sprite, *res_id, false, MOUNT_DIR_RIGHT);
      stage_->AddToSceneObjs(sprite);
      EnterMadeNode(actor, sprite, false);
      // Must follow EnterMadeNode, which resets the entry. ActMove reads the id back to choose the
      // moving and standing animations.
      if (actor.id) actor_cache_list_[*actor.id].res_id = res_id;
      return;
    }
    case ActorType::Curtain: {
      // An extent that is left out covers the whole screen in that direction, so a curtain with
      // only a position is as large as the screen.
      const double width = act.Has(3) ? AdaptExtent(act.Num(3), screen.width) : screen.width;
      const double height = act.Has(4) ? AdaptExtent(act.Num(4), screen.height) : screen.height;
      NodePtr curtain = MakeCurtain(AdaptPos(act.Num(1), screen.width), AdaptPos(act.Num(2), screen.height),
                                    width, height, static_cast<int>(act.Num(5, 255)));
      stage_->AddUi(curtain, CURTAIN_ZORDER);
      return EnterMadeNode(actor, curtain, true);
    }
    case ActorType::Patting: {
      const std::string& path = act.Text(3);
      // The path comes from the story's data. One that is refused is logged and makes no node or
      // entry, so later acts do not find this picture.
      if (!IsSafeRelativePath(path)) {
        ErrorLog(fmt::format("[Story] a picture path \"{}\" that does not stay below res/", path));
        return;
      }
      NodePtr picture = XImage::create("res/" + path, false);
      // A clip rectangle shows only that part of the picture, through a clipping frame of its size.
      if (const double w = act.Num(7), h = act.Num(8); w != 0 && h != 0) {
        NodePtr frame = Node::create();
        frame->setContentWH(w, h);
        frame->setAnchorPoint(ANCHOR_CENTER);
        frame->setClippingEnabled(true);
        picture->setAnchorPoint(0, 0);
        // Shifts the picture so that the clip's origin falls on the frame's corner: with an origin
        // of (30, 20) the picture lies at (-30, -20), and its point (30, 20) meets the corner.
        picture->setPosition(-act.Num(5), -act.Num(6));
        frame->addChild(picture);
        picture = frame;
      }
      // From here on the variable may name the clipping frame, so position and scale apply to the
      // frame and its picture together.
      picture->setPosition(AdaptPos(act.Num(1), screen.width), AdaptPos(act.Num(2), screen.height));
      picture->setScale(act.Num(4, 1));
      stage_->AddAboveUi(picture);
      return EnterMadeNode(actor, picture, false);
    }
    case ActorType::Subtitle: {
      const double x = AdaptPos(act.Num(1), screen.width), y = AdaptPos(act.Num(2), screen.height);
      const double width = AdaptExtent(act.Num(3), screen.width),
                   height = AdaptExtent(act.Num(4), screen.height);
      auto text = XRichText::create();
      text->setAnchorPoint(0, 0);
      text->setContentSize({width, height});
      HtmlTextUtil::SetString(*text, act.Text(6));
      // The text has to be laid out before its real size is read, as the alignment below is
      // computed from that size.
      text->refreshView();
      const Size real = text->getInnerContainerSize();
      text->setPosition(GetAdjustAlignPos(x, y, width, height, real.width, real.height, act.Text(5)));
      stage_->AddAboveUi(text);
      EnterMadeNode(actor, text, false);
      if (actor.id) {
        // ActMove needs the box and the alignment again to place the text within the box at its
        // target; the node itself does not tell the alignment.
        ActorEntry& entry = actor_cache_list_[*actor.id];
        entry.width = width;
        entry.height = height;
        entry.align = act.Text(5);
      }
      return;
    }
    case ActorType::Effect: {
      const int effect_id = static_cast<int>(act.Num(3));
      if (effect_id == 0) return;
      NodePtr effect = MakeEffectAt(Cell(act.Num(1), act.Num(2)), effect_id, static_cast<int>(act.Num(4, 1)),
                                    act.Num(5, 0.1), act.Opt(6));
      if (effect) EnterMadeNode(actor, effect, false);
      return;
    }
    default:
      return;
  }
}

// Places a text of the real size within a box. For a box of 400 by 100 at (100, 50) and a text of
// 200 by 40, top is 80, and x is 100 for left, 200 for center and 300 for right. A different word
// gives the box's own position (100, 50), without centring in height.
Vec2 Story::GetAdjustAlignPos(double x, double y, double width, double height, double real_width,
                              double real_height, std::string_view align) {
  const double top = y + (height - real_height) / 2;
  if (align == "left") return {x, top};
  if (align == "center") return {x + (width - real_width) / 2, top};
  if (align == "right") return {x + width - real_width, top};
  return {x, y};
}

// Does nothing for a node that is not an AnimateSprite or for a resource id of 0. Direction 6 has
// no picture path of its own here: it takes the one of direction 2 and mirrors it.
void Story::SetMountAction(Node& sprite, int res_id, bool moving, int dir) {
  auto* animate = dynamic_cast<AnimateSprite*>(&sprite);
  if (animate == nullptr || res_id == 0) return;
  const bool mirrored = dir == MOUNT_DIR_LEFT;
  const ResPath::AnimPath anim = ResPath::GetMountAnimPath(
      res_id, moving ? SceneObjState::Move : SceneObjState::Stand, mirrored ? MOUNT_DIR_RIGHT : dir);
  animate->setAnimate(anim.path, anim.name, 0, MOUNT_FRAME_TIME, mirrored);
}

void Story::ActCloneMainRole(const StoryActor& actor) {
  const std::optional<int64_t> made = stage_->CloneMainRole(stage_->NewClientObjId());
  if (!made) return;
  stage_->StandObj(*made, std::nullopt);
  // Entered among the made objects also without an actor id, so that the story's end removes it.
  EnterMadeObj(actor, *made);
}

void Story::ActChangeAppearance(const StoryActor& actor, const StoryAct& act) {
  const ActorRef ref = Actor(actor.id);
  if (!ref.obj_id) return;
  // An absent parameter stays empty instead of turning into 0, so the stage can tell "not given"
  // from a given 0.
  const auto given = [&act](size_t n) -> std::optional<int> {
    if (const std::optional<double> value = act.Opt(n)) return static_cast<int>(*value);
    return std::nullopt;
  };
  stage_->ChangeAppearance(*ref.obj_id, given(1), given(2), given(3));
}

// Parameter 1 chooses the way: 1 switches visibility at once, 2 fades over the seconds in
// parameter 3 and may play the effect named in parameter 2, and other values do nothing.
void Story::ActAppear(const StoryActor& actor, const StoryAct& act, bool appear) {
  const ActorRef ref = Actor(actor.id);
  if (!ref) return;
  const int mode = static_cast<int>(act.Num(1));
  if (mode == 1) return SetActorVisible(ref, appear);
  if (mode != 2) return;
  const std::optional<double> time = act.Has(3) ? act.Opt(3) : std::optional<double>(DEFAULT_FADE_TIME);
  if (appear) {
    FadeIn(ref, time);
  } else {
    FadeOut(ref, time);
  }
  if (const int effect_id = static_cast<int>(act.Num(2)); effect_id != 0) {
    if (const std::optional<TilePoint> cell = GetActorLogicPos(ref)) {
      // Entered for removal only and not under the actor's id, since that would replace the
      // actor's own entry with the effect.
      if (NodePtr effect = MakeEffectAt(*cell, effect_id, 1, 0.1, std::nullopt))
        new_born_nodes_.push_back(effect);
    }
  }
}

// Opacity, visibility and fades.

int Story::GetActorOpacity(const ActorRef& ref) const {
  // The object id takes precedence over the node here and in the helpers below. An empty reference
  // reads as opacity 0, and setting something on it has no effect.
  if (ref.obj_id) return stage_->GetObjOpacity(*ref.obj_id);
  return ref.node != nullptr ? ref.node->getOpacity() : 0;
}

void Story::SetActorOpacity(const ActorRef& ref, int opacity) {
  if (ref.obj_id) {
    stage_->SetObjOpacity(*ref.obj_id, opacity);
  } else if (ref.node != nullptr) {
    ref.node->setOpacity(opacity);
  }
}

void Story::SetActorVisible(const ActorRef& ref, bool visible) {
  if (ref.obj_id) {
    stage_->SetObjVisible(*ref.obj_id, visible);
  } else if (ref.node != nullptr) {
    ref.node->setVisible(visible);
  }
}

std::optional<TilePoint> Story::GetActorLogicPos(const ActorRef& ref) const {
  if (ref.obj_id) return stage_->GetObjCell(*ref.obj_id);
  if (ref.node != nullptr) return stage_->WorldToCell(ref.node->getPosition());
  return std::nullopt;
}

// Keeps an actor in at most one fade. Without this, a fade in begun during a fade out would leave
// two entries writing different opacities to the same actor at each update.
void Story::RemoveFromFades(const ActorRef& ref) {
  const auto same = [&ref](const Fade& fade) {
    // Objects are matched by id and nodes by address. Fades of objects hold a null node, so the
    // test for a missing id keeps them from matching a reference whose node is null.
    return ref.obj_id ? fade.obj_id == ref.obj_id : (!fade.obj_id && fade.node.get() == ref.node);
  };
  std::erase_if(fadein_list_, same);
  std::erase_if(fadeout_list_, same);
}

namespace {

// Turns the raw pointer of a reference into a share in the node, so that a running fade keeps its
// node alive even if the cache entry is replaced. The node must already be owned by a shared
// pointer.
NodePtr Shared(Node* node) {
  return node != nullptr ? node->shared_from_this() : nullptr;
}

}  // namespace

void Story::FadeIn(const ActorRef& ref, std::optional<double> time) {
  if (!ref) return;
  double seconds = time.value_or(DEFAULT_FADE_TIME);
  // Keeps the division below positive and finite; a time of 0 or less becomes one second here,
  // unlike in FadeOut.
  if (seconds <= 0) seconds = 1;
  // The opacity goes to 0 before the actor is shown, so it does not appear at its former opacity
  // first.
  SetActorOpacity(ref, 0);
  SetActorVisible(ref, true);
  RemoveFromFades(ref);
  fadein_list_.push_back({.obj_id = ref.obj_id,
                          .node = Shared(ref.node),
                          .is_curtain = ref.is_curtain,
                          .speed = 255 / seconds,
                          .opacity = 0});
}

void Story::FadeOut(const ActorRef& ref, std::optional<double> time) {
  if (!ref) return;
  const double seconds = time.value_or(DEFAULT_FADE_TIME);
  // A fade out starts from full opacity whatever the present value is, so an actor that is half
  // faded in jumps to 255 first.
  SetActorOpacity(ref, 255);
  SetActorVisible(ref, true);
  RemoveFromFades(ref);
  // A fade of no time hides the object at the next update.
  fadeout_list_.push_back({.obj_id = ref.obj_id,
                           .node = Shared(ref.node),
                           .is_curtain = ref.is_curtain,
                           .speed = seconds > 0 ? 255 / seconds : 1e9,
                           .opacity = 255});
}

// Advances each fade by its speed times the elapsed seconds. A fade in of 0.5 seconds has speed
// 510: updates of 0.25 seconds bring it to 127.5 and 255, and the third passes 255 and ends it.
void Story::UpdateFadeInOut(double elapse_time) {
  // Runs from the back, so that erasing an entry does not shift those still to be visited.
  for (size_t i = fadein_list_.size(); i-- > 0;) {
    Fade& fade = fadein_list_[i];
    const ActorRef ref{.obj_id = fade.obj_id, .node = fade.node.get(), .is_curtain = fade.is_curtain};
    fade.opacity += fade.speed * elapse_time;
    const bool done = fade.opacity > 255;
    SetActorOpacity(ref, done ? 255 : static_cast<int>(fade.opacity));
    // The erase comes last because the fade and the node pointer taken from it are no longer valid
    // afterwards.
    if (done) fadein_list_.erase(fadein_list_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (size_t i = fadeout_list_.size(); i-- > 0;) {
    Fade& fade = fadeout_list_[i];
    const ActorRef ref{.obj_id = fade.obj_id, .node = fade.node.get(), .is_curtain = fade.is_curtain};
    fade.opacity -= fade.speed * elapse_time;
    if (fade.opacity < 0) {
      SetActorOpacity(ref, 0);
      // A finished fade out also hides the actor, which is why FadeIn has to make it visible
      // again.
      SetActorVisible(ref, false);
      fadeout_list_.erase(fadeout_list_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      SetActorOpacity(ref, static_cast<int>(fade.opacity));
    }
  }
}

// Takes down all that was entered while the story ran, objects through the stage and nodes by
// detaching them from their parents. The fades are dropped too, so that no later update writes to
// a removed actor.
void Story::RemoveAllActor() {
  for (const int64_t obj_id : new_born_objs_) stage_->DeleteObj(obj_id);
  for (const NodePtr& node : new_born_nodes_) node->removeFromParent();
  new_born_objs_.clear();
  new_born_nodes_.clear();
  fadein_list_.clear();
  fadeout_list_.clear();
}

}  // namespace ostrel
