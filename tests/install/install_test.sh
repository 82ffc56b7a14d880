#!/usr/bin/env bash
# The installed game: a real `cmake --install` into a temporary prefix, the
# tree it makes, the desktop files checked by the desktop's own validators, the
# flags, and then the installed program played under Xvfb: from a read-only
# prefix it finds its data in ../share/korvel and keeps its save in
# $XDG_DATA_HOME/korvel, saves, loads the save again on the next run; from a
# writable prefix it keeps the save beside itself. A new game quit from the
# town saves exactly a new game's record (as korvel-save writes it), and every
# run ends with exit status 0. While the first game runs, a second copy is
# turned away (exit 4, one line) and a recording replays beside it (exit 0).
# On the way: the window opens
# at 2x on a 1920 x 1080 screen, Alt+Enter fills the screen and back, and the
# pointer hits the title's buttons at 2x full screen and at 1x; the options
# dialog and the window's title are Japanese under a Japanese locale and
# English under an English one.
#
#   install_test.sh <build dir>
set -uo pipefail

build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
fail=0
say() { echo "install_test: $*"; }
bad() { echo "install_test: FAILED: $*"; fail=1; }
need_file() { [ -f "$1" ] || bad "missing $1"; }

tmp=$(mktemp -d /tmp/korvel-install-XXXXXX)
chmod 755 "$tmp"
xvfb_pid=""
wm_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  chmod -R u+w "$tmp" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# --- the tree ----------------------------------------------------------------
prefix=$tmp/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log"
  bad "cmake --install failed"
  exit 1
