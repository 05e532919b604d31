/*
 * Checks what handlers may do to a signal while it emits, how subscriptions and owner keys end a
 * handler, and that a guarded callback does nothing after its Lifetime is gone.
 */
#include "engine/base/Signal.h"

#include <gtest/gtest.h>

#include "engine/base/Lifetime.h"

namespace ostrel {
namespace {

TEST(SignalTest, HandlersMayChangeTheListDuringAnEmission) {
  Signal<> signal;
  std::string calls;
  Subscription first, second, late;
  // The first emission drops both this handler and the second before the second's turn, and the
  // handler connected meanwhile has to wait for the next emission.
  first = signal.Connect([&] {
    first.Reset();
    second.Reset();
    late = signal.Connect([&] { calls += "late "; });
    calls += "first ";
  });
  second = signal.Connect([&] { calls += "second "; });

  signal.Emit();
  EXPECT_EQ(calls, "first ");
  signal.Emit();
  EXPECT_EQ(calls, "first late ");
}

TEST(SignalTest, AHandlerMayDestroyTheSignal) {
  auto signal = std::make_unique<Signal<>>();
  // The signal dies inside its own Emit, and the second subscription outlives it.
  const Subscription first = signal->Connect([&] { signal.reset(); });
  const Subscription second = signal->Connect([] { FAIL(); });
  signal->Emit();
  EXPECT_FALSE(second.IsActive());
}

TEST(SignalTest, AKeyConnectsItsOwnerOnceAndDisconnectsIt) {
  Signal<int> signal;
  const int owner = 0;
  int calls = 0;
  const Subscription first = signal.Connect([&](int) { ++calls; }, &owner);
  // The key is already connected, so this handler is not added: 1 + 10 = 11, not 111.
  Subscription again = signal.Connect([&](int) { calls += 100; }, &owner);
  const Subscription other = signal.Connect([&](int) { calls += 10; });
  signal.Emit(1);
  EXPECT_EQ(calls, 11);

  again.Reset();  // Any subscription of the key ends its handler.
  EXPECT_FALSE(first.IsActive());
  signal.Disconnect(&owner);  // Ending it twice, or an unknown key, is harmless.
  signal.Disconnect(nullptr);
  signal.Emit(1);
  EXPECT_EQ(calls, 21);
  EXPECT_EQ(signal.Count(), 1);
}

TEST(LifetimeTest, GuardedCallbacksFallSilentWithTheirOwner) {
  int sum = 0;
  auto lifetime = std::make_unique<Lifetime>();
  const std::function<void(int)> add = lifetime->Guard([&](int value) { sum += value; });
  add(1);
  lifetime.reset();
  add(10);
  EXPECT_EQ(sum, 1);
}

}  // namespace
}  // namespace ostrel
