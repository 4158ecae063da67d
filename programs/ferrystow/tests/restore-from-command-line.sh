#!/bin/sh
# Runs under Xvfb: starts the wizard with an archive on its command line, presses Next on the
# (still empty) folder page, types the folder, Next to the review page and Next again; ends the
# wizard once the restore has written its last file.
# Arguments: wizard executable, archive, folder, a file the restore writes last.
set -eu
exe=$1 archive=$2 folder=$3 last=$4
"$exe" "$archive" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
waitfor() { timeout 20 sh -c "until $1; do sleep 0.05; done"; }

win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Ferrystow$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$win")"
next() { xdotool mousemove $((X + WIDTH - 20)) $((Y + HEIGHT - 8)) click 1; }

next
waitfor "grep -q 'Please select a folder' '$TALLOWBY_TRANSCRIPT'"
xdotool windowfocus --sync "$win"
xdotool type --delay 2 "$folder"
next
next
waitfor "test -f '$last'"
