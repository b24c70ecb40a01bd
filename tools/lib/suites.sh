# Sourced by tools/test: runs suites side by side and judges each by its own exit status.
#   suites_begin             makes this run's folder of logs ($suites_logs), removed when the run exits
#   suite_start NAME CMD...  runs CMD aside, its output into NAME's log, its temporary folder ($TMPDIR) one of
#                            its own; when it ends, what it left there fails it and is listed in its log, then
#                            the folder is removed. A suite still running after $TARNEX_SUITE_LIMIT seconds
#                            (7200) is ended and fails.
#   suite_work NAME          a folder of NAME's own for what it keeps by design (pytest's base temporary
#                            folder), made when it starts, removed unchecked when it ends
#   suite_replay NAME CMD... the command that runs NAME again as this run ran it, said when NAME fails (given
#                            before suite_start; else it is the suite's own command)
#   suite_replay_tests NAME CMD...
#                            the command that runs some of NAME's tests as this run ran them, given their
#                            pytest ids after it (else it is NAME's replay, given ctest's -R): with the tests
#                            that failed, said beside NAME's replay
#   suites_end               the one writer of what the suites say while they run: prints each suite's line
#                            (its name, passed or failed, its summary, its time till then) as it ends, and every
#                            $TARNEX_SUITE_NOTE_EVERY seconds (180) by the clock which still run and for how
#                            long, a note at most one turn of its loop late; then lists what each skipped by
#                            reason and the logs of the failing ones, each closed by its failed tests (pytest's
#                            FAILED and ERROR lines, ctest's list) and the commands that replay it and them;
#                            closes with one line: every suite passed, or those that failed, and the run's time
#                            to the nearest minute (from $run_began, the caller's start in seconds, where it is
#                            set); false when any failed. $TARNEX_SUITE_LISTING_PAUSE (seconds, for the runner's
#                            own tests) makes each turn's listing of the suites that ended take that long more.
suites=""
suites_began=${run_began:-$(date +%s)}
suites_begin() {
    suites_logs=$(mktemp -d)
    trap 'rm -rf "$suites_logs"' EXIT
}
suite_work() {
    echo "$suites_logs/$1.work"
}
suite_words() { # words...: each as the shell reads it back, quoted where it needs to be, on one line
    for word in "$@"; do
        case "$word" in
            *[!A-Za-z0-9_./=:,+@%-]* | "") printf "'%s' " "$(printf '%s' "$word" | sed "s/'/'\\\\''/g")" ;;
            *) printf '%s ' "$word" ;;
        esac
    done | sed 's/ $//'
}
suite_replay() {
    name=$1
    shift
    suite_words "$@" > "$suites_logs/$name.replay"
}
suite_replay_tests() {
    name=$1
    shift
    suite_words "$@" > "$suites_logs/$name.replay-tests"
}
suite_failures() { # log: the failed tests pytest (-rfE) or ctest lists in it
    grep -E '^(FAILED|ERROR) ' "$1"
    sed -n '/^The following tests FAILED:/,/^[^[:space:]]/p' "$1" | grep -E '^[[:space:]]+[0-9]+ - ' |
        sed 's/^[[:space:]]*//'
}
suite_replay_of_failures() { # name, its failed tests as suite_failures lists them: the command that runs them alone
    replay=$(cat "$suites_logs/$1.replay-tests" 2>/dev/null || cat "$suites_logs/$1.replay")
    # pytest's ids, each whole (its parameters' brackets may hold " - " too) and absolute: pytest names them
    # from the folder it ran in, this one.
    ids=$(echo "$2" | sed -n -E 's/^(FAILED|ERROR) //p' | awk '{
        id = $0; depth = 0
        for (i = 1; i <= length($0); i++) {
            c = substr($0, i, 1)
            if (c == "[") depth++
            else if (c == "]") depth--
            else if (depth <= 0 && substr($0, i, 3) == " - ") { id = substr($0, 1, i - 1); break }
        }
        if (id !~ /^\//) id = ENVIRON["PWD"] "/" id
        if (!seen[id]++) print id  # a test that failed and then erred in its teardown: once
    }')
    # ctest's names, as a regular expression that matches them alone.
    names=$(echo "$2" | sed -n 's/^[0-9][0-9]* - \(.*\) ([^()]*)$/\1/p' | sed 's/[][\\.*^$+?(){}|]/\\&/g' |
        paste -sd'|' -)
    if [ -n "$ids" ]; then
        saved_ifs=$IFS
        IFS='
'
        set -f
        set -- $ids
        set +f
        IFS=$saved_ifs
        echo "$replay $(suite_words "$@")"
    elif [ -n "$names" ]; then
        echo "$replay $(suite_words -R "^($names)\$")"
    fi
}
suite_seconds() { # name, a time: the seconds from its start to that time
    echo $(($2 - $(cat "$suites_logs/$1.began")))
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
    began=$(date +%s)
    echo "$began" > "$suites_logs/$name.began"
    [ -e "$suites_logs/$name.replay" ] || suite_replay "$name" "$@"
    (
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
        if [ $status = 0 ]; then result=passed; else result=failed; fi
        # Its line for suites_end to print, whole before its status says that it ended; its time is added
        # there, by the clock the notes read, so that no note gives it more.
        printf '%-16s %s  %s' "$name" "$result" "$summary" > "$suites_logs/$name.line"
        echo $status > "$suites_logs/$name.status"
    ) &
}
suites_end() {
    every=${TARNEX_SUITE_NOTE_EVERY:-180}
    # The notes fall due by the clock, every $every s from here, however long a turn of the loop takes: each
    # said at the first turn on or after its time, and a time that passed within a turn said once.
    due=$(($(date +%s) + every))
    running=$suites
    while :; do
        # A turn's listing, slowed by the runner's own tests as a loaded machine slows it.
        [ -z "${TARNEX_SUITE_LISTING_PAUSE:-}" ] || sleep "$TARNEX_SUITE_LISTING_PAUSE"
        now=$(date +%s)
        # The lines of the suites that ended, each printed once and here alone: a note names only those still
        # in $running.
        still=""
        for name in $running; do
            if [ -e "$suites_logs/$name.status" ]; then
                printf '%s  (%s s)\n' "$(cat "$suites_logs/$name.line")" $(suite_seconds "$name" "$now")
            else
                still="$still $name"
            fi
        done
        running=$still
        [ -n "$running" ] || break
        if [ "$now" -ge "$due" ]; then
            note=""
            for name in $running; do
                note="$note, $name ($(suite_seconds "$name" "$now") s)"
            done
            echo "still running: ${note#, }"
            due=$((due + ((now - due) / every + 1) * every))
        fi
        sleep 1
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
        again=$(suite_replay_of_failures "$name" "$failures")
        [ -z "$again" ] || echo "--- $name replays its failed tests with: $again"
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
