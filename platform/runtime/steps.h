// The elementary steps the stand-in takes for the calling thread: objects made, properties and items read and
// stored, items moved by an insertion or an erasure, and what the assemblies' makers count of their own loops.
// A count per item that grows with the items shows a cost that grows faster than the work, on any build and
// without a clock; it is a plain thread-local sum, so that counting costs nothing measurable.
#pragma once

#include <cstdint>

namespace standin {

/// Adds `n` steps to the calling thread's count.
void count_steps(uint64_t n) noexcept;

/// The steps the calling thread took since it started.
uint64_t steps_taken() noexcept;

}  // namespace standin
