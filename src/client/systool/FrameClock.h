#pragma once

namespace ostrel {

// Seconds since the client started, grown by each frame's dt. It starts at 1 so that 0 can mean "not yet".
inline double NOW_TIME = 1;

// The host's high-precision time at the start of this frame's game update; per-frame budgets count from it.
inline double HIGH_TIME_NOW = 0;

struct FrameStatus {
  double NowTime = 0;     // NOW_TIME as of the last runner pass.
  double ElapseTime = 0;  // Seconds between that pass and the one before.
};

// The clock of the running game, set by the runner.
inline FrameStatus Status;

}  // namespace ostrel
