# Sourced by tools/test: runs suites side by side and judges each by its own exit status.
#   suites_begin             makes this run's folder of logs ($suites_logs), removed when the run exits
#   suite_start NAME CMD...  runs CMD aside, its output into NAME's log, its temporary folder ($TMPDIR) one of
#                            its own; when it ends, what it left there fails it and is listed in its log, then
#                            the folder is removed; prints NAME's one-line result then. A suite still running
#                            after $TARNEX_SUITE_LIMIT seconds (7200) is ended and fails.
#   suite_work NAME          a folder of NAME's own for what it keeps by design (pytest's base temporary
#                            folder), made when it starts, removed unchecked when it ends
#   suite_replay NAME CMD... the command that runs NAME again as this run ran it, said when NAME fails (given
#                            before suite_start; else it is the suite's own command)
#   suites_end               waits for every suite, saying every $TARNEX_SUITE_NOTE_EVERY seconds (180) which
#                            still run and for how long; lists what each skipped by reason and the logs of the
#                            failing ones, each closed by its failed tests (pytest's FAILED and ERROR lines,
#                            ctest's list) and the command that replays it; closes with one line: every suite
#                            passed, or those that failed, and the run's time to the nearest minute (from
#                            $run_began, the caller's start in seconds, where it is set); false when any failed
suites=""
suites_began=${run_began:-$(date +%s)}
suites_begin() {
    suites_logs=$(mktemp -d)
    trap 'rm -rf "$suites_logs"' EXIT
}
suite_work() {
    echo "$suites_logs/$1.work"
}
suite_replay() {
    name=$1
    shift
    for word in "$@"; do  # each word as the shell reads it back, quoted where it needs to be
        case "$word" in
            *[!A-Za-z0-9_./=:,+@%-]* | "") printf "'%s' " "$(printf '%s' "$word" | sed "s/'/'\\\\''/g")" ;;
            *) printf '%s ' "$word" ;;
        esac
    done | sed 's/ $//' > "$suites_logs/$name.replay"
}
suite_failures() { # log: the failed tests pytest (-rfE) or ctest lists in it
    grep -E '^(FAILED|ERROR) ' "$1"
    sed -n '/^The following tests FAILED:/,/^[^[:space:]]/p' "$1" | grep -E '^[[:space:]]+[0-9]+ - ' |
        sed 's/^[[:space:]]*//'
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
    date +%s > "$suites_logs/$name.began"
    [ -e "$suites_logs/$name.replay" ] || suite_replay "$name" "$@"
    (
        began=$(date +%s)
        log="$suites_logs/$name.log"
        limit=${TARNEX_SUITE_LIMIT:-7200}
        # Into the log file itself, never through a pipe: the status is the suite's own, not the last command's.
        export TMPDIR="$suites_logs/$name.tmp"
        mkdir -p "$TMPDIR" "$(suite_work "$name")"
        # In tools/test's process group (--foreground), so that an interrupt reaches the suite too.
        timeout --foreground --kill-after=30 "$limit" "$@" > "$log" 2>&1
        status=$?
        summary=$(suite_summary "$log")
        if [ $(($(date +%s) - began)) -ge "$limit" ] && { [ $status = 124 ] || [ $status = 137 ]; }; then
            summary="ended after its time limit of $limit s; last: $summary"
            echo "tools/test: ended after its time limit of $limit s (TARNEX_SUITE_LIMIT)" >> "$log"
        fi
        # What the suite left in the system's temporary folder, which its tests and their children must leave
        # as they found it: named before the folder goes.
        left=$(ls -A "$TMPDIR")
        if [ -n "$left" ]; then
            [ $status != 0 ] || status=1
            summary="left in its temporary folder: $(echo "$left" | paste -sd' ' -)${summary:+; $summary}"
            { echo "tools/test: left in the suite's temporary folder (\$TMPDIR):"; echo "$left" | sed 's/^/  /'; } >> "$log"
        fi
        rm -rf "$TMPDIR" "$(suite_work "$name")"
        echo $status > "$suites_logs/$name.status"
        if [ $status = 0 ]; then result=passed; else result=failed; fi
        printf '%-16s %s  %s  (%s s)\n' "$name" "$result" "$summary" $(($(date +%s) - began))
    ) &
}
suites_still_running() { # the suites without a status yet, each with how long it has run: "NAME (N s)"
    now=$(date +%s)
    for name in $suites; do
        [ -e "$suites_logs/$name.status" ] || echo "$name ($((now - $(cat "$suites_logs/$name.began"))) s)"
    done
}
suites_end() {
    every=${TARNEX_SUITE_NOTE_EVERY:-180}
    waited=0
    while running=$(suites_still_running) && [ -n "$running" ]; do
        [ $waited = 0 ] || [ $((waited % every)) != 0 ] || echo "still running: $(echo "$running" | paste -sd, - | sed 's/,/, /g')"
        sleep 1
        waited=$((waited + 1))
    done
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
        # Its own last lines: what failed, and how to run it again with this run's seed.
        failures=$(suite_failures "$suites_logs/$name.log")
        if [ -n "$failures" ]; then
            echo "--- $name: failed tests:"
            echo "$failures" | sed 's/^/  /'
        else
            echo "--- $name: no test named as failed (its log above says why it failed)"
        fi
        [ ! -s "$suites_logs/$name.replay" ] || echo "--- $name replays with: $(cat "$suites_logs/$name.replay")"
        failed="$failed $name (status ${status:-unknown})"
    done
    took=$(($(date +%s) - suites_began))
    [ $took -lt 120 ] && took="$took s" || took="$(((took + 30) / 60)) min"
    if [ -z "$failed" ]; then
        echo "every suite passed:$suites (in $took)"
        return 0
    fi
    echo "failing suites:$failed (in $took)"
    return 1
}
