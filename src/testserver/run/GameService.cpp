#include "testserver/run/GameService.h"

#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <utility>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "testserver/Files.h"
#include "testserver/game/GameControl.h"
#include "testserver/game/handlers/GmHandlers.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/VipHandlers.h"
#include "testserver/game/handlers/WelfareHandlers.h"
#include "testserver/game/handlers/WelfareRewardHandlers.h"

namespace ostrel::testserver {
namespace {

// How soon the thread notices what a control command did to the sockets, or that it is to stop.
constexpr int WAKE_INTERVAL_MS = 10;
// How long what a client is told of others (their steps, blows, deaths) may wait to go out with what comes
// after it, at most: a client's answers go out at the end of the turn that served its request, but in a
// crowd every turn tells every client something, and a write to each client each turn would cost more than
// the turn's work. About a frame of the client's at 60 frames a second.
constexpr int64_t HOLD_MS = 16;
constexpr int64_t SENT_LOG_INTERVAL_MS = 1000;
// How long a turn serves before it commits and answers; a crowd's requests that came at once take several.
constexpr int TURN_MS = 2;
// How often the game's rules look at the time (timers, monsters, the panels of those who stand somewhere):
// at most once this often, however many turns a crowd's traffic makes. The rules read the clock, not the
// number of ticks, so a quiet server's pace (a tick each wake) and a busy one's are alike.
constexpr int64_t TICK_INTERVAL_MS = 5;

}  // namespace

GameService::GameService(ServerContext& context) : context_(context), epoll_(epoll_create1(EPOLL_CLOEXEC)) {
  game_.settings = context.settings;
  // Before the features are made, so that their caches join the comparison.
  if (context.options.check_memory) {
    game_.world.CheckMemory();
    memory_watch_.emplace();
    context.control.Add("game/memory_check", [this](const Json&) { return memory_watch_->ToJson(); });
  }
  std::shared_ptr<SceneRules> scene_rules = AddHandlers(game_, context.control);
  AddVipHandlers(game_, context.control, context.http);
  AddWelfareHandlers(game_);
  AddWelfareRewardHandlers(game_);
  // The game masters are the operator's setting.
  const std::optional<Json> operator_config = ReadJsonFile(context.options.operator_file);
  AddGmHandlers(game_, operator_config ? (*operator_config)["gm_accounts"] : Json::Object(),
                std::move(scene_rules));
  if (context.options.test_control) AddGameControl(game_, context.control);

  context.control.Add("game/listen", [this](const Json& args) {
    if (!SetListening(args["enabled"].AsBool(true))) throw ControlError("the game port is lost");
    return Json::Object();
  });
  if (context.options.test_control) {
    context.control.Add("game/stats", [this](const Json&) {
      return game_.stats.ToJson().Set("writes_refused",
                                      static_cast<double>(game_.world.Store().WritesRefused()));
    });
    context.control.Add("game/store/refuse", [this](const Json& args) {
      Database& store = game_.world.Store();
      store.RefuseAtRandom(args["one_in"].AsInt(), static_cast<uint32_t>(args["seed"].AsInt64(1)));
      return Json::Object({{"refused", static_cast<double>(store.WritesRefused())}});
    });
  }
  context.control.Add("game/refuse", [this](const Json& args) {
    refusals_left_ = args["times"].AsInt(1);
    return Json::Object();
  });
}

GameService::~GameService() {
  thread_ = {};
  game_.is_stopping = true;
  for (Session& session : game_.sessions) {
    game_.Leave(session);
    session.LogSent();
  }
}

bool GameService::Start() {
  if (!game_.world.Load(context_.options.world_file) || !game_.world.Open(context_.options.db_file))
    return false;
  // The server's own tables are read before the first client comes, not while it waits for an answer.
  game_.world.LoadTables("server");
  if (context_.options.refuse_writes > 0)
    game_.world.Store().RefuseAtRandom(context_.options.refuse_writes, context_.options.refuse_seed);
  if (!Bind(context_.options.game_port) || !SetListening(true)) {
    Log("cannot listen on game port", context_.options.game_port);
    return false;
  }
  thread_ = std::jthread([this](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      const std::vector<int> ready = WaitForTraffic();
      const auto woken = std::chrono::steady_clock::now();
      {
        const std::lock_guard lock(context_.mutex);
        const LogBatch lines;
        const size_t known = game_.sessions.size();
        Accept();
        // First what each client sent, so that nothing the turns say is written before it is kept.
        Pump(ready, known);
      }
      while (!stop.stop_requested() && Turn(woken)) {
      }
    }
  });
  return true;
}

