/* Start-up tracing, switched on by COREHOST_TRACE. Lines end in "\r\n"; information goes to standard
 * output only while tracing is on, errors to standard error always. */
#ifndef TARNEX_HOST_TRACE_H
#define TARNEX_HOST_TRACE_H

namespace trace {

void initialize();
void enable();
void disable();
bool is_enabled();
void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void verbose(const char* format, ...) __attribute__((format(printf, 1, 2)));
void error(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace trace

#endif
