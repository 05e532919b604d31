#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/gameui/AnyValue.h"
#include "client/gameui/widgets/UiDragMgr.h"
#include "engine/base/Lifetime.h"
#include "engine/widgets/Widget.h"

namespace ostrel {

// Makes a widget draggable, and a place that others can be dropped on. It carries a source, the record that
// the widget stands for, and the name of the area that it belongs to.
//
//   drag_.SetUi(icon, Data(), "select_skill");
//   drag_.BindOnHit([this](const UiDrag::Drop& drop) { Place(drop.source.As<SkillInfo>()); });
//
// Any callback may destroy either side of the drag.
class UiDrag {
 public:
  // How a drag ended, for the dragged side. The first three are empty when nothing was hit.
  struct Outcome {
    UiDrag* target = nullptr;
    AnyValue source = {};  // A copy of the target's.
    std::string area_name = {};
    bool is_weak = false;  // It ended close to where it began.
  };

  // What has been dropped, for the side that was hit.
  struct Drop {
    WidgetPtr ui;
    AnyValue source;  // A copy.
    std::string area_name;
    Vec2 point;  // In the coordinates of the target's parent.
  };

  UiDrag();
  UiDrag(const UiDrag&) = delete;
  UiDrag& operator=(const UiDrag&) = delete;
  ~UiDrag() { Release(); }

  // Copies the source. Without one the widget cannot be dragged, but still takes drops. `need_call_back`
  // false ends a drop on nothing at once, without flying back.
  template <class Record>
  void SetUi(WidgetPtr ui, const Record* source, std::string_view area_name,
             std::optional<bool> need_call_back = {}) {
    copy_source_ = [](const AnyValue& record) { return AnyValue(*record.As<Record>()); };
    Attach(std::move(ui), source != nullptr ? AnyValue(*source) : AnyValue(), area_name, need_call_back);
  }
  void SetUi(WidgetPtr ui, std::nullptr_t, std::string_view area_name,
             std::optional<bool> need_call_back = {}) {
    Attach(std::move(ui), {}, area_name, need_call_back);
  }

  const WidgetPtr& GetUi() const { return ui_; }
  const AnyValue& GetSource() const { return source_; }
  const std::string& GetAreaName() const { return area_name_; }
  // Where the widget stood in its parent when the running drag began.
  std::optional<Vec2> GetUiOrginPos() const { return ui_orgin_pos_; }

  // A locked widget can be neither dragged nor hit.
  void SetIsLock(bool is_lock);
  bool IsLock() const { return is_lock_; }
  void SetIsFlybackOnHitNothing(bool flies_back) { is_fly_back_on_hitnothing_ = flies_back; }

  // The callback may answer a proxy that floats in the widget's place.
  void BindTouchBegan(std::function<NodePtr()> callback) { callbacks_.began = std::move(callback); }
  void BindTouchMove(std::function<void()> callback) { callbacks_.move = std::move(callback); }
  void BindTouchEnd(std::function<void()> callback) { callbacks_.end = std::move(callback); }
  void BindTouchCancle(std::function<void()> callback) { callbacks_.cancle = std::move(callback); }
  void BindDragComplete(std::function<void(const Outcome&)> callback) {
    callbacks_.complete = std::move(callback);
  }
  void BindOnHit(std::function<void(const Drop&)> callback) { callbacks_.on_hit = std::move(callback); }

 private:
  friend class UiDragMgr;

  enum class State { IDLE, DRAGGING, FLYING_BACK };

  struct Callbacks {
    std::function<NodePtr()> began;
    std::function<void()> move;
    std::function<void()> end;
    std::function<void()> cancle;
    std::function<void(const Outcome&)> complete;
    std::function<void(const Drop&)> on_hit;
  };

  void Attach(WidgetPtr ui, AnyValue source, std::string_view area_name, std::optional<bool> need_call_back);
  void Release();
  void ListenIfDraggable();
  bool IsDraggable() const { return ui_ && source_ && !is_lock_; }
  AnyValue CopySource() const { return source_ ? copy_source_(source_) : AnyValue(); }

  void TouchHandler(XuiTouchEventType type, Vec2 point);
  void OnTouchBegan(Vec2 point);
  void OnTouchMove(Vec2 point);
  void OnTouchEnd(Vec2 point, std::function<void()> callback);
  void OnDragComplete(Vec2 point);
  void FlyBack();
  void FlyBackComplete(UiDragMgr::Hit hit);
  void OnHit(const Drop& drop) const;
  // Ends the drag without a word: the widget goes home, a proxy away.
  void Land();

  UiDragMgr* manager_ = nullptr;
  WidgetPtr ui_;
  AnyValue source_;
  AnyValue (*copy_source_)(const AnyValue&) = nullptr;
  std::string area_name_;
  double scale_ = 1;
  bool is_lock_ = false;
  bool is_fly_back_on_hitnothing_ = true;
  bool need_call_back_ = true;
  Callbacks callbacks_;

  State state_ = State::IDLE;
  NodePtr drag_proxy_ui_;  // What floats: the owner's proxy or the widget itself.
  ActionPtr fly_back_;
  std::optional<Vec2> ui_orgin_pos_;
  std::weak_ptr<Node> ui_orgin_parent_;
  Vec2 orgin_world_pos_;
  bool is_weak_drag_ = false;
  Lifetime lifetime_;
};

}  // namespace ostrel
