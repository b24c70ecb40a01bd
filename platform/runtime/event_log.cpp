#include "event_log.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <fcntl.h>
#include <unistd.h>

namespace standin {

namespace {

int log_fd() {
    // Opened once; a missing or unwritable file just disables the log.
    static int fd = [] {
        const char* path = std::getenv("TARNEX_STANDIN_LOG");
        if (!path || !*path)
            return -1;
        return ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }();
    return fd;
}

// The kinds TARNEX_STANDIN_LOG_KINDS names (comma-separated), read once; null when it is unset: every kind.
// A long run that only watches for errors keeps its log small so.
const std::set<std::string, std::less<>>* kinds() {
    static const auto* chosen = []() -> const std::set<std::string, std::less<>>* {
        const char* list = std::getenv("TARNEX_STANDIN_LOG_KINDS");
        if (!list)
            return nullptr;
        auto* found = new std::set<std::string, std::less<>>();
        std::string text = list;
        for (size_t start = 0; start <= text.size();) {
            size_t end = text.find(',', start);
            if (end == std::string::npos)
                end = text.size();
            found->insert(text.substr(start, end - start));
            start = end + 1;
        }
        return found;
    }();
    return chosen;
}

}  // namespace

bool logging(std::string_view kind) {
    if (log_fd() < 0)
        return false;
    const auto* chosen = kinds();
    return !chosen || chosen->count(kind) != 0;
}

void log_line(std::initializer_list<std::string_view> fields) {
    // The kind is the first field, or its start where a caller joined fields itself.
    std::string_view kind = fields.size() ? *fields.begin() : std::string_view();
    if (!logging(kind.substr(0, kind.find('\t'))))
        return;
    int fd = log_fd();
    std::string line;
    for (auto field : fields) {
        if (!line.empty())
            line += '\t';
        line.append(field.data(), field.size());
    }
    line += '\n';
    const char* p = line.data();
    size_t left = line.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0)
            return;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

std::string hex(const void* pointer) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(pointer)));
    return buffer;
}

std::string quoted(std::string_view utf8) {
    std::string out = "'";
    for (char c : utf8) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\'': out += "\\'"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    out += '\'';
    return out;
}

std::string quoted(const char* utf8) { return utf8 ? quoted(std::string_view(utf8)) : std::string("None"); }

}  // namespace standin
