# Sourced by the tools that take flags ($tool set to the tool's name, usage defined): a flag given twice is
# refused by name, not taken with the last one winning.
#   flag_once FLAG   refuses FLAG with the usage when it was given before
flags_seen=""
flag_once() {
    case " $flags_seen " in
        *" $1 "*) echo "$tool: $1 given twice" >&2; usage ;;
    esac
    flags_seen="$flags_seen $1"
}
