# Sourced by the tools that take a CPython label ($root set): what they say of one that tools/pythons lists not.
#   cpython_listed TOOL LABEL   true when tools/pythons lists LABEL; else says why on standard error (a version
#                               older than the module supports, or none such on this machine, with those found)
cpython_listed() {
    listed=$("$root/tools/pythons" | cut -d= -f1)
    echo "$listed" | grep -qxF -- "$2" && return 0
    if echo "$2" | grep -Eq '^(2\.[0-9]+|3\.[0-7])(-debian|-dbg)?$'; then
        echo "$1: CPython $2 is older than 3.8, the oldest the module is built for" >&2
    else
        echo "$1: no CPython $2 on this machine; tools/pythons lists those found:" >&2
        echo "$listed" | sed 's/^/  /' >&2
    fi
    return 1
}
