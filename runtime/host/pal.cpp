/* Platform layer of the CLR host (Linux). */
#include "runtime/host/pal.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {

// Entries that are folders or links; d_type may be unknown on some file systems.
bool is_dir_or_link(const std::string& parent, const dirent* entry)
{
    if (entry->d_type == DT_DIR || entry->d_type == DT_LNK)
        return true;
    if (entry->d_type != DT_UNKNOWN)
        return false;
    struct stat st;
    std::string path = parent + (parent.empty() || parent.back() != '/' ? "/" : "") + entry->d_name;
    return lstat(path.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode));
}

std::string with_separator(const std::string& root)
{
    return !root.empty() && root.back() == '/' ? root : root + "/";
}

template <typename F>
bool for_each_folder(const std::string& root, F&& f)
{
    DIR* dir = opendir(root.c_str());
    if (!dir)
        return false;
    while (const dirent* entry = readdir(dir)) {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
            continue;
        if (is_dir_or_link(root, entry))
            f(std::string(entry->d_name));
    }
    closedir(dir);
    return true;
}

} // namespace

namespace pal {

bool getenv(const char* name, string_t& out)
{
    const char* value = ::getenv(name);
    if (value && *value) {
        out = value;
        return true;
    }
    out.clear();
    return false;
}

int to_int(const string_t& text) { return atoi(text.c_str()); }

bool is_file_exists(const string_t& path)
{
    FILE* file = fopen(path.c_str(), "r");
    if (!file)
        return false;
    fclose(file);
    return true;
}

void path_append(string_t& path, const string_t& part)
{
    if (path.empty())
        path = part;
    else
        path += "/" + part;
}

string_t path_get_directory(const string_t& path)
{
    size_t slash = path.rfind('/');
    return slash == string_t::npos ? string_t() : path.substr(0, slash);
}

bool path_is_relative(const string_t& path) { return path.empty() || path[0] != '/'; }

string_t get_entry_point_exe()
{
    char* resolved = realpath("/proc/self/exe", nullptr);
    if (!resolved)
        return string_t();
    string_t result(resolved);
    free(resolved);
    return result;
}

void* load_library(const string_t& path) { return dlopen(path.c_str(), RTLD_GLOBAL | RTLD_NOW); }
void* get_module(const string_t& path) { return dlopen(path.c_str(), RTLD_NOLOAD | RTLD_NOW); }
void* get_symbol(void* library, const char* name) { return dlsym(library, name); }
void free_library(void* library) { dlclose(library); }

bool get_major_netcore_path(const string_t& root, const string_t& shim_name, string_t& out_folder)
{
    std::vector<NetcoreFolder> folders;
    if (!for_each_folder(root, [&](const std::string& name) {
            NetcoreVersion version;
            if (try_parse(name, version))
                folders.push_back({version, name});
        }))
        return false;
    std::stable_sort(folders.begin(), folders.end(),
                     [](const NetcoreFolder& a, const NetcoreFolder& b) { return a.version < b.version; });
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        string_t candidate = with_separator(root) + it->name;
        if (is_file_exists(candidate + "/" + shim_name)) {
            out_folder = candidate;
            return true;
        }
    }
    return false;
}

void get_app_folders(const string_t& root, bool debug, std::vector<string_t>& list)
{
    std::vector<string_t> front, kestrine;
    if (!for_each_folder(root, [&](const std::string& name) {
            string_t folder = with_separator(root) + name;
            if (debug) {
                folder += "/debug";
                if (!is_file_exists(folder))
                    return;
            }
            if (name == "kestrine")
                kestrine.push_back(folder);
            else
                front.insert(front.begin(), folder);
        }))
        return;
    list.insert(list.begin(), front.begin(), front.end());
    list.insert(list.end(), kestrine.begin(), kestrine.end());
}

string_t join(const std::vector<string_t>& list, char separator, bool unique)
{
    string_t result;
    std::vector<string_t> seen;
    bool first = true;
    for (const auto& item : list) {
        if (unique) {
            if (std::find(seen.begin(), seen.end(), item) != seen.end())
                continue;
            seen.push_back(item);
        }
        if (!first)
            result += separator;
        result += item;
        first = false;
    }
    return result;
}

string_t join_unique(const std::vector<string_t>& list, char separator) { return join(list, separator, true); }

string_t join_to_full_path(const string_t& base, const std::vector<string_t>& list, char separator)
{
    string_t result;
    for (const auto& item : list) {
        result += path_is_relative(item) ? build_path(base, item) : item;
        result += separator;
    }
    while (!result.empty() && result.back() == separator)
        result.pop_back();
    return result;
}

void out_vprintf(const char* format, va_list args)
{
    vfprintf(stdout, format, args);
    fputs("\r\n", stdout);
    fflush(stdout);
}

void err_vprintf(const char* format, va_list args)
{
    vfprintf(stderr, format, args);
    fputs("\r\n", stderr);
    fflush(stderr);
}

} // namespace pal

bool split(const std::string& text, std::pair<std::string, std::string>& out)
{
    size_t dot = text.find('.');
    if (dot == std::string::npos || text.find('.', dot + 1) != std::string::npos)
        return false;
    out = {text.substr(0, dot), text.substr(dot + 1)};
    return true;
}

bool cxxaw_isdigitstr(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string cxxaw_substr(const std::string& text, size_t position, size_t count)
{
    return position > text.size() ? std::string() : text.substr(position, count);
}

bool try_parse_int(const std::string& text, int& out)
{
    if (!cxxaw_isdigitstr(text))
        return false;
    errno = 0;
    char* end = nullptr;
    long value = strtol(text.c_str(), &end, 10);
    if (errno == ERANGE || *end || value > INT_MAX)
        return false;
    out = (int)value;
    return true;
}

bool try_parse(const std::string& folder_name, NetcoreVersion& out)
{
    static const std::string prefix = "netcore";
    if (folder_name.compare(0, prefix.size(), prefix) != 0)
        return false;
    std::pair<std::string, std::string> parts;
    NetcoreVersion version;
    if (!split(cxxaw_substr(folder_name, prefix.size(), std::string::npos), parts) ||
        !try_parse_int(parts.first, version.major) || !try_parse_int(parts.second, version.minor))
        return false;
    out = version;
    return true;
}
