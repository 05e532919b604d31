// The soak: ostrel-server on free ports with a fresh store, and N headless players (ostrel-soak-player)
// arriving a tenth of a second apart, each with its own account and a new role, following the beginner quest
// line and then auto-battling in a field for M minutes at the real frame rate. The quests' fields get
// monsters enough for N roles, which come back after they die. Halfway the server is killed with SIGKILL
// and started again on the same store after five seconds; every player presses its disconnect dialog's
// button after a person's reaction time and must find its way back to the role the server had answered. At
// the end one table of figures and the budgets, passed or failed; the exit code is 0 only when all of them
// pass.
//
// With --refusals ONE_IN the store refuses one write in ONE_IN at random while the players play (from when all
// of them are in the world, and again once all are back after the kill), and the server runs in its check
// mode: after every turn what it holds is compared with a fresh read of its store. The run then also fails
// on any difference the check found, and when no write was refused.
//
//   ostrel-soak [--players N] [--minutes M] [--no-failure] [--refusals ONE_IN]

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "MemorySlope.h"
#include "SoakTools.h"
#include "engine/base/Files.h"
#include "support/ChildProcess.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace ostrel::soak {
namespace {

constexpr double SERVER_AWAY_SECONDS = 5;
constexpr double STATS_EVERY_SECONDS = 5;
constexpr int64_t MINUTE_US = 60'000'000;
// Every process's memory grows for its first minutes and then stays: its bounded records and caches fill,
// the players create their roles, play the beginner quest line and fill the store, or, after a restart, come
// back and load theirs. Each process is judged by the slope of a line fitted through its resident memory of
// every minute of its life from its tenth on (the killed server and the one started after it each from its
// own tenth minute; the players over the kill), over three minutes at least; a process that lived less is
// shown, not judged.
constexpr double MEMORY_WARM_UP_MINUTES = 10;
constexpr int MIN_MEMORY_SAMPLES = 3;
constexpr int64_t ENTRY_TIMEOUT_US = 300'000'000;
constexpr int64_t MAX_ANSWER_US = 1'000'000;

// The beginner line's monsters: a field of each for every two players, back two seconds after a death.
struct QuestField {
  int scene_id;
  int x;
  int y;
  int monster_id;
  const char* name;
  int hp;
  int attack;
  int at_least;
};
// The scarecrows' field lies south of the quest's point, so that none of it reaches into the village's safe
// area or the lane beyond it, where no role can strike them from the safe side.
constexpr QuestField QUEST_FIELDS[] = {{1, 59, 66, 101, "稻草人", 60, 0, 3},
                                       {2, 30, 40, 104, "山贼", 100, 10, 5}};
constexpr int QUEST_RESPAWN_MS = 2000;
// A field's monsters stand on every third tile each way, so that a role among them is within a tile of one or
// two at a time: on every other tile four bandits struck a player at once, and the first to come, with the
// field to itself, died over and over and missed the end of the line.
constexpr int QUEST_FIELD_SPACING = 3;
// Tiles from the field's middle, either way, that a field may take: a field of reach r holds about
// (2r/3 + 1)² monsters, less its blocked tiles, and it grows ring by ring until it holds them all.
constexpr int QUEST_FIELD_MAX_REACH = 24;

// Fifty people do not log in within one frame of each other either: the players start this far apart.
constexpr int ARRIVAL_EVERY_MS = 100;

// How long a person takes to press the disconnect dialog's button once the server is back: fifty players
// never press it within one frame of each other. Drawn for each player from one seed, so that runs compare.
constexpr int MIN_REACTION_MS = 300;
constexpr int MAX_REACTION_MS = 3000;
constexpr unsigned REACTION_SEED = 55;

// The budgets.
constexpr double ANSWER_P99_MS = 5;
constexpr double FRAME_P99_MS = 16;
constexpr double GROWTH_PERCENT_PER_MINUTE = 0.2;

// Under AddressSanitizer freed memory waits in its quarantine, so every process grows whatever it does: the
// growth is shown, not judged.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool IS_MEMORY_JUDGED = false;
#elif defined(__has_feature)
constexpr bool IS_MEMORY_JUDGED = !__has_feature(address_sanitizer);
#else
constexpr bool IS_MEMORY_JUDGED = true;
#endif
constexpr double RETURN_SECONDS = 10;
// The beginner quest line takes its players some two minutes. A shorter run (the short form of the refusals,
// which runs beside other tests) judges what the roles and the store hold; it shows how far the players came
// and how fast their frames were, and judges neither the line, nor the auto-battle that follows it, nor the
// frames.
constexpr double LINE_MINUTES = 5;

// The random refusals of the store's writes are drawn from this seed (the second server's from the next), so
// that a run that found a difference can be played again.
constexpr uint32_t REFUSAL_SEED = 123;
// How long the driver waits for every player to be back after the kill before the refusals start again.
constexpr int64_t ALL_BACK_TIMEOUT_US = 60'000'000;

struct Options {
  int players = 50;
  double minutes = 10;
  bool failure = true;
  int refusals = 0;  // One write in so many refused at random; 0 none.
};

std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--no-failure") {
      options.failure = false;
    } else if (arg == "--players" && i + 1 < argc) {
      options.players = std::atoi(argv[++i]);
    } else if (arg == "--minutes" && i + 1 < argc) {
      options.minutes = std::atof(argv[++i]);
    } else if (arg == "--refusals" && i + 1 < argc) {
      options.refusals = std::atoi(argv[++i]);
    } else {
      return std::nullopt;
    }
  }
  if (options.players < 1 || options.minutes <= 0 || options.refusals < 0) return std::nullopt;
  return options;
}

