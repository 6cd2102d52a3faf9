// Counts heap allocations of the test program while a scope asks for it.
#pragma once

#include <cstddef>

namespace testsupport {

// Allocations made on this thread while the counter lives.
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  std::size_t count() const;

 private:
  std::size_t start_;
};

}  // namespace testsupport
