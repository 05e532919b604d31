#pragma once

// The slots of an object's attribute record. The main role's record travels as one value per slot from 0 to
// MAX - 1, unnamed slots included, so the numbering is part of the protocol.
namespace ostrel::OBJ_ATTR {

enum Slot : int {
  ENTITY_ID = 0,  // The role id.
  ENTITY_X,       // In tiles.
  ENTITY_Y,
  ENTITY_MODEL_ID,
  ENTITY_AVATAR_ID,
  ENTITY_DIR,

  CREATURE_LEVEL,
  CREATURE_HP,
  CREATURE_MP,
  CREATURE_MOVE_SPEED,  // Milliseconds per tile.
  CREATURE_ATTACK_SPEED,

  // Gains in slots 11 to 22 are announced in the scene, with pictures named by slot number.
  CREATURE_MAX_HP = 11,
  CREATURE_MAX_MP,
  CREATURE_PHYSICAL_ATTACK_MIN,
  CREATURE_PHYSICAL_ATTACK_MAX,
  CREATURE_MAGIC_ATTACK_MIN,
  CREATURE_MAGIC_ATTACK_MAX,
  CREATURE_WIZARD_ATTACK_MIN,
  CREATURE_WIZARD_ATTACK_MAX,
  CREATURE_PHYSICAL_DEFENCE_MIN,
  CREATURE_PHYSICAL_DEFENCE_MAX,
  CREATURE_MAGIC_DEFENCE_MIN,
  CREATURE_MAGIC_DEFENCE_MAX,

  CREATURE_HIT_RATE,
  CREATURE_DOGE_RATE,
  CREATURE_LUCK,
  CREATURE_CURSE,
  CREATURE_STATE,  // One bit per entity state.
  CREATURE_COLOR,  // The model's tint.

  ACTOR_SEX,
  ACTOR_PROF,  // The base profession plus ten times its stage.

  // Growth.
  ACTOR_EXP_L,  // The low and high halves of 64-bit numbers.
  ACTOR_EXP_H,
  ACTOR_MAX_EXP_L,
  ACTOR_MAX_EXP_H,
  ACTOR_CIRCLE,  // Reincarnations.
  ACTOR_CIRCLE_SOUL,
  ACTOR_BATTLE_POWER,
  ACTOR_INNER_STRENGTH_LV,
  ACTOR_INNER_STRENGTH_EXP,
  ACTOR_INNER_VALUE,
  ACTOR_INNER,  // Inner power as another player sees it.
  ACTOR_SOUL1,  // The boss-soul level.
  ACTOR_ENERGY,
  PROP_ACTOR_GOD_SOUL,
  ACTOR_RAW_SOUL_LEVEL,
  ACTOR_APOTHEOSIZE_LEVEL,
  ACTOR_WING_LV,
  ACTOR_SWING_ID,
  ACTOR_SWING_EXP,
  ACTOR_MEDAL_LEVEL,  // The level in the upper 16 bits, the star in the lower.
  ACTOR_ACHIEVE_VALUE,
  ACTOR_ACTIVITY_EXP,

  // Fighting. Rates are in ten-thousandths.
  ACTOR_CRITRATE,
  ACTOR_RESISTANCECRITRATE,
  ACTOR_BOSSCRITRATE,
  ACTOR_CRIT_RATE_REDUC,
  ACTOR_RESISTANCECRIT,
  ACTOR_BATTACKBOSSCRITVALUE,
  ACTOR_PK_VALUE,
  ACTOR_PK_MODE,
  ACTOR_DIERRFRESHCD,  // The Unix time at which the revival cooldown ends.

  // Money and points.
  ACTOR_GOLD,  // Ingots.
  ACTOR_BIND_GOLD,
  ACTOR_COIN,
  ACTOR_BIND_COIN,
  ACTOR_GUILD_CON,
  ACTOR_HONER,
  ACTOR_AUTH_SCORE,  // Treasure-hunt points.
  ACTOR_RUNE_ESSENCE,
  ACTOR_CHING_DRAGON,
  ACTOR_WHITE_TIGER,
  ACTOR_RED_SPARROW,
  ACTOR_XUAN_WU,
  PROP_ACTOR_EXPLOIT_VALUE,
  PROP_ACTOR_EXPLOIT_LEVEL,  // The office rank.

  // VIP and month cards.
  ACTOR_VIP_GRADE,
  ACTOR_VIP_POINT,  // Ingots recharged in all.
  ACTOR_VIP_FLAG,
  ACTOR_VIP_EXPERIENCE_TIME,  // Above 0 during a VIP trial.
  ACTOR_VIP_EXPIRE_TIME,
  ACTOR_VIP_EXPIRETIME1_VALUE,
  ACTOR_VIP_EXPIRETIME2_VALUE,
  ACTOR_VIP_EXPIRETIME3_VALUE,

  // Society; an id of 0 is none.
  ACTOR_SOCIAL_MASK,  // One bit per SOCIAL_MASK_DEF position.
  ACTOR_GUILD_ID,
  ACTOR_TEAM_ID,
  ACTOR_CAMP,
  ACTOR_OFFICE,
  ACTOR_GM_LEVEL,

  // Appearance and titles.
  ACTOR_WEAPON_APPEARANCE,
  ACTOR_WING_APPEARANCE,
  ACTOR_FOOT_APPEARANCE,  // The hat is in the upper 16 bits.
  ACTOR_MOUNT_APPEARANCE,
  ACTOR_SOLDIERSOULAPPEARANCE,
  ACTOR_WEAPON_ID,
  ACTOR_MONSTER_MODELID,
  ACTOR_GOD_EQUIP_EFFECT_ID,
  ACTOR_CURNEWTITLE_VALUE,  // The worn title.
  ACTOR_HEAD_TITLE,
  ACTOR_CURRENT_HEAD_TITLE,

  // The mount.
  ACTOR_RIDE_LEVEL,
  ACTOR_RIDEONID,
  ACTOR_MOUNT_TYPE,
  ACTOR_MOUNT_EXP,
  ACTOR_RIDE_STATE,
  ACTOR_RIDE_BATTLE_VALUE,
  ACTOR_TAKEON_RIDEID,
  ACTOR_RIDE_EXPIRED_TIME,

  // Capacities, counters and flags.
  ACTOR_BAG_GRID_COUNT,
  ACTOR_STALL_GRID_COUNT,  // The opened storage cells are in the upper 16 bits.
  ACTOR_ACTOR_SIGNIN,
  ACTOR_CHECKINS_VALUE,
  ACTOR_CJG_BOX_OPEN_TICK,
  ACTOR_BOSSKILL_FLAG_L,
  ACTOR_BOSSKILL_FLAG_H,

  CREATURE_HP_RENEW = 134,  // The share of the hit points that comes back by itself: the one fraction.

  // Gains in these three are announced too.
  ACTOR_MAX_INNER = 135,
  ACTOR_CRIT_RATE = 140,
  ACTOR_CRIT_POWER = 141,

  MAX
};

// Lets a slot be logged as its number.
constexpr int format_as(Slot slot) {
  return slot;
}

}  // namespace ostrel::OBJ_ATTR