bool GameService::Bind(int port) {
  listener_ = Descriptor(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  ++listener_generation_;
  const int enabled = 1;
  setsockopt(listener_.Get(), SOL_SOCKET, SO_REUSEADDR, &enabled, sizeof enabled);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  auto* raw_address = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;
  if (bind(listener_.Get(), raw_address, size) != 0) return false;
  if (getsockname(listener_.Get(), raw_address, &size) != 0) return false;
  context_.game_port = ntohs(address.sin_port);
  return true;
}

bool GameService::SetListening(bool enabled) {
  if (enabled == is_listening_) return true;
  is_listening_ = enabled;
  if (enabled) return listen(listener_.Get(), SOMAXCONN) == 0;
  // A socket that is bound but does not listen refuses clients and keeps the port from other programs.
  shutdown(listener_.Get(), SHUT_RDWR);
  return Bind(context_.game_port);
}

std::vector<int> GameService::WaitForTraffic() {
  int64_t timeout_ms = WAKE_INTERVAL_MS;
  int listener_fd = -1;  // Read under the lock: a control command may bind the listener anew meanwhile.
  {
    const std::lock_guard lock(context_.mutex);
    ++watch_stamp_;
    if (is_listening_) {
      listener_fd = listener_.Get();
      Watch(listener_fd, -listener_generation_, EPOLLIN);
    }
    const int64_t now_ms = SteadyMs();
    for (const Session& session : game_.sessions) {
      const MessageSocket& socket = session.socket;
      if (!socket.IsOpen()) continue;
      if (socket.HasOutput()) timeout_ms = std::clamp<int64_t>(next_held_write_ms_ - now_ms, 0, timeout_ms);
      Watch(socket.Fd(), session.id, session.is_output_blocked ? EPOLLIN | EPOLLOUT : EPOLLIN);
    }
    // What is no longer watched is a closed socket, which the kernel has already forgotten, or the listener
    // that stopped listening.
    std::erase_if(watched_, [this](const auto& entry) {
      if (entry.second.stamp == watch_stamp_) return false;
      epoll_ctl(epoll_.Get(), EPOLL_CTL_DEL, entry.first, nullptr);
      return true;
    });
  }
  std::vector<epoll_event> events(watched_.size() + 1);
  const int count =
      epoll_wait(epoll_.Get(), events.data(), static_cast<int>(events.size()), static_cast<int>(timeout_ms));
  std::vector<int> ready;
  for (int k = 0; k < count; ++k) {
    const int fd = events[static_cast<size_t>(k)].data.fd;
    if (fd != listener_fd) ready.push_back(fd);
  }
  std::ranges::sort(ready);
  return ready;
}

void GameService::Watch(int fd, int64_t owner, uint32_t events) {
  epoll_event event{.events = events, .data = {.fd = fd}};
  const auto [entry, added] = watched_.try_emplace(fd, Watched{.owner = owner, .events = events});
  Watched& watched = entry->second;
  watched.stamp = watch_stamp_;
  if (!added && watched.owner == owner) {
    if (watched.events == events) return;
    watched.events = events;
    epoll_ctl(epoll_.Get(), EPOLL_CTL_MOD, fd, &event);
    return;
  }
  // A new descriptor, or a number that a closed one left to a new socket, which the kernel does not watch yet.
  watched.owner = owner;
  watched.events = events;
  if (epoll_ctl(epoll_.Get(), EPOLL_CTL_ADD, fd, &event) != 0 && errno == EEXIST)
    epoll_ctl(epoll_.Get(), EPOLL_CTL_MOD, fd, &event);
}

void GameService::Pump(const std::vector<int>& ready, size_t accepted_from) {
  size_t position = 0;
  for (Session& session : game_.sessions) {
    if (position++ < accepted_from && !std::ranges::binary_search(ready, session.socket.Fd())) continue;
    session.socket.Pump();
    session.is_output_blocked = session.socket.HasOutput();
  }
}

void GameService::Accept() {
  while (Descriptor client{accept4(listener_.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)}) {
    if (refusals_left_ > 0) {
      --refusals_left_;
      Log("game", "connection refused");
      continue;
    }
    game_.sessions.push_back({++last_session_id_, MessageSocket(std::move(client))});
    game_.sessions.back().holds_output = true;
    if (context_.options.test_control) game_.sessions.back().stats = &game_.stats;
    Log("game", last_session_id_, "connected");
  }
}

bool GameService::Turn(std::chrono::steady_clock::time_point woken) {
  const std::lock_guard lock(context_.mutex);
  LogBatch lines;  // Written in one go, before the answers.
  for (Session& session : game_.sessions) session.told_in_turn = false;
  // The turn's changes go to the store in one commit, before any of its answers goes out.
  Database& store = game_.world.Store();
  store.BeginBatch();
  bool is_all_served = false;
  const std::map<Session*, int> answered =
      Serve(std::chrono::steady_clock::now() + std::chrono::milliseconds(TURN_MS), is_all_served);
  TickIfDue();
  if (!store.EndBatch()) DropTurn();
  if (memory_watch_) memory_watch_->Check(game_.world);
  lines.Write();
  WriteAnswers(answered);
  CountAnswers(answered, woken);
  WriteHeld(
      SteadyMs());  // The pace of the writes is the socket's, not the game's clock, which a test may hold.
  return !is_all_served;
}

std::map<Session*, int> GameService::Serve(std::chrono::steady_clock::time_point until, bool& is_all_served) {
  // A request of each client in turn, so that a crowd that comes at once is served side by side.
  std::map<Session*, int> answered;
  std::vector<Session*> waiting;
  for (Session& session : game_.sessions) waiting.push_back(&session);
  for (size_t next = 0; !waiting.empty() && std::chrono::steady_clock::now() < until;) {
    next %= waiting.size();
    Session* session = waiting[next];
    const auto message = session->socket.Next();
    if (!message) {
      waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(next));
      continue;
    }
    game_.Dispatch(*session, message->msg_type, message->body);
    ++answered[session];
    ++next;
  }
  is_all_served = waiting.empty();
  // A connection that has closed goes once all it sent before is served, that is once it waits no more.
  for (auto session = game_.sessions.begin(); session != game_.sessions.end();) {
    if (session->socket.IsOpen() || std::ranges::find(waiting, &*session) != waiting.end()) {
      ++session;
      continue;
    }
    session->LogSent();
    Log("game", session->id, "disconnected");
    game_.Leave(*session);
    answered.erase(&*session);
    session = game_.EndSession(session);
  }
  return answered;
}

