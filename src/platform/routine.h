// Timed routines on C++20 coroutines. A routine is a coroutine returning `Routine`; it is
// started on an owner through `Routines::Start`, runs at once up to its first wait and is
// then resumed by the frame loop when its wait is over:
//
//   co_await WaitForSeconds{1.0f};         first frame after 1 s of scaled game time
//   co_await WaitForSecondsRealtime{1.0f}; the same on the real (unscaled) clock
//   co_await NextFrame{};                  the next frame's update
//   co_await EndOfFrame{};                 after this frame's updates, tweens and late updates
//   co_await WaitUntil{[&] { return ready; }};  the first later frame on which it holds
//   co_await OtherRoutine();               a sub-routine; it ends with its parent
//
// A routine never resumes twice in one frame phase. Stopping (by handle, or every routine
// of an owner) destroys the coroutine and its sub-routines; a routine that stops itself is
// destroyed once it suspends. An exception that escapes a routine ends it and is logged.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace detail {
struct RoutineTask;
}

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() noexcept {
      return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct ToParent {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
          const auto parent = h.promise().continuation;
          return parent ? parent : std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return ToParent{};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::coroutine_handle<> continuation;
    detail::RoutineTask* task = nullptr;
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a sub-routine of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume();

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
  Handle parent_;
};

// Names one started routine; stale handles are harmless.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {

enum class WaitKind { Started, NextFrame, EndOfFrame, ScaledTime, RealTime, Condition };

struct RoutineTask {
  std::uint64_t id = 0;
  const void* owner = nullptr;
  Routine::Handle root;
  Routine::Handle leaf;
  WaitKind wait = WaitKind::Started;
  std::int64_t waitFrame = 0;  // frame in which the wait began
  std::uint64_t waitPass = 0;  // end-of-frame pass in which the wait began
  double until = 0.0;
  bool (*condition)(const void*) = nullptr;
  const void* conditionState = nullptr;
  bool finished = false;
};

// Records the wait of the routine that `h` belongs to.
void BeginWait(Routine::Handle h, WaitKind kind, double seconds = 0.0);
void BeginConditionWait(Routine::Handle h, bool (*condition)(const void*), const void* state);

}  // namespace detail

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::BeginWait(h, detail::WaitKind::ScaledTime, seconds);
  }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::BeginWait(h, detail::WaitKind::RealTime, seconds);
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h, detail::WaitKind::NextFrame); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::BeginWait(h, detail::WaitKind::EndOfFrame);
  }
  void await_resume() const noexcept {}
};

// Waits for a predicate; the predicate lives in the awaiting frame, so nothing is allocated.
template <class Predicate>
struct WaitUntil {
  Predicate predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::BeginConditionWait(
        h, [](const void* self) { return static_cast<const WaitUntil*>(self)->predicate(); }, this);
  }
  void await_resume() const noexcept {}
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

// The scheduler of every routine in the process.
struct Routines {
  enum class Phase { Update, EndOfFrame };

  // Runs `routine` at once up to its first wait. An empty routine starts nothing.
  static RoutineHandle Start(const void* owner, Routine routine);
  static void Stop(RoutineHandle handle);
  static void StopAll(const void* owner);
  static bool IsRunning(RoutineHandle handle);
  static std::size_t Count();

  // Called by the frame loop once per phase of each frame.
  static void Tick(Phase phase);
  // Destroys every routine (teardown of a world).
  static void Reset();
};

// Runs routines for code that has no owner object of its own; lives for the whole process.
class RoutineRunner {
 public:
  static RoutineRunner& Shared();
  // Throws std::invalid_argument("routine is null") for an empty routine.
  RoutineHandle Run(Routine routine);
  void Stop(RoutineHandle handle) { Routines::Stop(handle); }

 private:
  RoutineRunner() = default;
};

}  // namespace platform
