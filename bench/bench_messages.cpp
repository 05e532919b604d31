#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "AllocationCount.h"
#include "client/game/common/BaseController.h"
#include "protocolcommon/MsgTypeTable.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SceneMoveMessages.h"
#include "engine/base/MsgHandler.h"
#include "native/net/GameNetManager.h"
#include "scene_messages.pb.h"
#include "support/FakeGameServer.h"
#include "support/Kernel.h"
#include "support/LogCapture.h"

namespace ostrel {
namespace {

constexpr int OBJECTS = 125;
constexpr int MOVES_PER_OBJECT = 5;
constexpr int MESSAGES = OBJECTS * (MOVES_PER_OBJECT + 3);
constexpr double MOST_RATIO_TO_PROTOBUF = 0.5;
constexpr int BURSTS = 3000;
constexpr char NAME[] = "沙城守卫的传送石碑";

// A crowded scene's traffic, framed alike on both sides, its bodies once in our codec and once as protobuf's:
// each object appears, walks, is hurt and leaves.
class Burst {
 public:
  Burst() {
    Handle<SCSpecialEntity>(enter_);
    Handle<SCObjMove>(move_);
    Handle<SCEntityAttrChange>(hurt_);
    Handle<SCVisibleObjLeave>(leave_);
    for (int i = 0; i < OBJECTS; ++i) AddObject((int64_t{3} << 32) + i);
    DecodeAndDispatch();
    ParseAndDispatchProtobuf();
  }

  // From the bytes of the stream to the handlers.
  void DecodeAndDispatch() {
    framing_.Feed(stream_);
    while (const auto frame = framing_.Next()) server_.PushBytes(frame->msg_type, frame->body);
  }

  // The same work as a client on protobuf does it: the same framing, each message handed on by the
  // connection's callback, the handler and its reused object found by the type, the body parsed into that
  // object and the handler called.
  void ParseAndDispatchProtobuf() {
    protobuf_framing_.Feed(protobuf_stream_);
    while (const auto frame = protobuf_framing_.Next()) protobuf_receive_(frame->msg_type, frame->body, 1);
  }

 private:
  struct ProtobufRoute {
    google::protobuf::MessageLite* message;
    std::function<void(const google::protobuf::MessageLite&)> handler;
  };

  void ReceiveProtobuf(uint16_t msg_type, std::string_view body) {
    const ProtobufRoute* route = protobuf_routes_.Get(msg_type);
    if (route == nullptr) return;
    if (!route->message->ParseFromArray(body.data(), static_cast<int>(body.size()))) return;
    route->handler(*route->message);
  }

  template <class M>
  void Handle(google::protobuf::MessageLite& twin) {
    ctrl_.RegisterProtocol<M>([](const M& message) { benchmark::DoNotOptimize(&message); });
    const ProtobufRoute& route = protobuf_route_list_.emplace_back(ProtobufRoute{
        &twin, [](const google::protobuf::MessageLite& message) { benchmark::DoNotOptimize(&message); }});
    protobuf_routes_.Set(M::MSG_TYPE, &route);
  }

  template <class M>
  void Add(const M& message, google::protobuf::MessageLite& twin) {
    std::string body;
    message.Encode(body);
    MsgHandler::WriteFrame(stream_, M::MSG_TYPE, body);
    MsgHandler::WriteFrame(protobuf_stream_, M::MSG_TYPE, twin.SerializeAsString());
  }