void GameService::TickIfDue() {
  // A clock that a test set or moved ticks at once, as a second of the world's clock does: what is due at the
  // new time (a period counted, a visit's minute kept) is done in the turn that served the change, before the
  // test can stop the server.
  const int64_t steady_ms = SteadyMs();
  const int64_t game_ms = game_.clock.NowMs();
  const int64_t world_now = game_.world.Now();
  const bool clock_moved =
      world_now != last_tick_.world_now || (game_.clock.IsHeld() && game_ms != last_tick_.game_ms);
  if (steady_ms - last_tick_.steady_ms < TICK_INTERVAL_MS && !clock_moved) return;
  last_tick_ = {.steady_ms = steady_ms, .game_ms = game_ms, .world_now = world_now};
  game_.ticked.Emit(game_ms);
}

void GameService::DropTurn() {
  // Its answers would tell of changes that the store has not kept; the clients come back to what it has.
  for (Session& session : game_.sessions) {
    if (!session.told_in_turn || !session.socket.HasOutput()) continue;
    ErrorLog("game", session.id, "is disconnected: the store lost the changes it was to be told of");
    session.socket.Drop();
  }
}

void GameService::CountAnswers(const std::map<Session*, int>& answered,
                               std::chrono::steady_clock::time_point woken) {
  // From the wake-up that brought the requests, through the lock, the turn and its commit, to the write of
  // their answers.
  const int64_t microseconds =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - woken).count();
  for (const auto& [session, requests] : answered) {
    if (session->stats == nullptr) continue;
    for (int i = 0; i < requests; ++i) session->stats->Answered(microseconds);
  }
}

void GameService::WriteAnswers(const std::map<Session*, int>& answered) {
  for (const auto& [session, requests] : answered) {
    session->socket.Flush();
    session->is_output_blocked = session->socket.HasOutput();
  }
}

void GameService::WriteHeld(int64_t now_ms) {
  if (now_ms >= next_held_write_ms_) {
    next_held_write_ms_ = now_ms + HOLD_MS;
    for (Session& session : game_.sessions) {
      if (!session.socket.HasOutput()) continue;
      session.socket.Flush();
      session.is_output_blocked = session.socket.HasOutput();
    }
  }
  if (now_ms - last_sent_log_ms_ < SENT_LOG_INTERVAL_MS) return;
  last_sent_log_ms_ = now_ms;
  for (Session& session : game_.sessions) session.LogSent();
}

}  // namespace ostrel::testserver
