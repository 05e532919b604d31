/*
 * Converts shared wire values into the client's terms. Attributes take one path both ways, from
 * ReadObjAttr to AttrValue, which picks the wire type by slot; the countdown and time functions
 * work on values already read.
 */
#include "protocolcommon/CommonReader.h"

#include <algorithm>

#include "protocolcommon/GameAttributeType.h"
#include "engine/base/Text.h"

namespace ostrel {
namespace {

constexpr uint32_t SERVER_TIME_MASK = 0x7FFFFFFF;
constexpr double MS_PER_SECOND = 1000;
constexpr double FRACTION_SCALE = 10000;

// Writes `value`, or answers the value read.
double AttrValue(MsgAdapter& io, int slot, double value) {
  const int64_t whole = io.IsReading() ? 0 : ToInt64(value).value_or(0);
  // Tested before the read type, which would send Unix seconds unshifted: 1451577700 travels as
  // 100.
  if (slot == OBJ_ATTR::ACTOR_DIERRFRESHCD) {
    const auto time = Value<ServerUnixTime>(io, ServerUnixTime::FromUnix(whole));
    return static_cast<double>(CommonReader::ReadServerUnixTime(time));
  }
  const READ_TYPE type = GetAttrReadType(slot);
  if (type == READ_TYPE::INT) return Value<int32_t>(io, static_cast<int32_t>(whole));
  if (type == READ_TYPE::UINT) return Value<uint32_t>(io, static_cast<uint32_t>(whole));
  const double real = Value<float>(io, static_cast<float>(value));
  // Keeps AttrTable's rule that values from the wire fit an int64_t; others become 0.
  return ToInt64(real) ? real : 0;
}

}  // namespace

ServerUnixTime ServerUnixTime::FromUnix(int64_t unix_time) {
  // Clamping before the subtraction keeps an earlier time from wrapping round to a huge unsigned
  // number.
  return {static_cast<uint32_t>(std::max(unix_time, SERVER_TIME_BASE) - SERVER_TIME_BASE)};
}

void AttrChange::Fields(MsgAdapter& io) {
  // The index has to travel first, as it decides how the value is read.
  io(index);
  CommonReader::ReadObjAttr(io, index, value);
}

namespace CommonReader {

double ReadCD(Countdown countdown, double now_time) {
  // 30 seconds arriving at 100 end at 130; 0 or -1 comes back unchanged.
  return countdown.seconds > 0 ? now_time + countdown.seconds : countdown.seconds;
}

double ReadMsCD(MsCountdown countdown, double now_time) {
  return countdown.milliseconds > 0 ? now_time + countdown.milliseconds / MS_PER_SECOND
                                    : countdown.milliseconds;
}

int64_t ReadServerUnixTime(ServerUnixTime time) {
  // The top bit is dropped: 0x80000064 counts as 100 seconds.
  return SERVER_TIME_BASE + (time.raw & SERVER_TIME_MASK);
}

double ReadObjBuffAttr(int attr_type, int32_t sent_value) {
  // For MAX_HP_POWER, 1500 gives 0.15.
  return IsFloatAttr(attr_type) ? sent_value / FRACTION_SCALE : sent_value;
}

void ReadObjAttr(MsgAdapter& io, int slot, double& value) {
  const double carried = AttrValue(io, slot, value);
  if (io.IsReading()) value = carried;
}

void ReadBaseAttr(MsgAdapter& io, AttrTable& attr) {
  using namespace OBJ_ATTR;
  // The argument order is the wire order, and int32_t applies here whatever GetAttrReadType says.
  attr.Slots<int32_t>(io, CREATURE_PHYSICAL_ATTACK_MIN, CREATURE_PHYSICAL_ATTACK_MAX,
                      CREATURE_MAGIC_ATTACK_MIN, CREATURE_MAGIC_ATTACK_MAX, CREATURE_WIZARD_ATTACK_MIN,
                      CREATURE_WIZARD_ATTACK_MAX, CREATURE_PHYSICAL_DEFENCE_MIN,
                      CREATURE_PHYSICAL_DEFENCE_MAX, CREATURE_MAGIC_DEFENCE_MIN, CREATURE_MAGIC_DEFENCE_MAX);
}

}  // namespace CommonReader
}  // namespace ostrel
