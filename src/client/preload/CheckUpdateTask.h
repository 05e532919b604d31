#pragma once

#include <compare>
#include <string>

#include "client/preload/LoaderTask.h"
#include "engine/base/Lifetime.h"

namespace ostrel {

// Orders dotted versions component by component, so 1.9.9 < 2.0 and 1.2 equals 1.2.0. A text that is not
// numbers joined by dots counts as 0.
std::strong_ordering CompareVersions(std::string_view left, std::string_view right);

// The package check: drops what an older installation downloaded, then either holds start-up for good with
// a dialog that offers the newer package, or hands over to the asset update.
class CheckUpdateTask : public LoaderTask {
 public:
  std::string_view Name() const override { return "check_update"; }
  void Start() override;
  TaskStatus Update(double) override { return task_status_; }
  void Stop() override;

 private:
  static void CleanOldAsset();
  void OfferNewPackage();
  static void DialogCallback(const std::string& result);

  TaskStatus task_status_ = TASK_STATUS_NONE;
  Lifetime lifetime_;
};

}  // namespace ostrel