  void AddObject(int64_t obj_id) {
    const SCSpecialEntity enter{.obj_id = obj_id, .model_id = 310, .pos_x = 140, .pos_y = 60, .name = NAME};
    enter_.set_obj_id(obj_id);
    enter_.set_model_id(enter.model_id);
    enter_.set_pos_x(enter.pos_x);
    enter_.set_pos_y(enter.pos_y);
    enter_.set_name(enter.name);
    Add(enter, enter_);

    const SCObjMove move{{}, {.obj_id = obj_id, .pos_x = 141, .pos_y = 61, .move_speed = 400}};
    move_.set_obj_id(obj_id);
    move_.set_pos_x(move.pos_x);
    move_.set_pos_y(move.pos_y);
    move_.set_move_speed(move.move_speed);
    for (int i = 0; i < MOVES_PER_OBJECT; ++i) Add(move, move_);

    const SCEntityAttrChange hurt{{},
                                  {obj_id, {{OBJ_ATTR::CREATURE_HP, 48'000}, {OBJ_ATTR::CREATURE_STATE, 4}}}};
    hurt_.Clear();
    hurt_.set_obj_id(obj_id);
    for (const AttrChange& change : hurt.attr_list) {
      pb::EntityAttrChange::Change* twin = hurt_.add_attr_list();
      twin->set_index(change.index);
      twin->set_value(static_cast<uint32_t>(change.value));
    }
    Add(hurt, hurt_);

    leave_.set_obj_id(obj_id);
    Add(SCVisibleObjLeave{.obj_id = obj_id}, leave_);
  }

  test::LogCapture log_;
  test::Kernel kernel_;
  test::ConnectedGameServer server_;
  BaseController ctrl_;
  MsgHandler framing_;
  std::string stream_;

  pb::SpecialEntity enter_;
  pb::ObjMove move_;
  pb::EntityAttrChange hurt_;
  pb::VisibleObjLeave leave_;
  std::deque<ProtobufRoute> protobuf_route_list_;
  MsgTypeTable<const ProtobufRoute*> protobuf_routes_;
  MsgHandler protobuf_framing_;
  GameNetManager::RecvHandler protobuf_receive_ = [this](uint16_t msg_type, std::string_view body, NetId) {
    ReceiveProtobuf(msg_type, body);
  };
  std::string protobuf_stream_;
};

double Median(std::vector<double>& values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Budget: 2 µs per message, no allocation after warm-up (counted in release builds), and at most half the
// time of protobuf's parse and dispatch of the same messages in the same run: `ratio_to_protobuf` at most
// 0.5. The times are the medians of the bursts, which a burst that the machine's load interrupts does not
// move. The benchmark fails when one of them is broken.
void DecodeAndDispatch(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  using Nanoseconds = std::chrono::duration<double, std::nano>;
  Burst burst;
  std::vector<double> ours;
  std::vector<double> protobuf;
  ours.reserve(BURSTS);
  protobuf.reserve(BURSTS);
  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t allocations_before = allocation_count;
    const auto start = Clock::now();
    burst.DecodeAndDispatch();
    const auto middle = Clock::now();
    allocations += allocation_count - allocations_before;
    burst.ParseAndDispatchProtobuf();
    const auto end = Clock::now();
    ours.push_back(Nanoseconds(middle - start).count());
    protobuf.push_back(Nanoseconds(end - middle).count());
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
  }
  const double ours_per_message = Median(ours) / MESSAGES;
  const double protobuf_per_message = Median(protobuf) / MESSAGES;
  const double ratio = ours_per_message / protobuf_per_message;
  state.counters["ns_per_message"] = ours_per_message;
  state.counters["protobuf_ns_per_message"] = protobuf_per_message;
  state.counters["ratio_to_protobuf"] = ratio;
  state.counters["allocations"] = static_cast<double>(allocations);
  const std::string figures = fmt::format(" ({:.1f} ns a message, protobuf {:.1f} ns, ratio {:.3f})",
                                          ours_per_message, protobuf_per_message, ratio);
  if (allocations != 0) state.SkipWithError(("decoding allocated" + figures).c_str());
  if (ours_per_message > 2000) {
    state.SkipWithError(("a message took longer than its budget" + figures).c_str());
  }
  if (ratio > MOST_RATIO_TO_PROTOBUF) {
    state.SkipWithError(
        fmt::format("decoding took more than {} of protobuf's time{}", MOST_RATIO_TO_PROTOBUF, figures)
            .c_str());
  }
}
// A fixed number of bursts judged at once; else the library's first trial of one burst would be judged.
BENCHMARK(DecodeAndDispatch)->Iterations(BURSTS)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