fi
need_file "$prefix/bin/korvel"
need_file "$prefix/bin/korvel_touch"
[ -x "$prefix/bin/korvel" ] || bad "bin/korvel is not executable"
need_file "$prefix/share/korvel/data.pac"
need_file "$prefix/share/locale/en/LC_MESSAGES/korvel.mo"
need_file "$prefix/share/man/man6/korvel.6.gz"
cmp -s "$prefix/share/korvel/data.pac" "$build/data.pac" || bad "installed data.pac differs from the build's"
[ -e "$prefix/bin/data.pac" ] && bad "data.pac installed beside the programs"
desktops=("$prefix"/share/applications/*.desktop)
[ "${#desktops[@]}" -eq 2 ] || bad "expected two desktop entries, found ${#desktops[@]}"
grep -q '^Exec=korvel$' "${desktops[@]}" || bad "no desktop entry starts korvel"
grep -q '^Exec=korvel_touch$' "${desktops[@]}" || bad "no desktop entry starts korvel_touch"
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
need_file "${metainfo[0]}"
# Every icon size, each a PNG of its own size (width and height from IHDR).
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/korvel.png
  need_file "$icon"
  [ -f "$icon" ] || continue
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || bad "$icon is $dims"
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "${desktops[@]}" || bad "desktop-file-validate refused the desktop entries"
else
  say "desktop-file-validate not installed: desktop entries not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "${metainfo[0]}" || bad "appstreamcli refused the metainfo"
else
  say "appstreamcli not installed: metainfo not validated"
fi

# --- the flags ---------------------------------------------------------------
# No display and the single-instance lock held by someone else: --help and
# --version still answer, so they open no window and take no lock.
export XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR"
chmod 777 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
lock=$XDG_RUNTIME_DIR/dUDEKorvel_01.lock
check_flag() {  # program, expected code, expected stdout start, expected stderr first line, args...
  local program=$1 code=$2 out=$3 err=$4
  shift 4
  env -u DISPLAY -u WAYLAND_DISPLAY flock "$lock" "$prefix/bin/$program" "$@" >"$tmp/out" 2>"$tmp/err"
  local got=$?
  [ "$got" -eq "$code" ] || bad "$program $*: exit $got, not $code"
  if [ -n "$out" ]; then
    [ "$(head -1 "$tmp/out")" = "$out" ] || bad "$program $*: stdout '$(head -1 "$tmp/out")'"
  else
    [ -s "$tmp/out" ] && bad "$program $*: wrote to stdout"
  fi
  if [ -n "$err" ]; then
    [ "$(head -1 "$tmp/err")" = "$err" ] || bad "$program $*: stderr '$(head -1 "$tmp/err")'"
    grep -q '^Usage: ' "$tmp/err" || bad "$program $*: no usage on stderr"
  else
    [ -s "$tmp/err" ] && bad "$program $*: wrote to stderr: $(head -1 "$tmp/err")"
  fi
}
check_flag korvel 0 "Usage: korvel [options]" "" --help
check_flag korvel 0 "KORVEL 1.50" "" --version
check_flag korvel_touch 0 "KORVEL 1.50TC" "" --version
check_flag korvel_touch 0 "Usage: korvel_touch [options]" "" --help
check_flag korvel 2 "" "korvel: unknown option '--bogus'" --bogus
check_flag korvel 2 "" "korvel: bad scale '0': a whole number from 1 to 16" --scale 0
check_flag korvel 2 "" "korvel: bad scale 'two': a whole number from 1 to 16" --scale two
check_flag korvel 2 "" "korvel: option '--scale' needs a value" --scale
check_flag korvel 2 "" "korvel: no data.pac at '$tmp/nowhere'" --data "$tmp/nowhere"

# --- playing the installed game under Xvfb -----------------------------------
# The lock file flock made above is root's: the player could not open it, and
# without it no copy would hold the lock.
rm -f "$lock"
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! command -v xprop >/dev/null; then
  say "Xvfb, xdotool or xprop not installed: the installed game was not played"
  [ "$fail" -eq 0 ] && exit 77
  exit 1
fi

# Xvfb writes its display number into the pipe once it takes clients.
mkfifo "$tmp/displayfd"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$tmp/displayfd" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r display <"$tmp/displayfd"
if [ -z "$display" ]; then
  bad "Xvfb did not start: $(head -3 "$tmp/xvfb.log")"
  exit 1
fi
export DISPLAY=:$display
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  # Ready once it names itself on the root window: xprop -spy reports the
  # root window's properties as they are and then every change.
  grep -q -m1 '^_NET_SUPPORTING_WM_CHECK(WINDOW): window id' < <(timeout 60 xprop -root -spy 2>/dev/null) ||
    bad "openbox did not name itself on the root window"
fi

# The player: root would write anywhere, so the read-only prefix is played
# by an unprivileged user.
player=()
home=$tmp/home
xdg=$tmp/xdg
mkdir -p "$home" "$xdg"
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$home" "$xdg"
  player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

# What the screen shows, through Debian's Python and its imaging library
# (see watch_screen.py): every wait below is for something the screen shows,
# and a key or a click is given again on each new picture until its effect
# shows, so nothing hangs on how fast this machine runs the game.
watch() { /usr/bin/python3 "$source_dir/tests/install/watch_screen.py" "$@"; }
window_name() {  # the title as the desktop shows it (_NET_WM_NAME, UTF-8)
  LC_ALL=C.UTF-8 xprop -id "$1" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'
}
geometry() {  # window id -> "x y width height"
  xdotool getwindowgeometry --shell "$1" | awk -F= '/^X=/{x=$2}/^Y=/{y=$2}/^WIDTH=/{w=$2}/^HEIGHT=/{h=$2}END{print x, y, w, h}'
}
settle() {  # window id
  watch settle $(geometry "$1") 60
}
# xdotool's arguments for a click where frame pixel (x, y) shows in the window.
click_frame() {  # window id, frame x, frame y
  read -r wx wy ww wh < <(geometry "$1")
  # The frame fills the window keeping its shape: a window at a whole
  # multiple, or the whole screen, which the sharp fit fills. Its scale in
  # thousandths; the click lands in the middle of the frame pixel.
  local k=$(( ww * 480 < wh * 640 ? ww * 1000 / 640 : wh * 1000 / 480 ))
  local ox=$(( wx + (ww - 640 * k / 1000) / 2 )) oy=$(( wy + (wh - 480 * k / 1000) / 2 ))
  echo mousemove --sync $(( ox + (2 * $2 + 1) * k / 2000 )) $(( oy + (2 * $3 + 1) * k / 2000 )) click 1
}
# Does the xdotool action on each new picture of the game's window until the
# screen goes dark, as it does when the game leaves it.
until_dark() {  # what it is for, xdotool arguments...
  local what=$1
  shift
  watch act $(geometry "$game_window") 120 dark "$@" || { bad "$what: the screen did not change over"; keep_evidence "$what"; }
}
# What the screen showed and the game said when a wait failed, kept in the
# build folder for whoever reads the failure.
keep_evidence() {  # what it is for
  local folder=$build/install-evidence name
  name=$(echo "$1" | tr -c 'A-Za-z0-9\n' '_')
  mkdir -p "$folder"
  /usr/bin/python3 -c 'import os, sys; from PIL import ImageGrab; ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).save(sys.argv[1])' \
    "$folder/$name.png" 2>/dev/null
  cp "$tmp/game.log" "$folder/$name.log" 2>/dev/null
  say "the screen and the game's output are kept in $folder"
}
# The same until the game ends, which must be with exit status 0.
until_game_ends() {  # what it is for, xdotool arguments...
  local what=$1 code
  shift
  if ! watch act $(geometry "$game_window") 120 "exit:$game_pid" "$@"; then
    bad "$what: the game did not end"
    kill "$game_pid"
  fi
  wait "$game_pid"
  code=$?
  [ "$code" -eq 0 ] || bad "$what: the game ended with status $code"
  game_pid=""
}
game_lang=ja_JP.UTF-8
start_game() {  # program folder, extra flags...
  local bin=$1
  shift
  (cd "$tmp" && exec "${player[@]}" env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$game_lang" HOME="$home" \
    XDG_DATA_HOME="$xdg" "$bin/korvel" "$@") >"$tmp/game.log" 2>&1 &
  game_pid=$!
  local dialog
  dialog=$(watch window 'KORVEL Ver' 60)
  if [ -z "$dialog" ]; then
    bad "no options dialog (log: $(head -3 "$tmp/game.log"))"
    return 1
  fi
  settle "$dialog" || bad "the options dialog was not drawn"
  dialog_name=$(window_name "$dialog")
  read -r dx dy dw dh < <(geometry "$dialog")
  # OK, below the three check boxes.
  xdotool mousemove --sync $(( dx + dw / 2 )) $(( dy + dh * 108 / 187 )) click 1
  game_window=$(watch window '^KORVEL( \(.*)?$' 60)
  if [ -z "$game_window" ]; then
    bad "no game window after OK (log: $(head -3 "$tmp/game.log"))"
    return 1
  fi
  game_name=$(window_name "$game_window")
  settle "$game_window" || bad "the title did not come up"
}
# Escape in the town quits and saves; the town takes a while to come up,
# and Escape does nothing on the way there.
quit_from_town() {  # what it is for
  until_game_ends "$1" key Escape
}
new_game_then_quit() {  # what it is for
  until_dark "$1: New Game" key Return
  until_dark "$1: past the opening" key Return
  quit_from_town "$1"
}
# The window's close box in the town (Alt+F4, which the desktop's window
# manager turns into the close box's request) saves as the town's Quit does,
# and the game ends as the close box ends it.
new_game_then_close() {  # what it is for
  until_dark "$1: New Game" key Return
  until_dark "$1: past the opening" key Return
  settle "$game_window" || bad "$1: the town did not come up"
  until_game_ends "$1: the close box in the town" key alt+F4
}
titled_quit_y=384   # the title's Quit button
titled_continue_y=352

# 1. Read-only prefix: a new game, into the town, quit there (which saves).
#    A Japanese locale shows the game's own texts.
chmod -R a-w "$prefix"
start_game "$prefix/bin" || exit 1
[ "$dialog_name" = "KORVEL Ver 1.50  サウンドの設定" ] || bad "Japanese options dialog captioned '$dialog_name'"
[ "$game_name" = "KORVEL (コルヴェル)" ] || bad "Japanese window titled '$game_name'"
read -r _ _ ww wh < <(geometry "$game_window")
[ "$ww x $wh" = "1280 x 960" ] || bad "on 1920 x 1080 the window opened at ${ww}x${wh}, not 1280x960"
# Beside the running game: a second copy leaves at once, saying why, and a
# replay (on SDL's dummy video, so no window takes the keys) plays to its end.
timeout 30 "${player[@]}" env HOME="$home" XDG_DATA_HOME="$xdg" "$prefix/bin/korvel" >"$tmp/second.out" 2>"$tmp/second.err"
code=$?
[ "$code" -eq 4 ] || bad "a second copy exited $code, not 4"
[ "$(cat "$tmp/second.err")" = "korvel: another copy of KORVEL is already running" ] ||
  bad "a second copy said '$(cat "$tmp/second.err")'"
[ -s "$tmp/second.out" ] && bad "a second copy wrote to stdout"
cp "$source_dir/fuzz/seeds/replay/game.krec" "$tmp/seed.krec" && chmod 644 "$tmp/seed.krec"
timeout 300 "${player[@]}" env HOME="$home" XDG_DATA_HOME="$xdg" SDL_VIDEODRIVER=dummy "$prefix/bin/korvel" \
  --replay "$tmp/seed.krec" --fast >"$tmp/replay.out" 2>"$tmp/replay.err"
code=$?
[ "$code" -eq 0 ] || bad "a replay beside the game exited $code: $(head -3 "$tmp/replay.err")"
grep -q '^frames replayed ' "$tmp/replay.out" || bad "a replay beside the game printed no summary"
kill -0 "$game_pid" 2>/dev/null || bad "the game ended while the replay ran"
new_game_then_quit "first run"
save=$xdg/korvel/k_save.dat
need_file "$save"
[ -f "$save" ] && [ "$(stat -c %s "$save")" -eq 88 ] || bad "the save is not 88 bytes"
need_file "$xdg/korvel/k_opt.sys"
[ -n "$(find "$prefix" -name 'k_*')" ] && bad "files written into the prefix: $(find "$prefix" -name 'k_*')"
# A new game quit from the town saves exactly the new game's record, as the
# game's own record code writes it.
if "$build/tools/save/korvel-save" write "$tmp/new_game.dat" 2>"$tmp/korvel-save.err"; then
  cmp -s "$save" "$tmp/new_game.dat" || bad "the first save is not a new game's record"
else
  bad "korvel-save could not write a new game's record: $(cat "$tmp/korvel-save.err")"
fi
cp "$save" "$tmp/first.dat" 2>/dev/null
first_time=$(stat -c %y "$save" 2>/dev/null)

# 2. The save loads again: Continue, clicked in full screen (Alt+Enter), leads
#    to the town; quitting there saves the same record. An English locale,
#    generated on this machine or not, reads the installed English catalogue.
game_lang=en_US.UTF-8
start_game "$prefix/bin" || exit 1
[ "$dialog_name" = "KORVEL Ver 1.50  Sound Settings" ] || bad "English options dialog captioned '$dialog_name'"
[ "$game_name" = "KORVEL" ] || bad "English window titled '$game_name'"
xdotool key alt+Return
watch size "$game_window" 1920x1080 30
read -r _ _ ww wh < <(geometry "$game_window")
[ "$ww x $wh" = "1920 x 1080" ] || bad "Alt+Enter gave ${ww}x${wh}, not the whole screen"
xdotool key alt+Return
watch size "$game_window" 1280x960 30
read -r _ _ ww wh < <(geometry "$game_window")
[ "$ww x $wh" = "1280 x 960" ] || bad "Alt+Enter again gave ${ww}x${wh}, not the 2x window"
xdotool key F11
watch size "$game_window" 1920x1080 30 || bad "F11 did not make the game fill the screen"
until_dark "second run: Continue" $(click_frame "$game_window" 320 $titled_continue_y)
quit_from_town "second run"
[ "$(stat -c %y "$save" 2>/dev/null)" != "$first_time" ] || bad "Continue did not reach the town (the save was not written again)"
cmp -s "$save" "$tmp/first.dat" || bad "continuing and quitting changed the saved record"
grep -qx 'fullscreen 2' "$xdg/korvel/k_display.cfg" 2>/dev/null || bad "full screen was not remembered"

# 3. A flag overrides the remembered full screen: a 1x window, whose Quit
#    button the pointer hits.
start_game "$prefix/bin" --scale 1 || exit 1
read -r _ _ ww wh < <(geometry "$game_window")
[ "$ww x $wh" = "640 x 480" ] || bad "--scale 1 opened ${ww}x${wh}"
until_game_ends "third run: Quit" $(click_frame "$game_window" 320 $titled_quit_y)
grep -qx 'fullscreen 2' "$xdg/korvel/k_display.cfg" 2>/dev/null || bad "a flag's choice overwrote the remembered one"

# 4. A writable copy keeps its save beside the program; the close box in the
#    town saves the same record the town's Quit saved.
chmod -R u+w "$prefix"
mine=$tmp/mine
mkdir -p "$mine"
cp -r "$prefix/." "$mine/"
[ "$(id -u)" -eq 0 ] && chown -R 65534:65534 "$mine"
rm -rf "$xdg/korvel"
start_game "$mine/bin" || exit 1
new_game_then_close "writable prefix"
need_file "$mine/bin/k_save.dat"
cmp -s "$mine/bin/k_save.dat" "$tmp/first.dat" || bad "the close box in the town did not save the new game's record"
[ -e "$xdg/korvel/k_save.dat" ] && bad "a writable prefix saved into XDG_DATA_HOME"

[ "$fail" -eq 0 ] && say "all good"
exit "$fail"
