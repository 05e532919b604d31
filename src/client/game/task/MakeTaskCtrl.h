#pragma once

// Makes the quest controller without bringing the quest vocabulary into the includer, whose reward kinds
// another feature's constants also name.

#include <memory>

namespace ostrel {

class BaseController;

std::unique_ptr<BaseController> MakeTaskCtrl();

}  // namespace ostrel
