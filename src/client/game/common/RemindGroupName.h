/*
 * Gives each reminder group a constant whose text is the same as its identifier, so code can name
 * a group without repeating a literal. The values are views of string literals, which live as long
 * as the program, so they can be kept and passed on without copying. Two views compare by content
 * and by case, so one changed letter makes a different group name. The constants stand in
 * alphabetical order.
 */
#pragma once

#include <string_view>

// The sets of reminders that one icon stands for. Their members are data: see RemindTables.h.
namespace ostrel::RemindGroupName {

inline constexpr std::string_view Achieve = "Achieve";
inline constexpr std::string_view ActiveDegreeView = "ActiveDegreeView";
inline constexpr std::string_view ActivityView = "ActivityView";
inline constexpr std::string_view AllEquipment = "AllEquipment";
inline constexpr std::string_view AllSetting = "AllSetting";
// Distinct from WelfareView: a comparison takes the whole text, so neither name matches the other.
inline constexpr std::string_view AllWelfare = "AllWelfare";
inline constexpr std::string_view BossView = "BossView";
inline constexpr std::string_view CelebrateView = "CelebrateView";
inline constexpr std::string_view ChargeEveryDayView = "ChargeEveryDayView";
// ChargeFirstLogin and ChargeFirstView are two groups with a common beginning, so a prefix is not
// enough to tell them apart.
inline constexpr std::string_view ChargeFirstLogin = "ChargeFirstLogin";
inline constexpr std::string_view ChargeFirstView = "ChargeFirstView";
inline constexpr std::string_view Compose = "Compose";
inline constexpr std::string_view ContinuRechargeView = "ContinuRechargeView";
inline constexpr std::string_view EquipmentComposeView = "EquipmentComposeView";
inline constexpr std::string_view EveryPrayView = "EveryPrayView";
inline constexpr std::string_view FuncControl = "FuncControl";
inline constexpr std::string_view GodEquip = "GodEquip";
inline constexpr std::string_view GuildView = "GuildView";
inline constexpr std::string_view Hallow = "Hallow";
inline constexpr std::string_view HappyGroupBuyLogin = "HappyGroupBuyLogin";
inline constexpr std::string_view LivenessView = "LivenessView";
inline constexpr std::string_view MailView = "MailView";
inline constexpr std::string_view MargeServerView = "MargeServerView";
inline constexpr std::string_view MarsView = "MarsView";
inline constexpr std::string_view MerryChristmasView = "MerryChristmasView";
// Spelled the same in identifier and text; a text compared with this constant needs exactly these
// letters.
inline constexpr std::string_view OpenServiceAcitivityView = "OpenServiceAcitivityView";
inline constexpr std::string_view OperateActivityView = "OperateActivityView";
inline constexpr std::string_view OperateTwoView = "OperateTwoView";
inline constexpr std::string_view RoleView = "RoleView";
inline constexpr std::string_view RuneView = "RuneView";
inline constexpr std::string_view ServerRevelryActView = "ServerRevelryActView";
inline constexpr std::string_view Shop = "Shop";
inline constexpr std::string_view SpecialRing = "SpecialRing";
inline constexpr std::string_view VipView = "VipView";
inline constexpr std::string_view WangChengZhengBa = "WangChengZhengBa";
inline constexpr std::string_view WelfareView = "WelfareView";
inline constexpr std::string_view WingView = "WingView";

}  // namespace ostrel::RemindGroupName
