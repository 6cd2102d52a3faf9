// Replacement global allocation functions that count while an AllocationCounter lives.
#include "support/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int t_counting = 0;
thread_local std::size_t t_allocations = 0;

void* Allocate(std::size_t size) {
  if (t_counting > 0) ++t_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The no-throw forms too, so that every allocation pairs with the deletes below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (t_counting > 0) ++t_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace testsupport {

AllocationCounter::AllocationCounter() : start_(t_allocations) { ++t_counting; }
AllocationCounter::~AllocationCounter() { --t_counting; }
std::size_t AllocationCounter::count() const { return t_allocations - start_; }

}  // namespace testsupport
