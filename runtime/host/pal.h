/* Platform layer of the CLR host: environment, paths, folders, dynamic libraries, console output.
 * Plain C++ with no Python, so that it can be tested alone. */
#ifndef TARNEX_HOST_PAL_H
#define TARNEX_HOST_PAL_H

#include <cstdarg>
#include <string>
#include <vector>

namespace pal {

using string_t = std::string;

/// True when the variable exists and is not empty; `out` holds it then, and is cleared otherwise.
bool getenv(const char* name, string_t& out);
int to_int(const string_t& text);
/// True when the path can be opened for reading (a folder counts).
bool is_file_exists(const string_t& path);
/// An empty path becomes `part`; otherwise path + "/" + part.
void path_append(string_t& path, const string_t& part);
template <typename... Parts>
string_t build_path(string_t base, const Parts&... parts)
{
    (path_append(base, string_t(parts)), ...);
    return base;
}
/// Everything before the last '/', or "" when there is none.
string_t path_get_directory(const string_t& path);
bool path_is_relative(const string_t& path);
/// The absolute, resolved path of the running executable ("" when it cannot be read).
string_t get_entry_point_exe();

void* load_library(const string_t& path); ///< global, immediate binding
void* get_module(const string_t& path);   ///< an already mapped library, or null
void* get_symbol(void* library, const char* name);
void free_library(void* library);

/// The runtime folder: the highest "netcore<major>.<minor>" below `root` that holds `shim_name`.
bool get_major_netcore_path(const string_t& root, const string_t& shim_name, string_t& out_folder);
/// The assembly folders below `root`: the reverse of the listing, the "kestrine" folder last.
void get_app_folders(const string_t& root, bool debug, std::vector<string_t>& list);

string_t join(const std::vector<string_t>& list, char separator, bool unique);
string_t join_unique(const std::vector<string_t>& list, char separator);
string_t join_to_full_path(const string_t& base, const std::vector<string_t>& list, char separator);

/// Print the formatted line followed by "\r\n".
void out_vprintf(const char* format, va_list args);
void err_vprintf(const char* format, va_list args);

} // namespace pal

struct NetcoreVersion {
    int major = 0;
    int minor = 0;
    bool operator<(const NetcoreVersion& other) const
    {
        return major != other.major ? major < other.major : minor < other.minor;
    }
};

struct NetcoreFolder {
    NetcoreVersion version;
    std::string name;
};

/// True when `text` holds exactly one '.'; `out` then holds the parts before and after it.
bool split(const std::string& text, std::pair<std::string, std::string>& out);
bool cxxaw_isdigitstr(const std::string& text);
std::string cxxaw_substr(const std::string& text, size_t position, size_t count);
bool try_parse_int(const std::string& text, int& out);
/// "netcore<major>.<minor>" with both parts non-empty ASCII digit runs that fit an int.
bool try_parse(const std::string& folder_name, NetcoreVersion& out);

#endif
