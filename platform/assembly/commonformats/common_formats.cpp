// The common formats package's delayed read-write stream: Create opens the path's file as a stream of its
// own type, so the stream wrapper's operations read and write the file.
#include "core/entry.h"
#include "core/paths.h"

using standin::rt;

namespace {

void* Create(void* path, int32_t access) {
    return standin::paths::open_stream(path, access, managed::Common_Formats_DelayedReadWriteStream);
}

}  // namespace

STANDIN_ENTRIES(common_formats, {cls::Common_Formats_DelayedReadWriteStream, "call_000_Create", STANDIN_CALL(Create, path, initial_access),
                                 "DelayedReadWriteStream(AbstractPathInternal, FileAccess)"});
