// The start of every instance entry of a geometry class `C` (a template argument of the entry): the log line
// and the receiver check, true when the entry must stop.
#pragma once

#define ENTER(entry, sig, ...) (rt->call(C, entry, sig, __VA_ARGS__) || rt->check(h))
