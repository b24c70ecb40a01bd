# Sourced by tools/test: runs suites side by side and judges each by its own exit status.
#   suites_begin             makes this run's folder of logs ($suites_logs), removed when the run exits
#   suite_start NAME CMD...  runs CMD aside, its output into NAME's log and its temporary folder ($TMPDIR) one of
#                            its own, removed when it ends; prints NAME's one-line result then
#   suites_end               waits for every suite, lists what each skipped by reason and the logs of the failing
#                            ones; false when any failed
suites=""
suites_begin() {
    suites_logs=$(mktemp -d)
    trap 'rm -rf "$suites_logs"' EXIT
}
suite_summary() { # log: ctest's summary line, else pytest's, else the last line that is not blank
    line=$(grep -E '^[0-9]+% tests passed' "$1" | tail -n 1)
    [ -n "$line" ] || line=$(grep -E '^(=+ )?[0-9]+ (passed|failed|errors?)\b.* in [0-9.]+s' "$1" | tail -n 1)
    [ -n "$line" ] || line=$(grep -v '^[[:space:]]*$' "$1" | tail -n 1)
    echo "$line"
}
suite_start() {
    name=$1
    shift
    suites="$suites $name"
    (
        began=$(date +%s)
        # Into the log file itself, never through a pipe: the status is the suite's own, not the last command's.
        export TMPDIR="$suites_logs/$name.tmp"
        mkdir -p "$TMPDIR"
        "$@" > "$suites_logs/$name.log" 2>&1
        status=$?
        rm -rf "$suites_logs/$name.tmp"
        echo $status > "$suites_logs/$name.status"
        if [ $status = 0 ]; then result=passed; else result=failed; fi
        printf '%-16s %s  %s  (%s s)\n' "$name" "$result" "$(suite_summary "$suites_logs/$name.log")" \
            $(($(date +%s) - began))
    ) &
}
suites_end() {
    wait
    # What each suite skipped, by the reason its tests printed (pytest's -rs): a row that cannot run on a build
    # says what it lacks there.
    for name in $suites; do
        skipped=$(grep '^SKIPPED ' "$suites_logs/$name.log")
        [ -z "$skipped" ] || { echo "$name skipped, by reason:"; echo "$skipped" | sed 's/^SKIPPED /  /'; }
    done
    failed=""
    for name in $suites; do
        status=$(cat "$suites_logs/$name.status" 2>/dev/null)
        [ "$status" = 0 ] && continue
        echo "=== $name: failed (status ${status:-unknown}) ==="
        cat "$suites_logs/$name.log"
        failed="$failed $name (status ${status:-unknown})"
    done
    [ -n "$failed" ] || return 0
    echo "failing suites:$failed"
    return 1
}
