#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "client/gameui/AnyValue.h"
#include "client/gameui/StepPool.h"
#include "client/gameui/UiNodes.h"

namespace ostrel {

enum class XuiListEventType;

// The base of every list row, grid cell and tab button: one root widget that shows one record. Its layout is
// built at the first refresh. Containers see the record as an AnyValue; an item class names its type through
// RenderOf, below.
//
// A render is owned by its container or window, and its view by the node tree it was added to.
class BaseRender : private Steppable {
 public:
  using ClickCallback = std::function<void(BaseRender& render)>;

  BaseRender();
  BaseRender(const BaseRender&) = delete;
  BaseRender& operator=(const BaseRender&) = delete;
  virtual ~BaseRender();

  const std::shared_ptr<XLayout>& GetView() const { return view_; }

  const AnyValue& GetData() const { return data_; }
  // Null without a record; also, after logging, for a record of another type.
  template <class Record>
  Record* GetData() const {
    Record* record = data_.As<Record>();
    if (record == nullptr && data_) LogWrongRecord();
    return record;
  }
  virtual void SetData(AnyValue data);
  virtual void ClearData() { SetData({}); }

  // The position and the name that the container gave it.
  int GetIndex() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  const std::string& GetName() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }

  // The children of the layout become the render's widgets, at once with `need_create`. The view takes the
  // layout's size.
  void SetUiConfig(UiConfig ui_config, bool need_create = false);
  const UiConfig& GetUiConfig() const { return ui_config_; }  // Null once built.
  bool IsUiCreated() const { return is_ui_created_; }

  void SetPosition(double x, double y);
  void SetContentSize(double width, double height);
  void SetAnchorPoint(double x, double y);
  void SetVisible(bool visible);
  void SetEventEnabled(bool enabled);

  // Makes a click on the view call OnClick, which calls `callback`.
  void AddClickEventListener(ClickCallback callback, bool is_click_scale = false);
  void SetClickCallBack(ClickCallback callback) { click_callback_ = std::move(callback); }

  // Refreshes now or, with step calculation, once when its turn in the StepPool comes.
  virtual void Flush();
  void SetIsUseStepCalc(bool is_use_step_calc) { is_use_step_calc_ = is_use_step_calc; }

  // Neither selecting nor deselecting has an effect while CanSelect is false.
  virtual void SetSelect(bool is_select);
  bool IsSelect() const { return is_select_; }
  virtual bool CanSelect() const { return ignore_data_to_select_ || static_cast<bool>(data_); }
  void SetIgnoreDataToSelect(bool ignore);
  // Sets whether a selection shows the frame, from the next change on.
  void IsShowSelectEffect(bool is_show) { is_show_select_effect_ = is_show; }

  virtual void OnClick();
  virtual void OnListEvent(XuiListEventType) {}
  // A topmost widget of the layout, for the tutorial; null when there is none of that name.
  virtual Node* OnGetUiNode(std::string_view node_name);

  UiNodes ui;  // Filled by CreateChild.

 protected:
  // An override calls this first; without that it runs again before every refresh.
  virtual void CreateChild();
  virtual void OnFlush() {}
  // Adds the select frame to the view and keeps it in `select_effect_`. An empty override gives no frame.
  virtual void CreateSelectEffect();
  virtual void OnSelectChange(bool /*is_select*/) {}

  NodePtr select_effect_;
  AnyValue data_;
  bool is_select_ = false;

 private:
  void Step() override;
  void Refresh();
  void LogWrongRecord() const;

  std::shared_ptr<XLayout> view_;
  int index_ = 0;
  std::string name_;
  UiConfig ui_config_;
  ClickCallback click_callback_;
  bool is_ui_created_ = false;
  bool is_use_step_calc_ = false;
  bool is_add_step_ = false;  // Waiting in the step pool.
  bool ignore_data_to_select_ = false;
  bool is_show_select_effect_ = true;
};

// A render of one kind of record:
//
//   class MailRender : public RenderOf<MailInfo> {
//     void OnFlush() override {
//       const MailInfo* mail = Data();
//       ui.Text("lbl_title").setString(mail ? mail->title : "");
//     }
//   };
template <class RecordType, class Base = BaseRender>
class RenderOf : public Base {
 public:
  using Record = RecordType;  // Lets a container accept only the right records.
  using Base::Base;

  // Null for an empty row.
  const Record* Data() const { return this->template GetData<Record>(); }
};

}  // namespace ostrel
