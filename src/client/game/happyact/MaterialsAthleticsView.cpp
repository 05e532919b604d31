#include "client/game/happyact/MaterialsAthleticsView.h"

#include "client/config/Language.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/happyact/HappyActCtrl.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "client/utils/TimeUtil.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr std::string_view LAYOUT = "layout_materials_athletics";
constexpr double TIP_FONT = 18;
constexpr double TIME_FONT = 18;
constexpr int LIST_ZORDER = 10;

HappyActData* Data() {
  return HappyActData::Instance;
}

}  // namespace

void MaterialsAthleticsListRender::OnFlush() {
  const MaterialsSlot* slot = Data();
  if (slot == nullptr) return;
  static constexpr std::string_view MARKS[] = {"001", "002", "003"};
  const bool marked = slot->rank >= 1 && slot->rank <= 3;
  XImage& mark = ui.Image("img_materials_rank");
  mark.setVisible(marked);
  if (marked) mark.loadTexture(ResPath::GetHappyAct(std::string(MARKS[slot->rank - 1])));
  XText& rank = ui.Text("lab_materials_rank");
  rank.setVisible(!marked);
  if (!marked) rank.setString(Language::Format("OpenServiceAcitivity", "ConsumeRankName", slot->rank));
  ui.Text("lab_materials_name")
      .setString(slot->roleInfo ? slot->roleInfo->name
                                : Language::Text("OpenServiceAcitivity", "ConsumeRankUserName"));
  const int theme = ostrel::Data() != nullptr ? ostrel::Data()->GetCurActState() : 0;
  const std::string material = theme >= 1 && theme <= GroupBuyCompeteActCfg::MaxType
                                   ? Language::Text("HappyAct", "MaterialsType", theme)
                                   : std::string();
  RichTextUtil::ParseRichText(ui.Rich("rich_materials_tips"),
                              Language::Format("HappyAct", "ReChargeMaterials", slot->needConsume, material),
                              TIP_FONT);
  if (!awards_.IsMade()) awards_.Create(*GetView(), ui.Ph("ph_materials_list"), {.gap = 0});
  Json list = Json::Array();
  for (const Json& entry : slot->award) list.Push(entry);
  awards_.SetAwards(
      CommonFunc::ChangeDataListByParam(list, {.by_job = true, .by_sex = true, .as_money = true}));
}

MaterialsAthleticsView::MaterialsAthleticsView() : XuiBaseView(ViewName::MaterialsAthleticsView) {
  texture_path_list = {"res/xui/operate_two.png", "res/xui/happy_act.png"};
  config_tab = {{"common_new_ui_cfg", "layout_common_frame", {0}},
                {"materials_athletics_ui_cfg", "layout_materials_athletics", {0}}};
  is_any_click_close = true;
  titlePath = ResPath::GetHappyAct("006");
}

MaterialsAthleticsView::~MaterialsAthleticsView() = default;

void MaterialsAthleticsView::UpdateIcon(int theme) {
  const std::optional<HappyThemeLook> look = LookOfTheme(theme);
  if (!look || MainuiCtrl::Instance == nullptr) return;
  if (MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon(HappyActCtrl::RACE_ICON_RES))
    icon->SetIconPath(ResPath::GetMainui("icon_" + std::to_string(look->race_icon) + "_img"));
}

void MaterialsAthleticsView::LoadCallBack(int, int loaded_times) {
  if (!ui.Has(LAYOUT)) return;
  if (loaded_times <= 1) {
    RichTextUtil::ParseRichText(ui.Rich("rich_materials_athletics_time"), "", TIME_FONT);
    ui.Text("lab_materials_athletics_explain")
        .setString(Language::Text("HappyAct", "MaterialsAthleticsExplain"));
    UpdateMaterialsAthleticsList();
    PresentExpend();
    if (!countdown_.IsRunning() && Data() != nullptr)
      countdown_.Start(Data()->GetRemainTime(), [this](double left) { OnSecond(left); });
  }
  if (Data() == nullptr) return;
  if (const std::optional<HappyThemeLook> look = LookOfTheme(Data()->GetCurActState())) {
    titlePath = ResPath::GetHappyAct(look->race_title);
    ui.Image("img_back").loadTexture(ResPath::GetBigPainting(look->race_bg), false);
  }
}

void MaterialsAthleticsView::OpenCallBack() {
  HappyActCtrl::CSReqHappyActInfo(HappyActDataType::MaterialsAthleticsBuy);
}

void MaterialsAthleticsView::OnFlush(const FlushParams&, int) {
  UpdateMaterialsAthleticsList();
  PresentExpend();
}

void MaterialsAthleticsView::ReleaseCallBack() {
  list_.reset();
  countdown_.Stop();
}

void MaterialsAthleticsView::UpdateMaterialsAthleticsList() {
  if (!ui.Has(LAYOUT) || Data() == nullptr) return;
  if (!list_) {
    const UiConfig place = ui.Ph("ph_total_materials_list");
    if (!place) return;
    list_.emplace().Create(place->x + place->w / 2, place->y + place->h / 2, place->w, place->h,
                           {.bounce = true, .ui_config = ui.Ph("ph_materials_calone")});
    list_->SetItemsInterval(3);
    ui.Layout(LAYOUT).addChild(list_->GetView(), LIST_ZORDER);
  }
  list_->SetDataList(Data()->GetMaterialsAthleticsInfo());
}

void MaterialsAthleticsView::PresentExpend() {
  if (!ui.Has("lab_cur_consume") || Data() == nullptr) return;
  ui.Text("lab_cur_consume")
      .setString(Language::Format("HappyAct", "PresentExpend", Data()->getConsumeCount()));
}

void MaterialsAthleticsView::OnSecond(double seconds_left) {
  if (ui.Has("rich_materials_athletics_time")) {
    const TimeUtil::Duration left = TimeUtil::Format2TableDHMS(seconds_left);
    RichTextUtil::ParseRichText(
        ui.Rich("rich_materials_athletics_time"),
        Language::Format("HappyAct", "MaterialsCountDown", left.day, left.hour, left.min, left.s), TIME_FONT);
  }
  if (seconds_left > 0) return;
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
  Close();
}

}  // namespace ostrel
