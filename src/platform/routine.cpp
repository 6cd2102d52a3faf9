// Routine scheduler: tasks in start order, resumed per phase, destroyed when finished or
// stopped (deferred while the task itself is executing).
#include "platform/routine.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/log.h"
#include "platform/time.h"

namespace platform {

// Destroys the frame still held here before taking the other one. Without the self check,
// assigning an object to itself would destroy its frame and then keep the dead handle.
Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Links the child to its parent and to the parent's task, then makes it the task's leaf, so a wait
// begun in the child is resumed there and not in the parent. Returning the child's handle starts
// it at once, without a scheduler pass.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  parent_ = parent;
  auto& child = handle_.promise();
  child.continuation = parent;
  child.task = parent.promise().task;
  if (child.task) child.task->leaf = handle_;
  return handle_;
}

void Routine::await_resume() {
  if (!handle_) return;
  // The parent becomes the leaf again before the rethrow, so a parent that catches the error can
  // go on waiting. parent_ is empty when the child was already done and the await never suspended.
  if (parent_ && handle_.promise().task) handle_.promise().task->leaf = parent_;
  if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

namespace {

struct Scheduler {
  std::vector<std::unique_ptr<detail::RoutineTask>> tasks;
  // Starts at 1, so the id 0 of a default handle matches no task.
  std::uint64_t nextId = 1;
  std::uint64_t endOfFramePass = 0;
  int executing = 0;  // depth of resumes in progress; destruction waits for 0
  bool ticking = false;
  // Tasks marked finished since the last sweep; a tick with none sweeps nothing.
  std::size_t ended = 0;
};

// Never destroyed, so behaviours freed by other statics at process exit can still stop
// their routines.
Scheduler& S() {
  static auto* scheduler = new Scheduler;
  return *scheduler;
}

void Destroy(detail::RoutineTask& task) {
  if (task.root) {
    // The handle is cleared before the frame goes, so destructors of the routine's locals that
    // reach this task again find nothing left to destroy. Destroying the root also frees
    // sub-routines held in its frame.
    auto root = std::exchange(task.root, {});
    task.leaf = {};
    root.destroy();
  }
}

// Marks first and destroys only while no coroutine is executing, because a frame must not be freed
// under its own running code. Otherwise Resume or Sweep destroys it later.
void Finish(detail::RoutineTask& task) {
  if (!task.finished) ++S().ended;
  task.finished = true;
  if (S().executing == 0) Destroy(task);
}

void Resume(detail::RoutineTask& task) {
  ++S().executing;
  task.leaf.resume();
  --S().executing;
  if (task.finished) {  // stopped itself while running
    if (S().executing == 0) Destroy(task);
    return;
  }
  // Only the root decides whether the task is over; a finished child has already passed control to
  // its parent. An error that reached the root is logged here and goes no further.
  if (task.root.done()) {
    if (const auto error = task.root.promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
      } catch (...) {
        Log::Error("routine failed");
      }
    }
    Finish(task);
  }
}

bool Due(const detail::RoutineTask& task, Routines::Phase phase) {
  using detail::WaitKind;
  if (task.finished || !task.root) return false;
  if (phase == Routines::Phase::EndOfFrame) {
    // A wait begun at pass 7 is due once Tick raises the pass to 8. If the routine waits again
    // during that pass it records 8, and 8 < 8 holds it until the next one.
    return task.wait == WaitKind::EndOfFrame && task.waitPass < S().endOfFramePass;
  }
  // A wait begun in this frame is never over in it, so even WaitForSeconds{0} lasts until a later
  // frame.
  if (task.waitFrame >= Time::frameCount()) return false;
  switch (task.wait) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::ScaledTime:
      return Time::time() >= task.until;
    case WaitKind::RealTime:
      return Time::unscaledTime() >= task.until;
    case WaitKind::Condition:
      // The state points into the suspended coroutine's frame; the finished and root checks above
      // keep it from being used after that frame is destroyed.
      return task.condition(task.conditionState);
    case WaitKind::Started:
    case WaitKind::EndOfFrame:
      return false;
  }
  return false;
}