double Seconds(int64_t us) {
  return static_cast<double>(us) / 1e6;
}

// The fit of a process's memory after its warm-up, or nothing when it did not live long enough.
std::optional<MemorySlope> Fit(const MemoryTrace& trace) {
  return FitMemory(trace.Samples(), MEMORY_WARM_UP_MINUTES, MIN_MEMORY_SAMPLES);
}

std::string MemoryText(const MemoryTrace& trace) {
  const auto fit = Fit(trace);
  if (!fit) return fmt::format("n/a ({} looks)", trace.Samples().size());
  return fmt::format("{:.1f}→{:.1f} MiB {:+.3f}%/min", fit->first_mib, fit->last_mib, fit->percent_per_minute);
}

// Checks a process's memory against the budget: what broke it and by how much, else nothing.
std::optional<std::string> MemoryFailure(const std::string& process, const MemoryTrace& trace) {
  const auto fit = Fit(trace);
  if (!IS_MEMORY_JUDGED || !fit || fit->percent_per_minute < GROWTH_PERCENT_PER_MINUTE) return std::nullopt;
  return fmt::format(
      "{} memory grows {:.3f}%/min from minute {:.0f} to {:.0f} of its life ({:.1f}→{:.1f} MiB by the fit of "
      "{} looks), {:.3f} over the budget of {}%/min; by minute: {}",
      process, fit->percent_per_minute, fit->from_minute, fit->to_minute, fit->first_mib, fit->last_mib,
      fit->samples, fit->percent_per_minute - GROWTH_PERCENT_PER_MINUTE, GROWTH_PERCENT_PER_MINUTE,
      trace.Text());
}

int CountLines(const std::string& output, std::string_view text, std::string_view unless = {}) {
  int count = 0;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    const std::string_view line(output.data() + start, end - start);
    if (line.find(text) != std::string_view::npos &&
        (unless.empty() || line.find(unless) == std::string_view::npos))
      ++count;
    start = end + 1;
  }
  return count;
}

int SanitizerReports(const std::string& output) {
  return CountLines(output, "ERROR: AddressSanitizer") + CountLines(output, "ERROR: LeakSanitizer") +
         CountLines(output, "runtime error:");
}

struct PlayerRun {
  std::string role;
  std::unique_ptr<test::ChildProcess> process;
  bool entered = false;
  MemoryTrace memory{NowUs()};
  int exit_code = 0;
  Json summary;
};

