#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A new player's first hour on a desktop without a tray: the first start without a feed address asks
# for one and polls nothing; saving one starts the first pass. The running Warmap answers --history,
# --recent, --show and --quit; closing its window says once how to come back; its context menu holds
# the tray menu. --quit with none running starts none.
source "$(dirname "$0")/lib.sh"

start_display
start_feedsim --seed 18 --steps 1
requests() { curl -fsS --noproxy '*' "$FEED_BASE/control/requests" 2> /dev/null || echo 0; }
DIALOG_TITLE='^Warmap — Einstellungen$'
CONF="$XDG_CONFIG_HOME/warmap/warmap.conf"
mkdir -p "$WORK/tmp"
TEMP_FOLDER="$WORK/tmp"
ask() { TMPDIR="$TEMP_FOLDER" timeout 20 "$WARMAP_BIN" "$@" > "$WORK/ask.log" 2>&1; }

# A first start: no address anywhere, no saved copies.
env -u WARMAP_FEED_BASE TMPDIR="$TEMP_FOLDER" "$WARMAP_BIN" > "$WORK/warmap.log" 2>&1 &
WARMAP_PID=$!
PIDS+=($WARMAP_PID)
check "the first start opens the settings window" wait_for 20 has_visible_window "$DIALOG_TITLE"
check "over the Warmap window" has_visible_window "$MAIN_TITLE"
sleep 5  # a pass would have come 3 s after start
check "nothing is polled ($(requests) requests)" test "$(requests)" -eq 0
check "and no box waits for an answer" test -z "$(visible_window_id '^Warmap$')"
DIALOG=$(visible_window_id "$DIALOG_TITLE")
screenshot "$ARTIFACTS/first-start.png"
screenshot "$ARTIFACTS/first-start-settings.png" "$DIALOG"
# The address field has the keyboard focus: typing goes there.
xdotool windowfocus --sync "$DIALOG"
sleep 0.3
xdotool type "$FEED_BASE"
xdotool key Return
dialog_closed() { ! has_visible_window "$DIALOG_TITLE"; }
check "OK saves the typed address and closes the window" wait_for 10 dialog_closed
check "the file holds it" grep -qx "base=$FEED_BASE" "$CONF"
whole_pass() { [ "$(requests)" -ge 4 ]; }
check "the first pass follows within seconds" wait_for 10 whole_pass
copies_saved() { [ "$(ls "$TEMP_FOLDER" | grep -c '_lastkeeps\.xml$')" -eq 4 ]; }
check "and saves the four feeds" wait_for 10 copies_saved

# The running Warmap answers later starts.
status=0
ask --history || status=$?
check "--history hands over (status $status)" test "$status" -eq 0
check "and the history window opens" wait_for 15 has_visible_window '^Warmap — Verlauf$'
status=0
ask --recent || status=$?
check "--recent hands over (status $status)" test "$status" -eq 0
check "and \"Letzte Meldungen\" opens" wait_for 10 has_visible_window 'Letzte Meldungen$'

# Its context menu is the tray menu. (Without a window manager the two windows lie over it.)
MAIN=$(visible_window_id "$MAIN_TITLE")
xdotool windowraise "$MAIN"
sleep 0.3
read -r x y w h < <(geometry "$MAIN")
xdotool mousemove $((x + 300)) $((y + 300)) click 3
check "a right click on the map opens the tray menu" wait_for 5 has_menu
screenshot "$ARTIFACTS/context-menu.png"
xdotool key Escape
no_menu() { ! has_menu; }
wait_for 5 no_menu || true

# Closed without a tray: a note says once how to come back; --show brings the window back.
xdotool mousemove $((x + 400)) $((y + 10)) click 1
no_main() { [ -z "$(visible_window_id "$MAIN_TITLE")" ]; }
check "the close button removes the Warmap window" wait_for 5 no_main
check "a note says that Warmap keeps watching" wait_for 5 has_visible_window '^Warmap$'
screenshot "$ARTIFACTS/no-tray-note.png" "$(visible_window_id '^Warmap$')"
answer_box
status=0
ask --show || status=$?
check "--show hands over (status $status)" test "$status" -eq 0
check "and the Warmap window is back" wait_for 10 has_visible_window "$MAIN_TITLE"
MAIN=$(visible_window_id "$MAIN_TITLE")
read -r x y w h < <(geometry "$MAIN")
xdotool mousemove $((x + 400)) $((y + 10)) click 1
wait_for 5 no_main || true
sleep 1
check "a second close brings no second note" test -z "$(visible_window_id '^Warmap$')"

# The end, from another start; then --quit finds none and starts none.
status=0
ask --quit || status=$?
check "--quit ends the running Warmap (status $status)" test "$status" -eq 0
check "which is gone" wait_for 15 warmap_ended
check "leaving no socket in the runtime folder" test ! -e "$XDG_RUNTIME_DIR/warmap.socket"
status=0
ask --quit || status=$?
check "--quit with none running ends with 0 (saw $status)" test "$status" -eq 0
check "and says so" grep -q 'Warmap läuft nicht' "$WORK/ask.log"
check "starting none" test -z "$(window_id "$MAIN_TITLE")"

# With none running, a start with --history or --recent is the Warmap that opens that window.
for option in --history --recent; do
    [ "$option" = --history ] && title='^Warmap — Verlauf$' || title='Letzte Meldungen$'
    TMPDIR="$TEMP_FOLDER" "$WARMAP_BIN" "$option" > "$WORK/warmap.log" 2>&1 &
    WARMAP_PID=$!
    PIDS+=($WARMAP_PID)
    check "$option with none running starts Warmap with that window" wait_for 20 has_visible_window "$title"
    check "beside the Warmap window" has_visible_window "$MAIN_TITLE"
    ask --quit || true
    check "which --quit ends again" wait_for 15 warmap_ended
done

# An address with a password in the environment is passed over, logged without it, and Warmap asks
# again, though the file holds a good one: no pass goes anywhere the player did not mean.
before=$(requests)
WARMAP_FEED_BASE="http://alice:s3cret@127.0.0.1:1" TMPDIR="$TEMP_FOLDER" "$WARMAP_BIN" > "$WORK/warmap.log" 2>&1 &
WARMAP_PID=$!
PIDS+=($WARMAP_PID)
check "a bad WARMAP_FEED_BASE opens the settings window" wait_for 20 has_visible_window "$DIALOG_TITLE"
sleep 4
check "and polls nothing" test "$(requests)" -eq "$before"
said=$(grep -c '^warmap.settings: WARMAP_FEED_BASE "http://127.0.0.1:1" is not used' "$WORK/warmap.log" || true)
check "one warmap.settings line says so (saw $said)" test "$said" -eq 1
check "never with the password" test "$(grep -c -e s3cret -e alice "$WORK/warmap.log" || true)" -eq 0
screenshot "$ARTIFACTS/refused-address.png" "$(visible_window_id "$DIALOG_TITLE")"
ask --quit || true
check "--quit ends it" wait_for 15 warmap_ended
finish
