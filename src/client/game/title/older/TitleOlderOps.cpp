/*
 * Handles titles packed as bits and bytes in role attributes. A change of the owned-title
 * attribute is unpacked by TitleFlags and compared with the previous flags in OnHeadTitleChange,
 * and a window opens for each title gained. Enter works out the two worn slots and sends them to
 * the server. OnRecvMainRoleInfo has to come first, as it starts the quiet period before which no
 * gains are reported.
 */
#include "client/game/title/older/TitleOlderOps.h"

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/title/TitleCtrl.h"
#include "client/game/title/older/TitlePopups.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/FrameClock.h"

namespace ostrel {
namespace {

constexpr std::string_view PLACEHOLDER = "$value$";
constexpr uint32_t SLOT_MASK = 0xFF;
constexpr int SLOT_BITS = 8;

uint8_t Byte(int value) {
  // Keeps the low 8 bits, so titles sent to the server must fit in 0 to 255.
  return static_cast<uint8_t>(value);
}

void FlushTitlePages() {
  if (ViewManager::Instance == nullptr) return;
  ViewManager::Instance->FlushView(ViewName::Role, TabIndex::role_ls_title);
  ViewManager::Instance->FlushView(ViewName::Role, TabIndex::role_yj_title);
}

}  // namespace

TitleOlderOps::TitleOlderOps(TitleCtrl& live, std::function<bool(int)> has_look)
    : live_(live), has_look_(std::move(has_look)), title_tips_(NewView<TitleTipsView>()) {
  RegisterProtocol<SCTitle>(&TitleOlderOps::OnTitle);
  if (RoleData::Instance != nullptr)
    observing_ = RoleData::Instance->NotifyAttrChange(
        [this](const RoleAttrChange& change) { RoleDataChangeCallback(change); });
}

TitleOlderOps::~TitleOlderOps() = default;

void TitleOlderOps::SendTitleReq(TITLE_REQ kind, int title1, int title2) {
  CSTitleReq{.information_id = kind, .title1 = Byte(title1), .title2 = Byte(title2)}.EncodeAndSend();
}

std::vector<int> TitleOlderOps::TitleFlags(uint32_t value) {
  std::vector<int> flags;
  // The highest bit comes first: element 0 holds bit FLAG_COUNT - 1 and the last element holds bit
  // 0. The shift binds tighter than the mask.
  for (int k = 1; k <= FLAG_COUNT; ++k) flags.push_back(static_cast<int>(value >> (FLAG_COUNT - k) & 1U));
  return flags;
}

// The low byte is slot 1 and the next byte slot 2. The title goes into slot 1 if that is empty,
// otherwise it replaces slot 2: with 0x0503 worn, title 7 gives {3, 7}; with 0x0500 it gives {7,
// 5}.
std::pair<int, int> TitleOlderOps::WearSlots(uint32_t worn_value, int title) {
  const int slot1 = static_cast<int>(worn_value & SLOT_MASK);
  const int slot2 = static_cast<int>(worn_value >> SLOT_BITS & SLOT_MASK);
  return slot1 == 0 ? std::pair{title, slot2} : std::pair{slot1, title};
}

std::string TitleOlderOps::ConditionText(std::string_view desc, const std::vector<double>& params) {
  std::string text;
  size_t piece = 0;
  for (size_t start = 0;; ++piece) {
    const size_t end = desc.find(PLACEHOLDER, start);
    text += desc.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // The nth parameter follows the nth piece of text, cut to a whole number: "Kill $value$ foes"
    // with 30.9 gives "Kill 30 foes". Zero, negative or missing parameters leave the gap empty.
    // The last piece takes a parameter too, so "Level " with 5 gives "Level 5".
    if (piece < params.size() && params[piece] > 0)
      text += std::to_string(static_cast<int64_t>(params[piece]));
    if (end == std::string_view::npos) break;
    start = end + PLACEHOLDER.size();
  }
  return text;
}

void TitleOlderOps::OnRecvMainRoleInfo(double now) {
  main_role_time_ = now;
  SendTitleInfoReq();
}

std::vector<int> TitleOlderOps::OnHeadTitleChange(uint32_t value, double now) {
  // The flags are stored before the quiet check, so titles reported during login become the
  // baseline and are not announced as new afterwards.
  const std::vector<int> before = std::exchange(act_list_, TitleFlags(value));
  if (!main_role_time_ || now < *main_role_time_ + LOGIN_QUIET) return {};
  std::vector<int> gained;
  for (int k = 1; k <= FLAG_COUNT; ++k) {
    const auto index = static_cast<size_t>(k - 1);
    // An element absent from the earlier list counts as not set, which covers the very first
    // change.
    const bool was_set = index < before.size() && before[index] != 0;
    // Undoes the reversed order of TitleFlags: the last element, k equal to FLAG_COUNT, is title
    // 1. Gains are therefore listed from the highest title down.
    const int title = FLAG_COUNT + 1 - k;
    // Without a has_look_ function no title is ever reported as gained.
    if (act_list_[index] == 1 && !was_set && has_look_ && has_look_(title)) gained.push_back(title);
  }
  return gained;
}

void TitleOlderOps::OnTitle(const SCTitle& protocol) {
  title_ = protocol;
  FlushTitlePages();
}

void TitleOlderOps::RoleDataChangeCallback(const RoleAttrChange& change) {
  if (change.slot == OBJ_ATTR::ACTOR_CURRENT_HEAD_TITLE) {
    FlushTitlePages();
    return;
  }
  if (change.slot != OBJ_ATTR::ACTOR_HEAD_TITLE) return;
  // Called before the pages are flushed, so act_list_ already holds the new flags when they
  // redraw.
  const std::vector<int> gained = OnHeadTitleChange(static_cast<uint32_t>(change.value), Status.NowTime);
  FlushTitlePages();
  for (const int title : gained) {
    // Several titles can arrive in one change, so each gets a window of its own.
    new_title_t_.push_back(NewView<TitleNewView>());
    new_title_t_.back()->SetDataOpen(title);
  }
}

void TitleOlderOps::OpenTitleTips(HeadTitleRow row) {
  title_tips_->SetDataOpen(std::move(row));
}

void TitleOlderOps::Enter(uint32_t worn_value, int title) {
  const auto [slot1, slot2] = WearSlots(worn_value, title);
  SendTitleSelectReq(slot1, slot2);
}

}  // namespace ostrel
