/*
 * Joins the game's notices to the widgets that show them. The static calls that show a text go
 * through Instance to its SystemHint and do nothing while there is no instance. Server notices
 * arrive as a number or a text: a number becomes an item event or a looked-up error text, and
 * texts go to ErrorRemind. A quick-time challenge opens the QteView, whose outcome comes back
 * through SendQTEReq and goes on to the server.
 */
#include "client/game/sysmsg/SysMsgCtrl.h"

#include "client/config/Language.h"
#include "client/config/TextTables.h"
#include "client/events/KnapsackEventType.h"
#include "client/events/LoginEventType.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/FixErrorCode.h"
#include "client/game/common/QteType.h"
#include "client/game/sysmsg/ActTimingNews.h"
#include "client/game/sysmsg/QteView.h"
#include "client/game/sysmsg/SystemHint.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "client/gameui/richtext/Links.h"
#include "protocolcommon/protocol/SysMsgMessages.h"

namespace ostrel {
namespace {

constexpr int QTE_SUCCESS = 1;
constexpr int QTE_SUCCESS_EFFECT = 3006;
constexpr double QTE_SUCCESS_SCALE = 1.5;

void ShowQteSuccess(const char* text_key) {
  if (UiInstanceMgr::Instance != nullptr)
    UiInstanceMgr::Instance->ShowEffectAnim(QTE_SUCCESS_EFFECT, QTE_SUCCESS_SCALE);
  SysMsgCtrl::ErrorRemind(Language::Text("Guild", text_key));
}

}  // namespace

SysMsgCtrl::SysMsgCtrl()
    : Singleton(this, "SysMsgCtrl", OnDuplicate::KEEP_FIRST, " Attempt to create singleton twice!") {
  // With KEEP_FIRST a second object does not become the instance; it stops here, before it would
  // create another set of widgets or register the handlers again.
  if (!IsInstance()) return;
  RichTextUtil::openViewType.reset();  // A restart begins without the last run's.
  system_hint_ = std::make_unique<SystemHint>();
  act_timing_news_ = std::make_unique<ActTimingNews>();
  qte_view_ = NewView<QteView>();
  RegisterProtocol<SCNoticeNumAck>([this](const SCNoticeNumAck& notice) { OnNoticeNumAck(notice.result); });
  RegisterProtocol<SCNoticeNumStr>(
      [this](const SCNoticeNumStr& notice) { OnNoticeNumStr(notice.notice_numstr); });
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { OnRecvMainRoleInfo(); });
  // Comes last so that calls through the port find the hints and the popup already built.
  notice_port_.emplace(*this);
}

// Defined here because destroying the owned objects needs their full types, which the includes
// above supply.
SysMsgCtrl::~SysMsgCtrl() = default;

void SysMsgCtrl::ErrorRemind(std::string_view text, bool force) {
  if (Instance == nullptr || text.empty()) return;
  // Until is_main_role_create_ is set, a text shows only with force; otherwise it is dropped, not
  // kept for later.
  if (force || Instance->is_main_role_create_) Instance->system_hint_->FloatingLayoutText(text);
}

void SysMsgCtrl::FloatingText(Node* parent, std::string text, double x, double y) {
  if (Instance != nullptr) Instance->system_hint_->FloatingText(parent, std::move(text), x, y);
}

void SysMsgCtrl::FloatingLabel(std::string_view text) {
  if (Instance != nullptr) Instance->system_hint_->FloatingLabel(text);
}

void SysMsgCtrl::FloatingTopRightText(std::string_view text) {
  if (Instance != nullptr) Instance->system_hint_->FloatingTopRightText(text);
}

void SysMsgCtrl::BroadCastTest(std::string_view text) {
  if (Instance != nullptr) Instance->system_hint_->BroadCastTest(text);
}

void SysMsgCtrl::RollingEffect(std::string text, int priority, int msg_type) {
  if (Instance != nullptr) Instance->system_hint_->RollingEffect(std::move(text), priority, msg_type);
}

