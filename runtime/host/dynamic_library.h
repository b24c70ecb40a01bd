/* An owned handle of a dynamic library. */
#ifndef TARNEX_HOST_DYNAMIC_LIBRARY_H
#define TARNEX_HOST_DYNAMIC_LIBRARY_H

#include <stdexcept>
#include <string>

/// A start-up failure of the CLR host, carrying the one text reported to Python.
struct HostFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Movable, not copyable. `first_load` is true only when this object's load mapped the library into
/// the process for the first time.
class DynamicLibrary {
public:
    DynamicLibrary() = default;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    ~DynamicLibrary() { free(); }

    /// The loaded library, or the failure "DynamicLibrary::load".
    static DynamicLibrary load(const std::string& path, const std::string& name);
    static bool try_load(const std::string& path, const std::string& name, DynamicLibrary& library);

    template <typename F>
    F get_symbol(const char* name) const
    {
        return reinterpret_cast<F>(get_raw_symbol(name));
    }
    void* get_raw_symbol(const char* name) const;

    void set_can_free(bool can_free) { can_free_ = can_free; }
    bool is_first_load() const { return first_load_; }
    bool is_loaded() const { return handle_ != nullptr; }
    void free();

private:
    bool can_free_ = true;
    void* handle_ = nullptr;
    bool first_load_ = false;
};

#endif
