#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>

#include "client/gameui/AnyValue.h"

// What the typed lists and grids know about their render class.
namespace ostrel {

template <class Render>
struct RenderKind {
  using Record = AnyValue;  // The class names no record type and takes any.
};

template <class Render>
requires requires {
  typename Render::Record;
}
struct RenderKind<Render> {
  using Record = typename Render::Record;
};

template <class Render>
using RecordOf = typename RenderKind<Render>::Record;

template <class T, class... Choices>
concept OneOf = (std::same_as<T, Choices> || ...);

// A record that the render can read: a copy, one shared with its owner, or one that may be absent.
template <class Value, class Render>
concept RecordFor = std::same_as<RecordOf<Render>, AnyValue> ||
    OneOf<Value, RecordOf<Render>, std::shared_ptr<RecordOf<Render>>, std::optional<RecordOf<Render>>,
          AnyValue>;

}  // namespace ostrel