void Sweep() {
  if (S().ended == 0) return;
  S().ended = 0;
  auto& tasks = S().tasks;
  for (auto& task : tasks) {
    if (task->finished) Destroy(*task);
  }
  std::erase_if(tasks, [](const auto& task) { return task->finished; });
}

detail::RoutineTask* Find(RoutineHandle handle) {
  for (auto& task : S().tasks) {
    if (task->id == handle.id && !task->finished) return task.get();
  }
  return nullptr;
}

}  // namespace

namespace detail {

void BeginWait(Routine::Handle h, WaitKind kind, double seconds) {
  RoutineTask* task = h.promise().task;
  if (!task) return;
  task->wait = kind;
  task->waitFrame = Time::frameCount();
  task->waitPass = S().endOfFramePass;
  // At scaled time 12.0, a wait of 1.5 s stores 13.5 and ends in the first later frame whose time
  // reaches it. Kinds without a duration store a value that Due does not read.
  task->until =
      kind == WaitKind::RealTime ? Time::unscaledTime() + seconds : Time::time() + seconds;
}

void BeginConditionWait(Routine::Handle h, bool (*condition)(const void*), const void* state) {
  BeginWait(h, WaitKind::Condition);
  if (RoutineTask* task = h.promise().task) {
    task->condition = condition;
    task->conditionState = state;
  }
}

}  // namespace detail

RoutineHandle Routines::Start(const void* owner, Routine routine) {
  if (!routine) return {};
  auto task = std::make_unique<detail::RoutineTask>();
  task->id = S().nextId++;
  task->owner = owner;
  // Release moves ownership of the frame to the task, so the parameter's destructor leaves it
  // alone.
  task->root = routine.Release();
  task->leaf = task->root;
  // Must be set before the first resume: waits and sub-routines find their task through the
  // promise.
  task->root.promise().task = task.get();
  detail::RoutineTask& ref = *task;
  S().tasks.push_back(std::move(task));
  const RoutineHandle handle{ref.id};
  Resume(ref);
  return handle;
}

void Routines::Stop(RoutineHandle handle) {
  if (auto* task = Find(handle)) Finish(*task);
}

void Routines::StopAll(const void* owner) {
  if (!owner) return;
  // Goes by index because destroying a frame runs its locals' destructors, and one that starts a
  // routine would grow the vector.
  for (std::size_t i = 0; i < S().tasks.size(); ++i) {
    auto& task = *S().tasks[i];
    if (task.owner == owner && !task.finished) Finish(task);
  }
}

bool Routines::IsRunning(RoutineHandle handle) { return Find(handle) != nullptr; }

std::size_t Routines::Count() {
  return static_cast<std::size_t>(std::count_if(S().tasks.begin(), S().tasks.end(),
                                                [](const auto& task) { return !task->finished; }));
}

void Routines::Tick(Phase phase) {
  // A Tick called from a routine that this pass is resuming does nothing.
  if (S().ticking) return;
  S().ticking = true;
  if (phase == Phase::EndOfFrame) ++S().endOfFramePass;
  // Index loop: routines started during the pass are appended and already ran once.
  const std::size_t count = S().tasks.size();
  for (std::size_t i = 0; i < count && i < S().tasks.size(); ++i) {
    auto& task = *S().tasks[i];
    if (Due(task, phase)) Resume(task);
  }
  S().ticking = false;
  if (S().executing == 0) Sweep();
}

void Routines::Reset() {
  for (auto& task : S().tasks) Finish(*task);
  Sweep();
}

RoutineRunner& RoutineRunner::Shared() {
  static RoutineRunner runner;
  return runner;
}

RoutineHandle RoutineRunner::Run(Routine routine) {
  if (!routine) throw std::invalid_argument("routine is null");
  return Routines::Start(this, std::move(routine));
}

}  // namespace platform
