#!/usr/bin/env bash
# Starts the real quillmere binary on a virtual X display (Xvfb) with a stand-in xdg-open first on
# PATH that records its arguments, loads data/contacts.txt through the open dialog, makes the first
# row current with Home, runs Utils > "Send Email" from the menu (through the keyboard: Alt, then
# the arrow keys) and checks that the desktop was handed "mailto:" and that row's address. Then
# ends the program (Yes to the exit question).
#
#   SendEmailSmokeTest.sh <quillmere binary>
#
# A window shown before the main window (a start-up box) is closed with Enter. Every wait polls
# with a deadline.
set -euo pipefail

if [ -z "${QUILLMERE_SMOKE_DISPLAY:-}" ]; then
    exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
        env QUILLMERE_SMOKE_DISPLAY=1 "$0" "$@"
fi

binary=$1
sample="$(cd "$(dirname "$0")" && pwd)/data/contacts.txt"
expected_link="mailto:ada.lovelace@analytical.example"
timeout_seconds=45 # generous: a loaded machine may take long to start the first window
unset QT_QPA_PLATFORM # the real X display, not the tests' offscreen platform
# Qt asks these before xdg-open; the desktop's own settings stay out of the way.
unset BROWSER DEFAULT_BROWSER

fail() {
    echo "send email smoke test: $*" >&2
    exit 1
}

work=$(mktemp -d)
pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The stand-in handler: one line per argument, one file per call.
mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<'STANDIN'
#!/bin/sh
printf '%s\n' "$@" >"$QUILLMERE_LINKS/$$.call"
STANDIN
chmod +x "$work/bin/xdg-open"
mkdir "$work/links"
export QUILLMERE_LINKS="$work/links"
export PATH="$work/bin:$PATH"
# The program's settings stay in the scratch folder.
export XDG_CONFIG_HOME="$work/config"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

# Runs the command until it succeeds and prints its output; fails after the deadline.
poll() {
    local what=$1
    shift
    local deadline=$((SECONDS + timeout_seconds))
    local output
    until output=$("$@" 2>/dev/null) && [ -n "$output" ]; do
        [ $SECONDS -lt $deadline ] || fail "timed out waiting for $what"
        sleep 0.1
    done
    echo "$output"
}

# Without a window manager nothing gives a new window the keyboard focus, so each window the test
# types into is focused first.
press() {
    xdotool windowfocus --sync "$1"
    xdotool key --clearmodifiers "$2"
}

gone() {
    poll "$1 to close" bash -c "xdotool search --onlyvisible --name '$2' >/dev/null || echo gone" >/dev/null
}

"$binary" &
pid=$!

# The main window, once any window shown before it has been closed with Enter.
main_title='^Quillmere 1\.0 - Tarnwick$'
deadline=$((SECONDS + timeout_seconds))
until main_window=$(xdotool search --onlyvisible --name "$main_title" 2>/dev/null | head -n 1) \
    && [ -n "$main_window" ]; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for the main window"
    kill -0 $pid 2>/dev/null || fail "the program ended before its main window showed"
    if other=$(xdotool search --onlyvisible --pid $pid --name '.' 2>/dev/null | head -n 1) \
        && [ -n "$other" ]; then
        press "$other" Return || true
    fi
    sleep 0.2
done

press "$main_window" ctrl+o
open_dialog=$(poll "the open dialog" xdotool search --onlyvisible --name '^Open$' | head -n 1)
xdotool windowfocus --sync "$open_dialog"
xdotool type --delay 2 "$sample"
xdotool key Return
files_box=$(poll "the box counting the chosen files" xdotool search --onlyvisible --name '^Information$' | head -n 1)
press "$files_box" Return
gone "the box counting the chosen files" '^Information$'

# Home is a plain cursor-key move: the first row becomes current.
press "$main_window" Home
# Alt alone opens keyboard navigation of the menu bar: File, then Utils; Down opens Utils on
# "Edit Selected Email"; three more steps pass "Delete Selected Emails" and "Clear All Emails" to
# "Send Email".
press "$main_window" alt
xdotool key --delay 100 Right Down Down Down Down Return

links=$(poll "the link handed to xdg-open" bash -c "cat '$work/links/'*.call 2>/dev/null")
[ "$links" = "$expected_link" ] || fail "xdg-open was given '$links', expected '$expected_link'"

press "$main_window" ctrl+x
question=$(poll "the exit question" xdotool search --onlyvisible --name '^Information$' | head -n 1)
press "$question" Return
poll "the program to end" bash -c "kill -0 $pid 2>/dev/null || echo ended" >/dev/null
status=0
wait $pid || status=$?
pid=
[ $status -eq 0 ] || fail "the program ended with status $status"
[ "$(ls "$work/links" | wc -l)" -eq 1 ] || fail "more than one link was handed out"
[ ! -e "$work/config/quillmere.INI" ] || fail "the settings file was written although the form was never shown"
echo "send email smoke test: Utils > Send Email handed xdg-open '$links'"
