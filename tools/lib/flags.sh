# Sourced by every tool that takes flags or arguments ($tool set to the tool's name, usage_text defined): its
# usage on a wrong flag or value, and a flag given twice refused by name, not taken with the last one winning.
#   usage            the tool's usage on standard error, then exit status 2
#   flag_once FLAG   refuses FLAG with the usage when it was given before
usage() {
    usage_text >&2
    exit 2
}
flags_seen=""
flag_once() {
    case " $flags_seen " in
        *" $1 "*) echo "$tool: $1 given twice" >&2; usage ;;
    esac
    flags_seen="$flags_seen $1"
}
