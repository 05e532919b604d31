#include "testserver/store/Schema.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view MIGRATIONS[] = {
    // 1: accounts, roles as the role list shows them, and the main role's attribute record, whose slots
    // hold the tile it stands on (ENTITY_X, ENTITY_Y). Role ids go on from 1001 and are never used twice.
    R"sql(
      CREATE TABLE accounts (
        account_id INTEGER PRIMARY KEY AUTOINCREMENT,
        name TEXT NOT NULL UNIQUE
      );
      CREATE TABLE roles (
        role_id INTEGER PRIMARY KEY AUTOINCREMENT,
        account_id INTEGER NOT NULL REFERENCES accounts (account_id),
        name TEXT NOT NULL UNIQUE,
        avatar INTEGER NOT NULL DEFAULT 0,
        status INTEGER NOT NULL DEFAULT 0,
        scene_id INTEGER NOT NULL,
        created_at INTEGER NOT NULL,
        entered_at INTEGER NOT NULL DEFAULT 0,
        left_at INTEGER NOT NULL DEFAULT 0
      );
      CREATE INDEX roles_by_account ON roles (account_id);
      CREATE TABLE role_attrs (
        role_id INTEGER NOT NULL REFERENCES roles (role_id) ON DELETE CASCADE,
        slot INTEGER NOT NULL,
        value REAL NOT NULL,
        PRIMARY KEY (role_id, slot)
      ) WITHOUT ROWID;
      INSERT INTO sqlite_sequence (name, seq) VALUES ('roles', 1000);
    )sql",
    // 2: the items that roles carry, in the bag (page 0, cells from 0) or on a storage page (from 1, slots
    // from 1), each named by its series, which is never used twice; and each role's storage lock and money.
    // The lock's password is kept as a digest only.
    R"sql(
      CREATE TABLE role_items (
        series INTEGER PRIMARY KEY AUTOINCREMENT,
        role_id INTEGER NOT NULL REFERENCES roles (role_id) ON DELETE CASCADE,
        item_id INTEGER NOT NULL,
        num INTEGER NOT NULL,
        is_bind INTEGER NOT NULL DEFAULT 0,
        page INTEGER NOT NULL,
        cell INTEGER NOT NULL,
        UNIQUE (role_id, page, cell)
      );
      CREATE TABLE role_storage (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        lock_state INTEGER NOT NULL DEFAULT 0,
        password_digest TEXT NOT NULL DEFAULT '',
        coins INTEGER NOT NULL DEFAULT 0,
        ingots INTEGER NOT NULL DEFAULT 0
      ) WITHOUT ROWID;
    )sql",
    // 3: the strengthen level of each worn position of a role.
    R"sql(
      CREATE TABLE role_strengthen (
        role_id INTEGER NOT NULL REFERENCES roles (role_id) ON DELETE CASCADE,
        slot INTEGER NOT NULL,
        level INTEGER NOT NULL,
        PRIMARY KEY (role_id, slot)
      ) WITHOUT ROWID;
    )sql",
    // 4: the five packed wash lines of each item; none for the items that were there before.
    R"sql(
      ALTER TABLE role_items ADD COLUMN smith_1 INTEGER NOT NULL DEFAULT 0;
      ALTER TABLE role_items ADD COLUMN smith_2 INTEGER NOT NULL DEFAULT 0;
      ALTER TABLE role_items ADD COLUMN smith_3 INTEGER NOT NULL DEFAULT 0;
      ALTER TABLE role_items ADD COLUMN smith_4 INTEGER NOT NULL DEFAULT 0;
      ALTER TABLE role_items ADD COLUMN smith_5 INTEGER NOT NULL DEFAULT 0;
    )sql",
    // 5: each role's learned skills with their proficiency, and its game options by slot.
    R"sql(
      CREATE TABLE role_skills (
        role_id INTEGER NOT NULL REFERENCES roles (role_id) ON DELETE CASCADE,
        skill_id INTEGER NOT NULL,
        level INTEGER NOT NULL,
        exp INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY (role_id, skill_id)
      ) WITHOUT ROWID;
      CREATE TABLE role_options (
        role_id INTEGER NOT NULL REFERENCES roles (role_id) ON DELETE CASCADE,
        slot INTEGER NOT NULL,
        value INTEGER NOT NULL,
        PRIMARY KEY (role_id, slot)
      ) WITHOUT ROWID;
    )sql",
    // 6: the roles in each role's lists of friends, enemies and the blacklist, and the role's deaths.
    R"sql(
      CREATE TABLE role_relations (
        role_id INTEGER NOT NULL REFERENCES roles (role_id) ON DELETE CASCADE,
        other_id INTEGER NOT NULL REFERENCES roles (role_id) ON DELETE CASCADE,
        relation INTEGER NOT NULL,
        since INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY (role_id, other_id, relation)
      ) WITHOUT ROWID;
      CREATE TABLE role_deaths (
        series INTEGER PRIMARY KEY AUTOINCREMENT,
        role_id INTEGER NOT NULL REFERENCES roles (role_id) ON DELETE CASCADE,
        killer_id INTEGER NOT NULL,
        killer_name TEXT NOT NULL,
        scene_id INTEGER NOT NULL,
        dead_time INTEGER NOT NULL
      );
    )sql",
    // 7: the consignment market's listings; a listed item stays the seller's, on the market's page.
    R"sql(
      CREATE TABLE consign_listings (
        handle INTEGER PRIMARY KEY,
        role_id INTEGER NOT NULL REFERENCES roles (role_id) ON DELETE CASCADE,
        series INTEGER NOT NULL,
        price INTEGER NOT NULL,
        money_type INTEGER NOT NULL,
        end_time INTEGER NOT NULL
      );
    )sql",
    // 8: the quests of each role, by state (0 offered, 1 taken, 2 handed in), with the counters of a taken
    // one's targets in order, comma-separated; rows in the order the role got them.
    R"sql(
      CREATE TABLE role_quests (
        role_id INTEGER NOT NULL REFERENCES roles (role_id) ON DELETE CASCADE,
        task_id INTEGER NOT NULL,
        state INTEGER NOT NULL,
        progress TEXT NOT NULL DEFAULT '',
        PRIMARY KEY (role_id, task_id)
      );
    )sql",
    // 9: the flash-sale goods each role is offered, "index:count" per row in order, for the sale that began
    // at sale_start, with the next free refresh (both in seconds of the server's short time).
    R"sql(
      CREATE TABLE role_flash_sales (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        sale_start INTEGER NOT NULL,
        fresh_time INTEGER NOT NULL,
        goods TEXT NOT NULL
      );
    )sql",
    // 10: the treasure points of each role, which the treasure hunt credits and the score exchange spends.
    R"sql(
      CREATE TABLE role_treasure_points (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        points INTEGER NOT NULL
      );
    )sql",
    // 11: the guilds with their members, event logs and depots (the depot's items as the encoded list that
    // tells them), the castellan worship's ballots (each voter's star level and votes, and the totals), and
    // the castle war's last winners (as the encoded message that tells them) with the calendar's last war.
    R"sql(
      CREATE TABLE guilds (
        guild_id INTEGER PRIMARY KEY,
        name TEXT NOT NULL UNIQUE,
        founder_name TEXT NOT NULL,
        notice TEXT NOT NULL DEFAULT '',
        level INTEGER NOT NULL,
        funds INTEGER NOT NULL,
        exp INTEGER NOT NULL,
        recruit_result INTEGER NOT NULL,
        recruit_power INTEGER NOT NULL,
        relations TEXT NOT NULL DEFAULT '',
        envelope BLOB NOT NULL,
        grabbed TEXT NOT NULL DEFAULT '',
        red_log BLOB NOT NULL,
        depot BLOB NOT NULL
      );
      CREATE TABLE guild_members (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        guild_id INTEGER NOT NULL REFERENCES guilds (guild_id) ON DELETE CASCADE,
        place INTEGER NOT NULL,
        position INTEGER NOT NULL,
        contribution INTEGER NOT NULL,
        today_donated INTEGER NOT NULL
      );
      CREATE TABLE guild_join_requests (
        guild_id INTEGER NOT NULL REFERENCES guilds (guild_id) ON DELETE CASCADE,
        role_id INTEGER NOT NULL REFERENCES roles (role_id) ON DELETE CASCADE,
        place INTEGER NOT NULL,
        PRIMARY KEY (guild_id, role_id)
      ) WITHOUT ROWID;
      CREATE TABLE guild_events (
        guild_id INTEGER NOT NULL REFERENCES guilds (guild_id) ON DELETE CASCADE,
        place INTEGER NOT NULL,
        time INTEGER NOT NULL,
        content TEXT NOT NULL,
        PRIMARY KEY (guild_id, place)
      ) WITHOUT ROWID;
      CREATE TABLE worship_ballots (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        star_num INTEGER NOT NULL,
        vote_count INTEGER NOT NULL
      );
      CREATE TABLE worship_totals (
        id INTEGER PRIMARY KEY CHECK (id = 1),
        support INTEGER NOT NULL,
        oppose INTEGER NOT NULL,
        drawn INTEGER NOT NULL
      );
      CREATE TABLE castle_war (
        id INTEGER PRIMARY KEY CHECK (id = 1),
        winners BLOB NOT NULL,
        last_slot INTEGER NOT NULL
      );
    )sql",
    // 12: how far each role has come in the brave checkpoint challenge: checkpoints cleared, the chests taken
    // as bits (chest i at bit i - 1) and the sweeps made since the last reset; and when each role's revive
    // ring is ready again, in unix seconds of the game's clock.
    R"sql(
      CREATE TABLE brave_progress (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        cleared INTEGER NOT NULL,
        chests_taken INTEGER NOT NULL,
        sweeps_made INTEGER NOT NULL
      );
      CREATE TABLE revive_ring_cooldowns (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        ready_at INTEGER NOT NULL
      );
    )sql",
    // 13: what the growth and social features keep of a role, each feature a table of one record a role, a
    // JSON
    // object of the feature's own shape (KeptRecords); the gems in the holes of each piece, by its series;
    // and
    // the world's calendar and counters by name.
    R"sql(
      CREATE TABLE role_logins (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_exp_jades (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_circle_exchanges (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_office_exchanges (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_shop (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_discount (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_refining (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_marriages (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_entrust (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_guide (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_mailboxes (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_titles (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_wardrobe (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_wings (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_runes (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_wraithstones (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE item_gems (
        series INTEGER PRIMARY KEY REFERENCES role_items (series) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_war_pets (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_minds (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_tower (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_revives (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE teams (
        team_id INTEGER PRIMARY KEY,
        record TEXT NOT NULL
      );
      CREATE TABLE world_values (
        name TEXT PRIMARY KEY,
        value INTEGER NOT NULL
      ) WITHOUT ROWID;
    )sql",
    // 14: the dungeon entries and the escorts each role has used on its last day of play, the time up to
    // which each role may not apply to a guild, the treasure hunt's recent draws of each role, and the
    // world's lists (the treasure hunt's recent draws, the score exchange's announcements) by number.
    R"sql(
      CREATE TABLE role_fuben_entries (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_escorts (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_guild_apply_cooldowns (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_explore_draws (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE world_lists (
        list_id INTEGER PRIMARY KEY,
        record TEXT NOT NULL
      );
    )sql",
    // 15: when each dead role revives by itself, the awards of the castle war and the world boss not yet in
    // their winners' bags, where each role inside the brave checkpoint entered from, the guilds that have
    // fought in the castle war under way, and each role's damage in the world boss's fight under way.
    R"sql(
      CREATE TABLE role_revive_timers (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_owed_awards (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_brave_ways_back (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE castle_war_guilds (
        guild_id INTEGER PRIMARY KEY
      );
      CREATE TABLE role_world_boss_hurts (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 16: the operating activity as the operator has set it (its end and open flags), and each role's
    // progress in it: recharge and claimed tiers, the goods on offer and bought, the online time and tiers.
    R"sql(
      CREATE TABLE operate_activity_events (
        event_id INTEGER PRIMARY KEY,
        record TEXT NOT NULL
      );
      CREATE TABLE role_operate_activity (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 17: the daily activity each role takes part in, and the roles that took the reward of the whole
    // resource pack.
    R"sql(
      CREATE TABLE role_activities (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_comp_pack_awards (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 18: each role's achievements (flags, event counts, medal) and its daily vitality.
    R"sql(
      CREATE TABLE role_achievements (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_vitality (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 19: each role's claimed VIP gifts and used first-recharge rebates, and every paid order that was
    // credited, so that no order is credited twice.
    R"sql(
      CREATE TABLE role_vip_states (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE vip_pay_orders (
        order_id TEXT PRIMARY KEY,
        role_id INTEGER NOT NULL,
        amount INTEGER NOT NULL
      );
    )sql",
    // 20: the wing stones injected into each role's older wings, and each role's hero companion's state.
    R"sql(
      CREATE TABLE role_wing_stones (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_hero_states (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 21: each role's part in the merged-server carnival (the day's login gift, recharge and reward, the
    // event's recharge total, the goods on offer and bought); the group buy as the operator set it with
    // everyone's purchases, and each role's group buys and spending in the race.
    R"sql(
      CREATE TABLE role_merge_server (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE happy_act_events (
        event_id INTEGER PRIMARY KEY,
        record TEXT NOT NULL
      );
      CREATE TABLE role_happy_act (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 22: each role's progress in the second operating activity: the login gift, today's recharge, the days
    // of each continuous grade, consumption, gift-pack levels and fashion goods bought.
    R"sql(
      CREATE TABLE role_operate_two (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 23: the open-server activities: the open types and the places taken of the competitions' grades, and
    // each role's gift-pack stages bought and grades claimed.
    R"sql(
      CREATE TABLE open_server_activity_world (
        world_id INTEGER PRIMARY KEY,
        record TEXT NOT NULL
      );
      CREATE TABLE role_open_server_activity (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 24: the dark hall entries of each role's day, and the timed system mails each role got.
    R"sql(
      CREATE TABLE role_dark_hall_entries (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_timed_mails (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 25: each role's welfare record: the month its sign-in marks belong to.
    R"sql(
      CREATE TABLE role_welfare_states (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 26: the celebration as the operator has set it (its end and open flags), and each role's spins of its
    // prize wheel, floor of its tower and draws so far.
    R"sql(
      CREATE TABLE celebrate_events (
        event_id INTEGER PRIMARY KEY,
        record TEXT NOT NULL
      );
      CREATE TABLE role_celebrate (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 27: each role's place in the recharge offers: the first-recharge flag.
    R"sql(
      CREATE TABLE role_recharge_offers (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 28: each role's hang-up (area, rewards gathered and waiting, boost buff), seven-day login reward (days
    // counted, days claimed) and prayers of the day.
    R"sql(
      CREATE TABLE role_hang_ups (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_login_rewards (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_prayers (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 29: the server revelry as the operator has set it (its state, end and discount day), and each role's
    // online time, recharges, claims and discount gift on offer.
    R"sql(
      CREATE TABLE server_revelry_events (
        event_id INTEGER PRIMARY KEY,
        record TEXT NOT NULL
      );
      CREATE TABLE role_server_revelry (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 30: each role's older star wing (its progress within the star) and hero companion (its levels and
    // activation).
    R"sql(
      CREATE TABLE role_star_wings (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_heroes (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 31: what each role really spent a day, of ingots (what 0) or of an item (its id), which the races sum;
    // and each role's New Year event: its egg smashes of the day and what it claimed.
    R"sql(
      CREATE TABLE role_spending (
        role_id INTEGER NOT NULL REFERENCES roles (role_id) ON DELETE CASCADE,
        day INTEGER NOT NULL,
        what INTEGER NOT NULL,
        amount INTEGER NOT NULL,
        PRIMARY KEY (role_id, day, what)
      );
      CREATE TABLE role_new_year (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 32: the avatar pictures that players uploaded, by the role and size that their file names give. The
    // role may live on another server of the same host, so it refers to no role of this store.
    R"sql(
      CREATE TABLE avatar_pictures (
        role_id INTEGER NOT NULL,
        size TEXT NOT NULL,
        picture BLOB NOT NULL,
        PRIMARY KEY (role_id, size)
      );
    )sql",
    // 33: each role's welfare rewards past the sign-in: the level rewards, online time and chests, the
    // funds and the gift codes it has used.
    R"sql(
      CREATE TABLE role_welfare_rewards (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 34: the gift packs each role has claimed.
    R"sql(
      CREATE TABLE role_god_packets (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 35: each role's boss-soul exchanges of its last day of play, the horns it has left and the lines of
    // the last wash it paid for and has not decided on yet.
    R"sql(
      CREATE TABLE role_soul_exchanges (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_horns (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_pending_washes (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 36: each role's day of quiz answers; each guild's stages of the day and the roles in them; when each
    // boss of the boss hall returns.
    R"sql(
      CREATE TABLE role_quiz_days (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE guild_stage_days (
        guild_id INTEGER PRIMARY KEY,
        record TEXT NOT NULL
      );
      CREATE TABLE role_guild_stages (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE boss_returns (
        boss_key INTEGER PRIMARY KEY,
        record TEXT NOT NULL
      );
    )sql",
    // 37: the keys of each role's uploaded head pictures, and each role's wing evolution.
    R"sql(
      CREATE TABLE role_avatar_keys (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_wing_evolutions (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 38: each role's entries of the day into the experience dungeon.
    R"sql(
      CREATE TABLE role_exp_fuben_days (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 39: each role's guild donations of the day, when it asked to join each guild it waits for, and each
    // guild's boss fights of the day.
    R"sql(
      CREATE TABLE role_guild_donations (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_guild_requests (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE guild_boss_days (
        guild_id INTEGER PRIMARY KEY,
        record TEXT NOT NULL
      );
    )sql",
    // 40: the server day of each voter's votes and of the castellan's draw, and each role's personal boss
    // challenges of the day.
    R"sql(
      ALTER TABLE worship_ballots ADD COLUMN day INTEGER NOT NULL DEFAULT 0;
      ALTER TABLE worship_totals ADD COLUMN drawn_day INTEGER NOT NULL DEFAULT 0;
      CREATE TABLE role_personal_bosses (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 41: each role's brave checkpoint sweeps of the day.
    R"sql(
      CREATE TABLE role_brave_sweeps (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 42: each guild's wars declared on the day, and the castellan the worship's totals are of (0 for totals
    // kept before, which stay with the castellan of their next reading).
    R"sql(
      CREATE TABLE guild_wars_declared (
        guild_id INTEGER PRIMARY KEY,
        record TEXT NOT NULL
      );
      ALTER TABLE worship_totals ADD COLUMN castellan INTEGER NOT NULL DEFAULT 0;
    )sql",
    // 43: the server day a quest was handed in on, so that a daily one is offered again on the next day;
    // 0 for a quest handed in before the day was kept.
    R"sql(
      ALTER TABLE role_quests ADD COLUMN day INTEGER NOT NULL DEFAULT 0;
    )sql",
    // 44: each role's day at the castellan's statue: the periods paid and the experience of its votes.
    R"sql(
      CREATE TABLE role_worship_gatherings (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 45: the buffs each role holds from the brave checkpoint's buff items, with the second each ends.
    R"sql(
      CREATE TABLE role_brave_buffs (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
    // 46: the floors of the guild's forbidden area each role has cleared on the day, each guild's demon of
    // the day, and each role's part in the day's camp battle.
    R"sql(
      CREATE TABLE camp_war_scores (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_guild_forbidden_floors (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE guild_demon_days (
        guild_id INTEGER PRIMARY KEY,
        record TEXT NOT NULL
      );
    )sql",
    // 47: the experience an experience jade holds.
    R"sql(
      ALTER TABLE role_items ADD COLUMN exp_jade INTEGER NOT NULL DEFAULT 0;
    )sql",
    // 48: the hero's pieces get a page of their own (-4), off the market's (-2), which held both: an item
    // there that no listing names is the hero's. A listing whose item no longer lies on its seller's market
    // page (a hero's change moved it) ends, and the item stays where its seller has it.
    R"sql(
      UPDATE role_items SET page = -4
        WHERE page = -2 AND NOT EXISTS (SELECT 1 FROM consign_listings AS listing
                                        WHERE listing.series = role_items.series
                                          AND listing.role_id = role_items.role_id);
      DELETE FROM consign_listings
        WHERE NOT EXISTS (SELECT 1 FROM role_items AS item
                          WHERE item.series = consign_listings.series
                            AND item.role_id = consign_listings.role_id AND item.page = -2);
    )sql",
    // 49: what a running escort and a visit of the experience dungeon have cost, until they end; one the
    // server lost (a restart) is paid back with what it had not given.
    R"sql(
      CREATE TABLE role_escort_runs (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
      CREATE TABLE role_exp_fuben_visits (
        role_id INTEGER PRIMARY KEY REFERENCES roles (role_id) ON DELETE CASCADE,
        record TEXT NOT NULL
      );
    )sql",
};

}  // namespace

std::span<const std::string_view> SchemaMigrations() {
  return MIGRATIONS;
}

}  // namespace ostrel::testserver
