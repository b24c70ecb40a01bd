/* The one treatment of an unwinding that is no C++ exception, shared by the module's catch-all and the
 * stand-in's entry guards (header only: each side compiles it in, neither links against the other).
 *
 * The interpreter ends a thread that it will not let run again (a daemon thread at exit) by unwinding its
 * stack (`abi::__forced_unwind`, an exception with no C++ object, as every foreign one). That unwinding is no
 * error of the entry it crosses and must go on, or the process aborts. */
#ifndef TARNEX_HOST_FOREIGN_UNWIND_H
#define TARNEX_HOST_FOREIGN_UNWIND_H

#include <cstddef>
#include <exception>

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <pthread.h>
#include <sanitizer/asan_interface.h>
#endif

namespace tarnex {

/// Under the address sanitizer: an unwinding that did not begin with a C++ throw (which clears them)
/// leaves the red zones of the instrumented frames it unwound on the stack below; the sanitizer's own
/// work before every later resume of the unwinding runs there and would report them. They are forgotten.
__attribute__((no_sanitize_address)) inline void forget_unwound_frames()
{
#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return;
    void* bottom;
    size_t size;
    char here;
    if (pthread_attr_getstack(&attributes, &bottom, &size) == 0 && &here > static_cast<char*>(bottom))
        __asan_unpoison_memory_region(bottom, static_cast<size_t>(&here - static_cast<char*>(bottom)));
    pthread_attr_destroy(&attributes);
#endif
}

/// Called in a catch-all handler: rethrows what is being handled when it is no C++ exception; returns
/// otherwise, for the handler to report the C++ exception.
inline void pass_foreign_unwind()
{
    if (!std::current_exception()) {
        forget_unwound_frames();
        throw;
    }
}

}  // namespace tarnex

#endif
