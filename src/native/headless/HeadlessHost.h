#pragma once

#include "native/Host.h"
#include "native/headless/HeadlessAudio.h"
#include "native/headless/HeadlessBinder.h"
#include "native/headless/HeadlessPlatform.h"

namespace ostrel {

// A host without a window or sound, whose owner steps the frames.
class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(const HostOptions& options)
      : Host(options), platform(options.platform), binder(options.platform) {}
  ~HeadlessHost() override { Shutdown(); }

  HeadlessPlatform platform;
  HeadlessBinder binder;
  HeadlessAudio audio;
};

}  // namespace ostrel