// One run of the server: its counts are added to those of the runs before it.
struct ServerRun {
  std::unique_ptr<test::ServerProcess> process;
  MemoryTrace memory{NowUs()};  // Once a minute of its life.
  Json last_stats;
  Json memory_check;       // What its check mode found, at its last look.
  double cpu_seconds = 0;  // Its processor time, user and kernel, at the last look.
  int64_t ended_at = 0;    // Killed, or stopped at the end.
};

class Soak {
 public:
  explicit Soak(const Options& options) : options_(options) {}

  int Run() {
    servers_.push_back({std::make_unique<test::ServerProcess>(ServerArgs({"--db", db_file_}))});
    http_port_ = servers_.back().process->HttpPort();
    game_port_ = servers_.back().process->GamePort();
    PrepareWorld();
    StartPlayers();
    StartRefusals(REFUSAL_SEED);
    const int64_t started = NowUs();
    const int64_t end = started + static_cast<int64_t>(options_.minutes * 60e6);
    const int64_t minute_one = started + std::min<int64_t>(MINUTE_US, (end - started) / 4);
    const int64_t kill_at = started + (end - started) / 2;
    bool sampled_minute_one = false;
    bool killed = !options_.failure;
    int64_t last_stats = 0;
    while (NowUs() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const int64_t now = NowUs();
      if (!sampled_minute_one && now >= minute_one) {
        sampled_minute_one = true;
        TakeStats();
        entry_stats_ = servers_.back().last_stats;
      }
      TraceMemory(now);
      if (now - last_stats > STATS_EVERY_SECONDS * 1e6) {
        last_stats = now;
        TakeStats();
      }
      if (!killed && sampled_minute_one && now >= kill_at) {
        killed = true;
        KillAndRestart();
      }
    }
    TakeMemoryCheck();
    TakeStats();
    TraceMemory(NowUs());
    elapsed_ = NowUs() - started;
    StopAll();
    return Report();
  }

 private:
  std::string Url() const { return fmt::format("http://127.0.0.1:{}", http_port_); }

  bool IsRefusing() const { return options_.refusals > 0; }

  std::vector<std::string> ServerArgs(std::vector<std::string> args) const {
    if (IsRefusing()) args.emplace_back("--check-memory");
    return args;
  }

  void StartRefusals(uint32_t seed) {
    if (!IsRefusing()) return;
    if (!Control(Url(), "game/store/refuse", Json::Object({{"one_in", options_.refusals}, {"seed", seed}})))
      refusals_unset_ = true;
    fmt::print("ostrel-soak: the store refuses one write in {} at random from now on\n", options_.refusals);
    std::fflush(stdout);
  }

  // Before the kill, so that no player finds its way back refused: the return is judged by what it finds.
  void StopRefusals() {
    if (IsRefusing()) Control(Url(), "game/store/refuse", Json::Object({{"one_in", 0}}));
  }

  // What the running server's check mode has found so far.
  void TakeMemoryCheck() {
    if (!IsRefusing()) return;
    if (auto found = Control(Url(), "game/memory_check", Json::Object(), 30))
      servers_.back().memory_check = *found;
  }

