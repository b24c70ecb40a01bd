/* Start-up tracing. */
#include "runtime/host/trace.h"

#include <cstdarg>

#include "runtime/host/pal.h"

namespace trace {

bool g_enabled = false;

void initialize()
{
    if (g_enabled)
        return;
    pal::string_t value;
    if (pal::getenv("COREHOST_TRACE", value) && pal::to_int(value) > 0) {
        enable();
        info("%s", "CLR host tracing enabled");
    }
}

void enable() { g_enabled = true; }
void disable() { g_enabled = false; }
bool is_enabled() { return g_enabled; }

#define TARNEX_TRACE_TO(printer, condition) \
    if (!(condition)) \
        return; \
    va_list args; \
    va_start(args, format); \
    printer(format, args); \
    va_end(args);

void info(const char* format, ...) { TARNEX_TRACE_TO(pal::out_vprintf, g_enabled) }
void warning(const char* format, ...) { TARNEX_TRACE_TO(pal::out_vprintf, g_enabled) }
void verbose(const char* format, ...) { TARNEX_TRACE_TO(pal::out_vprintf, g_enabled) }
void error(const char* format, ...) { TARNEX_TRACE_TO(pal::err_vprintf, true) }

#undef TARNEX_TRACE_TO

} // namespace trace
