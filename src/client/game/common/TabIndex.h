/*
 * Holds the page names and numbers in one macro list that takes another macro, X, and applies it
 * to each pair. Here the list becomes integer constants; TabIndex.cpp expands it again into the
 * text table that Find searches, so a page added to the list reaches both. The names share one
 * namespace and must differ across windows, while numbers repeat freely: achieve_achievement and
 * rune_wear are both 1, so a number means a page only together with its window. On a two-level
 * strip, division by 10 gives the group: role_ls_title, 61, gives 6, the group of role_title, 60.
 */
#pragma once

#include <optional>
#include <string_view>

// The pages of the tabbed windows. A page's number is its position on the window's tab strip, counted from 1;
// on a two-level strip it is group * 10 + the position in the group. Pages without a tab come after the
// others. 0 stands for every tab and -1 for none, so no page has them.
namespace ostrel::TabIndex {

// One entry per window.
// clang-format off
#define OSTREL_TAB_INDEXES(X) \
  X(achieve_achievement, 1) X(achieve_medal, 2) X(achieve_office, 3) \
  X(boss_can_kill, 10) X(boss_wild, 20) X(boss_personal, 50) X(boss_keji, 60) X(boss_elite, 70) \
    X(boss_shouhun, 80) \
  X(celebrate_recharge_prize_wheel, 1) X(celebrate_recharge_pagoda, 2) \
    X(celebrate_recharge_consume_rank, 3) X(celebrate_recharge_Mystery, 4) \
    X(celebrate_recharge_online_polite, 5) X(celebrate_recharge_mystical_grou, 6) \
  X(compose_lingyu, 10) X(compose_lingdun, 20) X(compose_lingzhu, 30) X(compose_lingfu, 40) \
    X(compose_office, 50) X(compose_ring, 60) \
  X(compose_view_equip, 1) X(compose_view_Upgrade, 2) X(compose_view_Upgrade2, 3) \
    X(compose_view_god_equip, 4) X(compose_view_wraithstone, 5) X(compose_view_reincarnation, 6) \
    X(compose_view_materialy, 7) \
  X(consign_buy_item, 1) X(consign_my_item, 2) \
  X(eqcompose_cl, 1) X(eqcompose_sz, 3) X(eqcompose_zz, 4) \
  X(equipment_qianghua, 10) X(equipment_compose, 20) X(equipment_wraithstone, 30) \
    X(equipment_washstone, 40) X(equipment_wash_change, 50) X(equipment_appraisal, 60) \
    X(equipment_stone, 70) X(equipment_strength, 80) \
  X(explore_main, 1) X(explore_store, 2) X(Explore_shop1, 3) X(Explore_shop2, 4) X(Explore_shop3, 5) \
  X(guild_join_list, 1) X(guild_create, 2) X(guild_info, 3) X(guild_member, 4) X(guild_build, 5) \
    X(guild_list, 6) X(guild_storage, 7) X(guild_activity, 8) X(guild_events, 9) \
    X(guild_rob_red_envelope, 10) X(guild_join_req_list, 11) X(guild_add_member, 12) \
  X(hallow_god_epuip, 1) X(hallow_god_armer, 2) X(hallow_accessory, 3) X(hallow_bamboo_hat, 4) \
  X(merge_server_login, 1) X(merge_server_daily_charge, 2) X(merge_server_hegemony, 3) \
    X(merge_server_find_Box, 4) X(merge_server_quick_buy, 5) X(merge_server_charge_rank, 6) \
    X(merge_server_king_god, 7) \
  X(merry_christmas_login_gift, 1) X(merry_christmas_recharge_gift, 2) \
    X(merry_christmas_consume_gift, 3) X(merry_christmas_consume_rank, 4) \
    X(merry_christmas_happy_smashed_egg, 5) X(merry_christmas_mystical_group, 6) \
  X(openserviceacitivity_gift, 1) X(openserviceacitivity_charge, 2) \
  X(operate_activity_all_recharge, 1) X(operate_activity_limitshop, 2) \
    X(operate_activity_online_reward, 3) X(operate_activity_monster_fight, 4) \
  X(operate_two_login, 1) X(operate_two_every_charge, 2) X(operate_two_continue_charge, 3) \
    X(operate_two_consume_rank, 4) X(operate_two_fashion_mall, 5) X(operate_two_best_gift, 6) \
    X(operate_two_collect_boss, 7) X(operate_two_treasure, 8) X(operate_two_monster, 9) \
  X(role_intro, 10) X(role_inner, 20) X(role_skill, 30) X(role_zhuansheng, 40) X(role_wordrobe, 50) \
    X(role_title, 60) X(role_mind, 70) X(role_skill_select, 31) X(role_ls_title, 61) \
    X(role_yj_title, 62) X(role_wj, 81) X(role_wh, 82) X(role_wf, 83) \
  X(rune_wear, 1) X(rune_bag, 2) \
  X(server_revelry_collect_boss, 1) X(server_revelry_online_polite, 2) X(server_revelry_alone_charge, 3) \
    X(server_revelry_total_charge, 4) X(server_revelry_monster, 5) \
  X(setting_base, 10) X(setting_assist, 20) X(setting_protect, 30) X(setting_fighting, 40) \
  X(shop_normal_equip, 1) X(shop_be_stronger, 2) X(shop_bind_yuan, 3) \
  X(society_friend, 1) X(society_enemy, 2) X(society_blacklist, 3) X(society_apply_list, 4) \
    X(society_search_add, 5) \
  X(special_ring_fuhuo, 10) X(special_ring_mabi, 20) X(special_ring_huti, 30) \
  X(team_info, 1) X(team_near_t, 2) X(team_near_r, 3) X(team_friend, 4) X(team_guild, 5) \
    X(team_apply, 6) \
  X(vip_welfare, 10) X(vip_Charge, 20) \
  X(wangchengzhengba_gcz, 1) X(wangchengzhengba_rewards, 2) X(wangchengzhengba_apply, 3) \
    X(wangchengzhengba_rule, 4) \
  X(washstone_body, 1) X(washstone_bag, 2) \
  X(welfare_daily_sign_in, 1) X(welfare_get_level_reward, 2) X(welfare_online_reward, 3) \
    X(welfare_gift, 4) X(welfare_Jijin, 5) X(welfare_Jijin2, 6) X(welfare_seven_gift, 7) \
    X(welfare_hangup, 8) X(welfare_offline_exp, 9) X(welfare_update_affiche, 10) \
    X(welfare_wechat_attention, 11) X(welfare_financing, 12) \
  X(card_yewai, 1) X(mount_huanhua, 1) X(upgrade_jinjie, 1)
// clang-format on

#define OSTREL_DECLARE_TAB_INDEX(name, value) inline constexpr int name = value;
// Each pair becomes one constant, with the semicolon supplied by the macro. The list is a single
// logical line joined by backslashes: a row that lacks its backslash ends the macro early, and a
// // comment inside would swallow the rows after it. Renaming an entry also changes the text that
// Find accepts, since the name is stringized there with its exact case, as in vip_Charge or
// Explore_shop1. Renumbering reaches arithmetic elsewhere: ComposeData divides the four slot
// pages, 10 to 40, by 10 to get table positions. OSTREL_TAB_INDEXES itself stays defined because
// TabIndex.cpp needs it.
OSTREL_TAB_INDEXES(OSTREL_DECLARE_TAB_INDEX)
#undef OSTREL_DECLARE_TAB_INDEX

// The page that a table or a link names, or nothing.
std::optional<int> Find(std::string_view name);

}  // namespace ostrel::TabIndex
