/* An owned handle of a dynamic library. */
#include "runtime/host/dynamic_library.h"

#include "runtime/host/pal.h"
#include "runtime/host/trace.h"

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : can_free_(other.can_free_), handle_(other.handle_), first_load_(other.first_load_)
{
    other.handle_ = nullptr;
    other.first_load_ = false;
}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept
{
    if (this != &other) {
        free();
        can_free_ = other.can_free_;
        handle_ = other.handle_;
        first_load_ = other.first_load_;
        other.handle_ = nullptr;
        other.first_load_ = false;
    }
    return *this;
}

void DynamicLibrary::free()
{
    if (handle_ && can_free_)
        pal::free_library(handle_);
    if (can_free_) {
        handle_ = nullptr;
        first_load_ = false;
    }
}

bool DynamicLibrary::try_load(const std::string& path, const std::string&, DynamicLibrary& library)
{
    library.free();
    trace::info("Try get module...");
    if (void* existing = pal::get_module(path)) {
        trace::info("Using existed module...");
        library.handle_ = existing;
        library.first_load_ = false;
        return true;
    }
    trace::info("No existed module...");
    if (void* loaded = pal::load_library(path)) {
        library.handle_ = loaded;
        library.first_load_ = true;
        return true;
    }
    trace::info("No module...");
    trace::verbose("No: '%s'", path.c_str());
    return false;
}

DynamicLibrary DynamicLibrary::load(const std::string& path, const std::string& name)
{
    DynamicLibrary library;
    if (!try_load(path, name, library))
        throw HostFailure("DynamicLibrary::load");
    return library;
}

void* DynamicLibrary::get_raw_symbol(const char* name) const
{
    if (!handle_)
        throw HostFailure("Library was not opened!");
    void* symbol = pal::get_symbol(handle_, name);
    if (!symbol)
        throw HostFailure(std::string("No such symbol: ") + name);
    return symbol;
}
