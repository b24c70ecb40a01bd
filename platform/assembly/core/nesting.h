// How deep the stand-in's readers follow nested input: a reader refuses deeper nesting (or flattens it,
// where its format allows) with the error it gives other malformed input, so that no input can exhaust the
// stack of the thread that reads it.
#pragma once

#include <cstddef>

namespace standin {

/// The deepest nesting a reader takes: the outermost element is at depth 0.
constexpr size_t MAX_NESTING = 64;

}  // namespace standin
