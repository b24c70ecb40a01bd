// Streams, readers and writers made over something else: the sources they keep and the thread's uses of
// them (streams.h).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/entry.h"
#include "core/held.h"
#include "core/managed_streams.h"
#include "core/streams.h"

using standin::rt;
using standin::streams::Source;
using standin::streams::STREAM;

namespace {

/// Whether `owner` still keeps `source`: a stream open and made over it, or any other object with it
/// attached. Once it does not, the file or stream it kept may be gone: the call using it must end.
bool keeps(void* owner, const Source* source);

/// The source of an owner (a stream made over something else, a reader, a writer) is native data of the
/// owner, freed with it: kept there alone, let go by `release` alone.
void drop_source(void* source) { delete static_cast<std::shared_ptr<Source>*>(source); }

std::vector<std::pair<std::string, void (*)(void*)>>& disposers() {
    static auto* list = new std::vector<std::pair<std::string, void (*)(void*)>>();
    return *list;
}

}  // namespace

namespace standin {
namespace streams {

namespace {
/// The innermost use of the thread since the outermost entry, or since the Python code that made this call.
thread_local Use* innermost = nullptr;
}  // namespace

Use::Use(void* owner, std::shared_ptr<Source> source) : owner_(owner), source_(std::move(source)) {
    if (!source_)
        return;
    outer_ = innermost;
    innermost = this;
    linked_ = true;
}

Use::~Use() {
    if (linked_)
        innermost = outer_;
}

Use::Apart::Apart() : saved(innermost) { innermost = nullptr; }

void Use::Apart::restore() {
    if (!restored)
        innermost = saved;
    restored = true;
}

bool Use::still_kept() {
    for (Use* u = innermost; u; u = u->outer_)
        if (u->owner_ && !keeps(u->owner_, u->source_.get())) {
            if (rt->is_a(u->owner_, STREAM))
                closed_stream();
            else
                disposed_object();
            return false;
        }
    return true;
}

void attach(void* owner, std::shared_ptr<Source> source) {
    keep_native(owner, drop_source, std::make_unique<std::shared_ptr<Source>>(std::move(source)));
}

void* new_keeping(const char* type, const VariantArg* stream) {
    Held made(rt->new_object(type));
    void* h = made.get();
    std::shared_ptr<Source> source = keep_source(h, stream);
    if (!source)
        return nullptr;
    attach(h, source);
    return made.release();
}

Use attached(void* owner) {
    if (rt->check(owner))
        return Use();
    auto* source = static_cast<std::shared_ptr<Source>*>(rt->native(owner, drop_source));
    if (source && *source)
        return Use(owner, *source);
    standin::streams::disposed_object();
    return Use();
}

void release(void* owner, bool close_source) {
    auto* kept = static_cast<std::shared_ptr<Source>*>(rt->native(owner, drop_source));
    if (!kept || !*kept)
        return;
    std::shared_ptr<Source> source = std::move(*kept);
    rt->keep_native(owner, drop_source, nullptr);
    if (close_source)
        source->close(owner);
    // What the source was over goes with it: the Python file, or the managed stream.
    rt->hold_python(owner, nullptr);
    StandinValue empty{};
    rt->set_prop(owner, "BaseStream", &empty);
}

void* new_stream_object(const char* type) {
    // Only its run-time type differs from a plain memory stream.
    return new_stream(type, Memory, nullptr, 0);
}

Use over_of(void* stream) {
    ManagedStream* s = stream ? content_of(stream) : nullptr;
    if (!s || s->closed)
        return Use();
    auto* source = static_cast<std::shared_ptr<Source>*>(rt->native(stream, drop_source));
    return source && *source ? Use(stream, *source) : Use();
}

void on_dispose(const char* type, void (*fn)(void* handle)) { disposers().emplace_back(type, fn); }

void disposed(void* handle) {
    for (auto& d : disposers())
        if (rt->is_a(handle, d.first.c_str()))
            d.second(handle);
}

}  // namespace streams
}  // namespace standin

namespace {

bool keeps(void* owner, const Source* source) {
    auto* kept = static_cast<std::shared_ptr<Source>*>(rt->native(owner, drop_source));
    return kept && kept->get() == source;
}

/// Disposing a stream made over something else closes it (and what it was made over).
void close_on_dispose() {
    standin::streams::on_dispose(STREAM, [](void* h) {
        standin::streams::ManagedStream* s = standin::streams::content_of(h);
        if (s && !s->closed && standin::streams::over_of(h))
            standin::streams::close_stream(h);
    });
}

}  // namespace

STANDIN_HAND_INIT(streams, close_on_dispose);