  // Waits until every player that was in the world says it is back, or the time-out.
  void AwaitAllBack() {
    const int64_t deadline = NowUs() + ALL_BACK_TIMEOUT_US;
    while (NowUs() < deadline) {
      const bool all_back = std::ranges::all_of(players_, [](const PlayerRun& player) {
        return !player.entered || player.process->Output().find("is back in the world") != std::string::npos;
      });
      if (all_back) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  }

  // No wandering, and the quests' fields, which a server started anew has to be given again.
  void PrepareWorld() {
    Control(Url(), "game/scene/wander", Json::Object({{"enabled", false}}));
    // With a store that refuses writes, the run is of the players' roads: a bot's step whose place the store
    // refused walks on in memory a tile ahead of its kept place until its next step.
    if (IsRefusing()) {
      for (const Json& bot : Control(Url(), "game/bots/list").value_or(Json::Array()).Items())
        Control(Url(), "game/bots/online",
                Json::Object({{"name", bot["name"].AsString()}, {"online", false}}));
    }
    for (const QuestField& field : QUEST_FIELDS) {
      const int wanted = std::max(field.at_least, options_.players / 2);
      int placed = 0;
      for (int ring = 0; ring <= QUEST_FIELD_MAX_REACH && placed < wanted; ++ring) {
        for (int dx = -ring; dx <= ring && placed < wanted; ++dx) {
          for (int dy = -ring; dy <= ring && placed < wanted; ++dy) {
            if (std::max(std::abs(dx), std::abs(dy)) != ring || dx % QUEST_FIELD_SPACING != 0 ||
                dy % QUEST_FIELD_SPACING != 0)
              continue;
            placed += Control(Url(), "game/scene/spawn",
                              Json::Object({{"scene_id", field.scene_id},
                                            {"x", field.x + dx},
                                            {"y", field.y + dy},
                                            {"monster_id", field.monster_id},
                                            {"name", field.name},
                                            {"hp", field.hp},
                                            {"attack", field.attack},
                                            {"respawn_ms", QUEST_RESPAWN_MS}}))
                          .has_value();
          }
        }
      }
      fmt::print("ostrel-soak: {} of {} {} in scene {}\n", placed, wanted, field.name, field.scene_id);
      // A field short of its monsters crowds the players over too few kills: the run would not measure what
      // it says.
      if (placed < wanted)
        short_fields_.push_back(
            fmt::format("{} {} of {} in scene {}", field.name, placed, wanted, field.scene_id));
    }
    std::fflush(stdout);
  }

  void StartPlayers() {
    std::mt19937 people(REACTION_SEED);
    std::uniform_int_distribution<int> reaction_ms(MIN_REACTION_MS, MAX_REACTION_MS);
    for (int index = 1; index <= options_.players; ++index) {
      if (index > 1) std::this_thread::sleep_for(std::chrono::milliseconds(ARRIVAL_EVERY_MS));
      PlayerRun& player = players_.emplace_back();
      player.role = fmt::format("Soak{:02}", index);
      player.process = std::make_unique<test::ChildProcess>(
          "ostrel-soak-player",
          std::vector<std::string>{"--url", Url(), "--game-port", std::to_string(game_port_), "--account",
                                   fmt::format("soak{:02}", index), "--role", player.role, "--back-file",
                                   back_file_, "--reaction-ms", std::to_string(reaction_ms(people))});
    }
    const int64_t deadline = NowUs() + ENTRY_TIMEOUT_US;
    size_t entered = 0;
    while (entered < players_.size() && NowUs() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      entered = 0;
      for (PlayerRun& player : players_) {
        if (!player.entered)
          player.entered = player.process->Output().find("in the world") != std::string::npos;
        entered += player.entered;
      }
    }
    fmt::print("ostrel-soak: {} of {} players in the world\n", entered, players_.size());
    std::fflush(stdout);
  }

  // Samples the memory of the running server and of every player once a minute of its life.
  void TraceMemory(int64_t now) {
    const auto trace = [now](MemoryTrace& memory, int pid) {
      if (memory.IsDue(now)) memory.Add(now, ResidentKiB(pid));
    };
    trace(servers_.back().memory, servers_.back().process->Pid());
    for (PlayerRun& player : players_) trace(player.memory, player.process->Pid());
  }

  void TakeStats() {
    ServerRun& server = servers_.back();
    if (auto stats = Control(Url(), "game/stats", Json::Object(), 5)) server.last_stats = *stats;
    if (auto cpu = CpuSeconds(server.process->Pid())) server.cpu_seconds = *cpu;
  }

  void KillAndRestart() {
    StopRefusals();
    TakeMemoryCheck();
    TakeStats();
    fmt::print("ostrel-soak: killing the server\n");
    std::fflush(stdout);
    servers_.back().process->Kill();
    servers_.back().ended_at = NowUs();
    std::this_thread::sleep_for(std::chrono::duration<double>(SERVER_AWAY_SECONDS));
    servers_.push_back({std::make_unique<test::ServerProcess>(
        ServerArgs({"--db", db_file_, "--http-port", std::to_string(http_port_), "--game-port",
                    std::to_string(game_port_)}))});
    back_at_ = NowUs();
    PrepareWorld();
    WriteFileAtomic(back_file_, fmt::format("1 {}\n", back_at_));
    fmt::print("ostrel-soak: the server is back\n");
    std::fflush(stdout);
    if (IsRefusing()) {
      AwaitAllBack();
      StartRefusals(REFUSAL_SEED + 1);
    }
  }

  void StopAll() {
    for (PlayerRun& player : players_) kill(player.process->Pid(), SIGTERM);
    for (PlayerRun& player : players_) {
      player.exit_code = player.process->Stop();
      const std::string output = player.process->Output();
      const size_t at = output.rfind("soak-player summary ");
      if (at != std::string::npos) {
        const size_t from = at + std::string_view("soak-player summary ").size();
        player.summary = Json::Parse(output.substr(from, output.find('\n', from) - from)).value_or(Json());
      }
    }
    servers_.back().process->Stop();
    servers_.back().ended_at = NowUs();
  }

  int Report() {
    Durations answers(MAX_ANSWER_US);
    double messages = 0;
    int64_t kills = 0;
    int64_t quests = 0;
    double cpu_seconds = 0;
    int64_t server_lives_us = 0;
    for (const ServerRun& server : servers_) {
      cpu_seconds += server.cpu_seconds;
      server_lives_us += server.ended_at - server.memory.StartedAtUs();
      const Json& stats = server.last_stats;
      answers.AddBuckets(stats["answer_us"]);
      messages += stats["received"].AsDouble() + stats["sent"].AsDouble();
      kills += stats["monsters_killed"].AsInt64();
      quests += stats["quests_completed"].AsInt64();
    }
    // Without the answers of the first minute, when every player created its account and role.
    Durations steady = answers;
    steady.AddBuckets(entry_stats_["answer_us"], -1);
    int64_t answer_max = 0;
    for (const ServerRun& server : servers_)
      answer_max = std::max(answer_max, server.last_stats["answer_max_us"].AsInt64());
    // A bucket is named by its longest wait, which may be longer than the longest that came.
    const int64_t answer_p99 = std::min(answers.Quantile(0.99), answer_max);

    std::vector<std::string> failures;
    const auto check = [&](bool holds, const std::string& what) {
      if (!holds) failures.push_back(what);
    };

    fmt::print("\n=== soak: {} players, {:.1f} minutes, server killed halfway: {}{} ===\n", options_.players,
               Seconds(elapsed_) / 60, options_.failure ? "yes" : "no",
               IsRefusing()
                   ? fmt::format(", one write in {} refused, memory checked each turn", options_.refusals)
                   : "");
    // The server's processor time over its lives, from its start (the world's load included) to its end.
    fmt::print(
        "server: {:.0f} messages/s in and out ({} requests answered), answer median {:.3f} ms, p99 {:.3f} "
        "ms, "
        "max {:.3f} ms, CPU {:.1f} s ({:.1f}% of a core), {:.2f} µs a message\n",
        messages / Seconds(elapsed_), answers.Count(), answers.Quantile(0.5) / 1000.0, answer_p99 / 1000.0,
        answer_max / 1000.0, cpu_seconds, 100 * cpu_seconds / std::max(Seconds(server_lives_us), 1e-3),
        messages > 0 ? cpu_seconds * 1e6 / messages : 0.0);
    fmt::print("server after the first look: {} requests answered, answer median {:.3f} ms, p99 {:.3f} ms\n",
               steady.Count(), steady.Quantile(0.5) / 1000.0, steady.Quantile(0.99) / 1000.0);
    fmt::print("world: {} monsters killed, {} quests completed\n", kills, quests);
    int64_t player_quests = 0;
    for (const PlayerRun& player : players_) player_quests += player.summary["quests"].AsInt64();
    fmt::print("players: {} quests handed in by their own count\n", player_quests);
    // How long the quest line took, from the entry into the world: how close the slowest came to the end.
    std::vector<std::pair<double, std::string>> line_times;
    for (const PlayerRun& player : players_) {
      const double seconds = player.summary["line_seconds"].AsDouble(-1);
      if (seconds >= 0) line_times.emplace_back(seconds, player.role);
    }
    std::ranges::sort(line_times);
    if (!line_times.empty())
      fmt::print("players: the quest line done by {} in a median {:.0f} s, the slowest {} in {:.0f} s\n",
                 line_times.size(), line_times[line_times.size() / 2].first, line_times.back().second,
                 line_times.back().first);
    int windows_closed = 0;
    int quests_handed_back = 0;
    int quests_taken_up = 0;
    int dialogs_closed = 0;
    for (const PlayerRun& player : players_) {
      dialogs_closed += player.summary["dialogs_closed"].AsInt();
      windows_closed += player.summary["windows_closed"].AsInt();
      quests_handed_back += player.summary["quests_handed_back"].AsInt();
      quests_taken_up += player.summary["quests_taken_up"].AsInt();
    }
    fmt::print(
        "players: {} windows the tutorial left open closed, {} times the quests handed back to the loop, {} "
        "quests taken up again after a revive, {} NPC dialogs that went nowhere closed\n",
        windows_closed, quests_handed_back, quests_taken_up, dialogs_closed);
    fmt::print("{:<14} {:>9} {:>9} {:>34} {:>6} {:>6} {:>5} {:>10} {:>5} {:>6} {:>5}  {}\n", "process",
               "frame med", "frame p99", "memory from minute 10 (fit)", "errors", "fault", "asan",
               "back in", "exit", "quests", "kept", "quest line");
    for (size_t life = 0; life < servers_.size(); ++life) {
      const ServerRun& server = servers_[life];
      const std::string output = server.process->Output();
      const int errors = CountLines(output, "[Error]");
      const int reports = SanitizerReports(output);
      fmt::print("{:<14} {:>9} {:>9} {:>34} {:>6} {:>6} {:>5} {:>10} {:>5} {:>6} {:>5}  {}\n",
                 fmt::format("server#{}", life + 1), "-", "-", MemoryText(server.memory), errors, "-", reports,
                 "-", life + 1 == servers_.size() ? "ok" : "killed",
                 server.last_stats["quests_completed"].AsInt64(), "-", "-");
      // A refused write logs its refusal, the request it undid and what its handler says of it: with the
      // refusals the server's errors are shown, and what they did is judged by the check of its memory.
      check(errors == 0 || IsRefusing(), fmt::format("server#{} logged {} [Error] lines, the first: {}",
                                                     life + 1, errors, FirstError(output)));
      check(reports == 0, fmt::format("server#{} has {} sanitizer reports", life + 1, reports));
      if (auto broken = MemoryFailure(fmt::format("server#{}", life + 1), server.memory))
        failures.push_back(*broken);
    }
    for (size_t life = 0; life < servers_.size(); ++life) {
      const MemoryTrace& memory = servers_[life].memory;
      fmt::print("server#{} resident memory by minute of its life: {}\n", life + 1, memory.Text());
      if (!Fit(memory)) {
        fmt::print(
            "server#{}: its memory is not judged: it lived {:.1f} minutes, and the fit needs its minutes {:.0f} "
            "to {:.0f} at least\n",
            life + 1, Seconds(servers_[life].ended_at - memory.StartedAtUs()) / 60, MEMORY_WARM_UP_MINUTES,
            MEMORY_WARM_UP_MINUTES + MIN_MEMORY_SAMPLES - 1);
      }
    }
    const bool is_line_judged = options_.minutes >= LINE_MINUTES;
    Durations all_p99(1'000'000);
    for (const PlayerRun& player : players_) {
      const Json& summary = player.summary;
      const std::string output = player.process->Output();
      const int reports = SanitizerReports(output);
      const double p99_ms = summary["frame_p99_us"].AsDouble() / 1000.0;
      const double back_ms = summary["return_ms"].AsDouble(-1);
      all_p99.Add(summary["frame_p99_us"].AsInt64());
      const bool kept = summary["state_kept"].AsBool(true);
      std::string line = summary["line"].AsString("-");
      if (const double seconds = summary["line_seconds"].AsDouble(-1); seconds >= 0)
        line += fmt::format(" in {:.0f} s", seconds);
      if (const int deaths = summary["deaths"].AsInt(); deaths > 0)
        line += fmt::format(", {} deaths", deaths);
      fmt::print("{:<14} {:>9.2f} {:>9.2f} {:>34} {:>6} {:>6} {:>5} {:>10} {:>5} {:>6} {:>5}  {}\n",
                 player.role, summary["frame_median_us"].AsDouble() / 1000.0, p99_ms, MemoryText(player.memory),
                 summary["errors"].AsInt(), summary["fault_errors"].AsInt(), reports,
                 back_ms < 0 ? std::string("-") : fmt::format("{:.2f} s", back_ms / 1000.0), player.exit_code,
                 summary["quests"].AsInt(),
                 !options_.failure ? "-"
                 : kept            ? "yes"
                                   : "NO",
                 line);
      check(!is_line_judged || summary["line"].AsString() == "done",
            fmt::format("{} did not finish the beginner quest line ({}; {})", player.role, line,
                        summary["stands"].AsString("no summary")));
      check(player.entered, player.role + " never got into the world");
      check(player.exit_code == 0 && summary.IsObject(), player.role + " did not stop cleanly");
      check(summary["errors"].AsInt() == 0, fmt::format("{} logged [Error] lines, the first: {}", player.role,
                                                        FirstError(player.role, output)));
      check(reports == 0, player.role + " has sanitizer reports");
      check(!is_line_judged || p99_ms < FRAME_P99_MS,
            fmt::format("{} frame p99 {:.2f} ms", player.role, p99_ms));
      if (auto broken = MemoryFailure(player.role, player.memory)) failures.push_back(*broken);
      check(!is_line_judged || summary["auto_battle"].AsBool(),
            fmt::format("{} was not auto-battling at the end: {}", player.role,
                        summary["auto_battle_stop"].AsString("no reason given")));
      if (options_.failure) {
        check(summary["returns"].AsInt() == 1 && back_ms >= 0 && back_ms < RETURN_SECONDS * 1000,
              fmt::format("{} not back within {} s", player.role, RETURN_SECONDS));
        std::string lost;
        for (const Json& difference : summary["state_differences"].Items())
          lost += (lost.empty() ? "" : "; ") + difference.AsString();
        check(summary["state_kept"].AsBool(),
              fmt::format("{} came back to a role unlike the one the server had answered: {}", player.role,
                          lost.empty() ? "unknown" : lost));
      }
    }
    // In the check mode each turn reads the whole store again: its answers measure the check.
    if (!IsRefusing())
      check(answer_p99 < ANSWER_P99_MS * 1000,
            fmt::format("server answer p99 {:.3f} ms", answer_p99 / 1000.0));
    if (IsRefusing()) JudgeRefusals(check);
    check(answers.Count() > 0, "the server answered nothing");
    for (const std::string& field : short_fields_)
      failures.push_back("a quest field is short of monsters: " + field);
    check(quests > 0, "no quest was handed in");
    PrintTrails();

    fmt::print(
        "budgets: answer p99 < {} ms, frame p99 < {} ms, memory < {}%/min from minute {:.0f} of each "
        "process{}, back < {} s, no [Error] but the injected fault, no sanitizer report, no crash\n",
        ANSWER_P99_MS, FRAME_P99_MS, GROWTH_PERCENT_PER_MINUTE, MEMORY_WARM_UP_MINUTES,
        IS_MEMORY_JUDGED ? "" : " (not judged under AddressSanitizer)", RETURN_SECONDS);
    for (const std::string& failure : failures) fmt::print("FAIL: {}\n", failure);
    fmt::print("{}\n", failures.empty() ? "PASS" : fmt::format("FAIL ({} budgets broken)", failures.size()));
    return failures.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
  }

  // Every server's check found memory as its store keeps it, the store refused writes, and each request it
  // undid was told to try again.
  template <class Check>
  void JudgeRefusals(const Check& check) const {
    int64_t refused = 0;
    for (size_t life = 0; life < servers_.size(); ++life) {
      const ServerRun& server = servers_[life];
      const Json& stats = server.last_stats;
      const std::string name = fmt::format("server#{}", life + 1);
      refused += stats["writes_refused"].AsInt64();
      const int64_t checks = server.memory_check["checks"].AsInt64();
      const std::vector<Json> differences = server.memory_check["differences"].Items();
      fmt::print(
          "{}: {} writes refused, {} requests undone, {} told to try again, memory checked after {} turns, "
          "{} "
          "differences\n",
          name, stats["writes_refused"].AsInt64(), stats["requests_undone"].AsInt64(),
          stats["told_try_again"].AsInt64(), checks, differences.size());
      for (const Json& difference : differences) fmt::print("  {}\n", difference.AsString());
      check(checks > 0, name + " never checked its memory");
      check(differences.empty(), fmt::format("{}'s memory is not what its store keeps: {}", name,
                                             differences.empty() ? "" : differences.front().AsString()));
      check(stats["requests_undone"].AsInt64() == stats["told_try_again"].AsInt64(),
            fmt::format("{} undid {} requests but told {} to try again", name,
                        stats["requests_undone"].AsInt64(), stats["told_try_again"].AsInt64()));
    }
    check(!refusals_unset_, "the store's random refusals could not be set");
    check(refused > 0, "the store refused no write");
  }

  // The rest of each line of a player's output that starts with `prefix`, in order.
  static std::vector<std::string> LinesAfter(const std::string& output, const std::string& prefix) {
    std::vector<std::string> lines;
    for (size_t at = output.find(prefix); at != std::string::npos; at = output.find(prefix, at)) {
      at += prefix.size();
      lines.push_back(output.substr(at, output.find('\n', at) - at));
    }
    return lines;
  }

  // The first "[Error]" line of a server's output.
  static std::string FirstError(const std::string& output) {
    const std::vector<std::string> lines = LinesAfter(output, "[Error]");
    return lines.empty() ? "none" : lines.front();
  }

  // The first "[Error]" line a player printed of its own log.
  static std::string FirstError(const std::string& role, const std::string& output) {
    for (const std::string& line : LinesAfter(output, fmt::format("soak-player {}: ", role)))
      if (line.find("[Error]") != std::string::npos) return line;
    return "none printed";
  }

  // The last log lines of each player that missed the end of the quest line, as it printed them.
  void PrintTrails() const {
    for (const PlayerRun& player : players_) {
      const std::vector<std::string> trail =
          LinesAfter(player.process->Output(), fmt::format("soak-player {} trail: ", player.role));
      if (!trail.empty()) fmt::print("{}, its last log lines (seconds in the world):\n", player.role);
      for (const std::string& line : trail) fmt::print("  {}\n", line);
    }
  }

  Options options_;
  test::TempDir folder_;
  std::string db_file_ = folder_.path() + "world.db";
  std::string back_file_ = folder_.path() + "server-back";
  int http_port_ = 0;
  int game_port_ = 0;
  int64_t back_at_ = 0;
  bool refusals_unset_ = false;
  Json entry_stats_;  // The server's counts at minute 1.
  std::vector<std::string> short_fields_;
  int64_t elapsed_ = 0;
  std::vector<ServerRun> servers_;
  std::vector<PlayerRun> players_;
};

}  // namespace
}  // namespace ostrel::soak

int main(int argc, char** argv) {
  const auto options = ostrel::soak::Parse(argc, argv);
  if (!options) {
    fmt::print("usage: ostrel-soak [--players N] [--minutes M] [--no-failure] [--refusals ONE_IN]\n");
    return EXIT_FAILURE;
  }
  return ostrel::soak::Soak(*options).Run();
}
