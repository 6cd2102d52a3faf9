// A handler of the action and mission buses. It keeps an identity (its owner and what it
// calls) so that the same handler can be found again and removed.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

class EventCallback {
 public:
  using Function = void (*)(const std::any&);

  // A free function; the same function is the same callback.
  EventCallback(Function function)  // NOLINT(google-explicit-constructor): reads as a delegate
      : kind_(reinterpret_cast<std::uintptr_t>(function)), invoke_(function) {}

  // A callable owned by an object, taking the payload or nothing. Two callbacks are the same
  // when they have the same owner and the same callable: the same lambda expression (kept
  // and passed again to remove it) or the same function.
  template <class F>
  EventCallback(const void* owner, F callable)
      : owner_(owner), kind_(KindFor(callable)), invoke_(Adapt(std::move(callable))) {}

  // A member function of target, taking the payload or nothing.
  template <auto Method, class T>
  static EventCallback Bind(T* target) {
    return EventCallback(target, KindOf<MethodTag<Method>>(), [target](const std::any& param) {
      if constexpr (std::is_invocable_v<decltype(Method), T*, const std::any&>) {
        (target->*Method)(param);
      } else {
        (target->*Method)();
      }
    });
  }

  void operator()(const std::any& param) const { invoke_(param); }

  bool operator==(const EventCallback& other) const {
    return owner_ == other.owner_ && kind_ == other.kind_;
  }

 private:
  template <auto Method>
  struct MethodTag {};

  template <class Tag>
  static std::uintptr_t KindOf() {
    static const char tag = 0;
    return reinterpret_cast<std::uintptr_t>(&tag);
  }

  template <class F>
  static std::uintptr_t KindFor(const F& callable) {
    if constexpr (std::is_pointer_v<F>) {
      return reinterpret_cast<std::uintptr_t>(callable);
    } else {
      return KindOf<F>();
    }
  }

  template <class F>
  static std::function<void(const std::any&)> Adapt(F callable) {
    if constexpr (std::is_invocable_v<F&, const std::any&>) {
      return callable;
    } else {
      static_assert(std::is_invocable_v<F&>, "a handler takes the payload or nothing");
      return [callable = std::move(callable)](const std::any&) mutable { callable(); };
    }
  }

  EventCallback(const void* owner, std::uintptr_t kind, std::function<void(const std::any&)> invoke)
      : owner_(owner), kind_(kind), invoke_(std::move(invoke)) {}

  const void* owner_ = nullptr;
  std::uintptr_t kind_ = 0;
  std::function<void(const std::any&)> invoke_;
};
