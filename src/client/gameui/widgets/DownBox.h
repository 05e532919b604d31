#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "client/gameui/widgets/ListView.h"

namespace ostrel {

struct DownBoxEntry {
  std::string name;  // What the entry reads.
  AnyValue record;   // What the caller gave.
};

// One entry of the open list; its layout has the text "txt_name".
class DownBoxItemRender : public RenderOf<DownBoxEntry> {
 public:
  // The caller's own record; null when it has another type.
  template <class T>
  const T* GetRecord() const {
    return Data() != nullptr ? Data()->record.As<T>() : nullptr;
  }

 protected:
  void OnFlush() override;
};

// A drop-down selector: a box that shows the chosen entry, and a button that opens the list of entries.
// Positions count from 1. Either callback may destroy the box.
class DownBox {
 public:
  // Builds the box, centred at the placeholder's place, from its children "img_item_bg", "img_list_bg",
  // "txt_select", "btn_down", "ph_list" (placed inside the list's background) and "ph_item". Each may be
  // missing.
  const std::shared_ptr<XLayout>& Create(const UiConfig& placeholder);
  const std::shared_ptr<XLayout>& GetView() const { return view_; }

  // Takes texts, numbers, or records with a `name`.
  template <class Records = std::vector<std::string>>
  void SetDataList(const Records& records) {
    std::vector<DownBoxEntry> entries;
    for (const auto& record : records) entries.push_back({NameOf(record), record});
    if (list_view_) list_view_->SetDataList(entries);
  }

  // Chooses an entry as a touch would. Does nothing for one that the list has not made yet.
  void SetListSelectItem(int index);
  int GetListSelectIndex() const;  // 0 without a choice.
  DownBoxItemRender* GetListSelectItem() const { return list_view_ ? list_view_->GetSelectItem() : nullptr; }
  void SetListPopState(bool is_open);

  void SetViewId(int view_id) { view_id_ = view_id; }  // The caller's number for the box.
  int GetViewId() const { return view_id_; }
  void SetClickBtnCallBack(std::function<void()> callback) { click_btn_callback_ = std::move(callback); }
  void SetSelectListCallBack(std::function<void()> callback) { select_list_callback_ = std::move(callback); }

 private:
  template <class Record>
  static std::string NameOf(const Record& record) {
    if constexpr (requires { record.name; }) {
      return std::string(record.name);
    } else if constexpr (std::is_arithmetic_v<Record>) {
      return NumberText(static_cast<double>(record));
    } else {
      return std::string(record);
    }
  }
  static std::string NumberText(double number);

  NodePtr AddBackground(const LayoutNode& config);
  void AddSelectText(const LayoutNode& config);
  void AddDownButton(const LayoutNode& config);
  void CreateListView(const UiConfig& list_config, const UiConfig& item_config);
  void OnClickDownBtn();
  void OnSelectItemHandler(const DownBoxItemRender* item);

  std::shared_ptr<XLayout> view_;
  std::shared_ptr<XText> select_txt_;
  NodePtr list_bg_;  // Holds the list, and shows while it is open.
  std::optional<ListOf<DownBoxItemRender>> list_view_;
  int view_id_ = 0;
  std::function<void()> click_btn_callback_;
  std::function<void()> select_list_callback_;
  Lifetime lifetime_;
};

}  // namespace ostrel
