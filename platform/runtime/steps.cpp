// The calling thread's count of elementary steps (steps.h).
#include "steps.h"

namespace standin {

namespace {
thread_local uint64_t t_steps = 0;
}

void count_steps(uint64_t n) noexcept { t_steps += n; }

uint64_t steps_taken() noexcept { return t_steps; }

}  // namespace standin
