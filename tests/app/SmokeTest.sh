#!/usr/bin/env bash
# Starts the real quillmere binary on a virtual X display (Xvfb), checks that the About dialog is
# the first window shown, that Escape leaves it open and Enter closes it, that the main window
# appears only then, loads data/contacts.txt through the real open dialog (the box that counts the
# chosen files proves the dialog handed the file over), renames the first row in the Edit Email
# dialog (F3), deletes the second row (Del, Yes), saves the list through the real save dialog
# (Ctrl+S, a name typed without extension) and compares the file's bytes, then answers the exit
# question once with Esc (No: the program must keep running) and once with Enter (Yes, the default
# button: the program must end
# with status 0).
#
#   SmokeTest.sh <quillmere binary> [main-window.png [about.png]]
#
# With a second argument it also clicks a row and saves a picture of the main window, with a third
# a picture of the About dialog (docs/main-window.png and docs/about-dialog.png are made this way).
# Every wait polls with a deadline; only the check that Escape leaves the dialog open waits a fixed
# half second, since nothing announces that a window stayed.
set -euo pipefail

if [ -z "${QUILLMERE_SMOKE_DISPLAY:-}" ]; then
    exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
        env QUILLMERE_SMOKE_DISPLAY=1 "$0" "$@"
fi

binary=$1
screenshot=${2:-}
about_screenshot=${3:-}
sample="$(cd "$(dirname "$0")" && pwd)/data/contacts.txt"
timeout_seconds=45 # generous: a loaded machine may take long to start the first window
unset QT_QPA_PLATFORM # the real X display, not the tests' offscreen platform

fail() {
    echo "smoke test: $*" >&2
    exit 1
}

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

work=$(mktemp -d)
"$binary" &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT

# Without a window manager nothing gives a new window the keyboard focus, so each window the test
# types into is focused first.
press() {
    xdotool windowfocus --sync "$1"
    xdotool key --clearmodifiers "$2"
}

main_title='^Quillmere 1\.0 - Tarnwick$'
about_title='^About Quillmere$'

# Wait until no window of the given title is shown any more.
gone() {
    poll "$1 to close" bash -c "xdotool search --onlyvisible --name '$2' >/dev/null || echo gone" >/dev/null
}

# The About dialog comes first; the main window is shown only once it is closed.
about=$(poll "the About dialog" xdotool search --onlyvisible --name "$about_title" | head -n 1)
! xdotool search --onlyvisible --name "$main_title" >/dev/null || fail "the main window showed before the About dialog"
if [ -n "$about_screenshot" ]; then
    sleep 0.3 # only the picture waits here (for the dialog to be painted)
    import -window "$about" "$about_screenshot"
fi
press "$about" Escape
sleep 0.5
xdotool search --onlyvisible --name "$about_title" >/dev/null || fail "Escape closed the About dialog"
! xdotool search --onlyvisible --name "$main_title" >/dev/null || fail "the main window showed while the About dialog was open"
press "$about" Return
gone "the About dialog" "$about_title"

main_window=$(poll "the main window" xdotool search --onlyvisible --name "$main_title" | head -n 1)

press "$main_window" ctrl+o
open_dialog=$(poll "the open dialog" xdotool search --onlyvisible --name '^Open$' | head -n 1)
xdotool windowfocus --sync "$open_dialog"
xdotool type --delay 2 "$sample"
xdotool key Return
files_box=$(poll "the box counting the chosen files" xdotool search --onlyvisible --name '^Information$' | head -n 1)
press "$files_box" Return
gone "the box counting the chosen files" '^Information$'

if [ -n "$screenshot" ]; then
    xdotool windowfocus --sync "$main_window"
    xdotool mousemove --window "$main_window" --sync 60 120
    sleep 0.3 # only the picture waits here (for the hover and then the click to be painted)
    xdotool click 1
    sleep 0.3
    import -window "$main_window" "$screenshot"
fi

# Edit: Home makes the first row current, F3 opens the Edit Email dialog with the name box
# focused; the new name holds a comma, so the file must quote it. Enter presses OK.
press "$main_window" Home
press "$main_window" F3
edit_dialog=$(poll "the Edit Email dialog" xdotool search --onlyvisible --name '^Edit Email$' | head -n 1)
press "$edit_dialog" ctrl+a
xdotool type --delay 2 "Lovelace, Ada"
xdotool key Return
gone "the Edit Email dialog" '^Edit Email$'

# Delete: Down makes the second row current and the only selected one; Enter answers Yes.
press "$main_window" Down
press "$main_window" Delete
question=$(poll "the delete question" xdotool search --onlyvisible --name '^Information$' | head -n 1)
press "$question" Return
gone "the delete question" '^Information$'

# Save: the name is typed without extension, so ".csv" is added; the success box closes with Enter.
press "$main_window" ctrl+s
save_dialog=$(poll "the save dialog" xdotool search --onlyvisible --name '^Save As$' | head -n 1)
xdotool windowfocus --sync "$save_dialog"
xdotool type --delay 2 "$work/saved"
xdotool key Return
saved_box=$(poll "the box reporting the saved file" xdotool search --onlyvisible --name '^Information$' | head -n 1)
press "$saved_box" Return
gone "the box reporting the saved file" '^Information$'
printf '%s\r\n' 'EmailName,EmailAddress' '"Lovelace, Ada",ada.lovelace@analytical.example' \
    'grace.hopper,grace.hopper@cobol.example' 'alan.turing,alan.turing@bletchley.example' \
    'margaret.hamilton,margaret.hamilton@apollo.example' \
    'edsger.dijkstra,edsger.dijkstra@structured.example' 'barbara.liskov,barbara.liskov@clu.example' \
    'donald.knuth,donald.knuth@taocp.example' 'john.mccarthy,john.mccarthy@lisp.example' \
    'frances.allen,frances.allen@ibm.example' >"$work/expected.csv"
[ -f "$work/saved.csv" ] || fail "no file saved.csv (the default extension was not added)"
cmp "$work/expected.csv" "$work/saved.csv" || fail "the saved file differs from the expected bytes"

# Esc answers No: the window stays and the program runs on.
press "$main_window" ctrl+x
question=$(poll "the exit question" xdotool search --onlyvisible --name '^Information$' | head -n 1)
press "$question" Escape
gone "the exit question" '^Information$'
kill -0 $pid 2>/dev/null || fail "the program ended although the exit question was answered No"
xdotool search --onlyvisible --name '^Quillmere 1\.0 - Tarnwick$' >/dev/null || fail "the main window went away after No"

# Enter presses Yes, the default button: the program ends.
press "$main_window" ctrl+x
question=$(poll "the exit question" xdotool search --onlyvisible --name '^Information$' | head -n 1)
press "$question" Return
poll "the program to end" bash -c "kill -0 $pid 2>/dev/null || echo ended" >/dev/null
trap - EXIT
rm -rf "$work"
status=0
wait $pid || status=$?
[ $status -eq 0 ] || fail "the program ended with status $status"
echo "smoke test: About dialog first (Escape kept it, Enter closed it), then the main window, a file loaded through the open dialog, a row edited, a row deleted, the list saved as CSV with the expected bytes, No kept the program, Yes ended it with status 0"
