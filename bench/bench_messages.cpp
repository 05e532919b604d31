#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "AllocationCount.h"
#include "client/game/common/BaseController.h"
#include "client/protocolcommon/protocol/SceneEntityMessages.h"
#include "client/protocolcommon/protocol/SceneMoveMessages.h"
#include "engine/base/MsgHandler.h"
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
constexpr char NAME[] = "沙城守卫的传送石碑";

// A crowded scene's traffic, once in our framing and once as protobuf bodies: each object appears, walks, is
// hurt and leaves.
class Burst {
 public:
  Burst() {
    Handle<SCSpecialEntity>();
    Handle<SCObjMove>();
    Handle<SCEntityAttrChange>();
    Handle<SCVisibleObjLeave>();
    for (int i = 0; i < OBJECTS; ++i) AddObject((int64_t{3} << 32) + i);
    DecodeAndDispatch();
    ParseProtobuf();
  }

  // From the bytes of the stream to the handlers.
  void DecodeAndDispatch() {
    framing_.Feed(stream_);
    while (const auto frame = framing_.Next()) server_.PushBytes(frame->msg_type, frame->body);
  }

  // Into reused objects, and with no framing, look-up or handler.
  void ParseProtobuf() {
    for (const auto& [message, body] : protobuf_bodies_)
      benchmark::DoNotOptimize(message->ParseFromString(body));
  }

 private:
  template <class M>
  void Handle() {
    ctrl_.RegisterProtocol<M>([](const M& message) { benchmark::DoNotOptimize(&message); });
  }

  template <class M>
  void Add(const M& message, google::protobuf::MessageLite& twin) {
    std::string body;
    message.Encode(body);
    MsgHandler::WriteFrame(stream_, M::MSG_TYPE, body);
    protobuf_bodies_.emplace_back(&twin, twin.SerializeAsString());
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
  std::vector<std::pair<google::protobuf::MessageLite*, std::string>> protobuf_bodies_;
};

// Budget: 2 µs per message, no allocation after warm-up (counted in release builds), and at most half the
// time of protobuf's parse of the same messages in the same run: `ratio_to_protobuf` at most 0.5. The
// benchmark fails when one of them is broken.
void DecodeAndDispatch(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Burst burst;
  std::chrono::duration<double, std::nano> ours{};
  std::chrono::duration<double, std::nano> protobuf{};
  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t allocations_before = allocation_count;
    const auto start = Clock::now();
    burst.DecodeAndDispatch();
    const auto middle = Clock::now();
    allocations += allocation_count - allocations_before;
    burst.ParseProtobuf();
    protobuf += Clock::now() - middle;
    ours += middle - start;
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
  }
  const auto messages = static_cast<double>(state.iterations() * MESSAGES);
  state.counters["ns_per_message"] = ours.count() / messages;
  state.counters["protobuf_ns_per_message"] = protobuf.count() / messages;
  state.counters["ratio_to_protobuf"] = ours / protobuf;
  state.counters["allocations"] = static_cast<double>(allocations);
  if (allocations != 0) state.SkipWithError("decoding allocated");
  if (ours.count() > 2000 * messages) state.SkipWithError("a message took longer than its budget");
  if (ours > MOST_RATIO_TO_PROTOBUF * protobuf) {
    const std::string broken = "decoding took " + std::to_string(ours / protobuf) +
                               " of protobuf's time, more than " + std::to_string(MOST_RATIO_TO_PROTOBUF);
    state.SkipWithError(broken.c_str());
  }
}
BENCHMARK(DecodeAndDispatch)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