void SysMsgCtrl::FloatingCoustom(int number, std::string_view icon_name, std::string_view number_folder,
                                 std::string_view icon_folder) {
  if (Instance != nullptr)
    Instance->system_hint_->FloatingRichText(number, icon_name, number_folder, icon_folder);
}

void SysMsgCtrl::SendGmCommand(const std::string& type, const std::string& command) {
  CSGMCommand{.type = type, .command = command}.EncodeAndSend();
  Log(fmt::format("type:{}  command:{}", type, command));
}

void SysMsgCtrl::SendQTEReq(int qte_type, int qte_result) {
  // The branches only choose what the player sees; the request below is sent for every outcome. A
  // success of a type not listed shows nothing.
  if (qte_result != QTE_SUCCESS) {
    ErrorRemind("Miss");
  } else if (qte_type == QteType::QTE_TYPE_JILIAN) {
    ShowQteSuccess("JiLianDoubleReward");
  } else if (qte_type == QteType::QTE_TYPE_GUILD_PARTY) {
    ShowQteSuccess("JiuHuiDoubleReward");
  }
  CSQTEReq{.qte_type = qte_type, .qte_result = qte_result}.EncodeAndSend();
}

// A return of 0 tells OnNoticeNumAck that the code has no item to point to.
int SysMsgCtrl::GetErrorTipItemId(int result) {
  switch (result) {
    case FIX_ERROR_CODE::EN_COIN_NOT_ENOUGH:
      return COMMON_CONSTS::VIRTUAL_ITEM_COIN;
    case FIX_ERROR_CODE::EN_ROLE_ZHENQI_NOT_ENOUGH:
      return COMMON_CONSTS::VIRTUAL_ITEM_XIANHUN;
    case FIX_ERROR_CODE::EN_BIND_GOLD_NOT_ENOUGH:
      return COMMON_CONSTS::VIRTUAL_ITEM_BINDGOL;
    case FIX_ERROR_CODE::EN_CONVERTSHOP_BATTLE_FIELD_HONOR_LESS:
      return COMMON_CONSTS::VIRTUAL_ITEM_HORNOR;
    case FIX_ERROR_CODE::EN_SHENGWANG_SHENGWANG_NOT_ENOUGH:
      return COMMON_CONSTS::VIRTUAL_ITEM_SHENGWANG;
    default:
      return 0;
  }
}

void SysMsgCtrl::OnNoticeNumAck(int result) {
  // EN_COIN_NOT_ENOUGH, for example, fires KNAPSACK_LECK_ITEM with VIRTUAL_ITEM_COIN and shows no
  // text here. EN_GOLD_NOT_ENOUGH fits neither branch, so it is passed over without even a log
  // line.
  if (const int item_id = GetErrorTipItemId(result); item_id != 0) {
    Fire(KnapsackEventType::KNAPSACK_LECK_ITEM, item_id);
  } else if (result != FIX_ERROR_CODE::EN_GOLD_NOT_ENOUGH) {
    const std::string text = ErrorInfo(result);
    Log(text, result);
    ErrorRemind(text);
  }
}

void SysMsgCtrl::OnNoticeNumStr(std::string_view notice_numstr) {
  Log(notice_numstr);
  // An empty text has been logged by now but is not shown, as ErrorRemind returns on it.
  ErrorRemind(notice_numstr);
}

void SysMsgCtrl::OnQTEInfo(const QteData& challenge) {
  // Open must come first: SetQteData closes the popup when the challenge is already over, and an
  // Open after that would leave it standing with no timer.
  qte_view_->Open();
  qte_view_->SetQteData(challenge);
}

void SysMsgCtrl::OnGMCommand(std::string_view type, std::string_view result) {
  Log(fmt::format("OnGMCommand type:{}  result:{}", type, result));
}

}  // namespace ostrel
