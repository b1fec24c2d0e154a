#!/usr/bin/env bash
# Shared Wine settings for tests and the demo. Sourced, or run as
#   wine-env.sh up|down   to start/stop the prefix's wineserver and Xvfb display.
# The prefix lives in $VESK_WINEPREFIX, default <build dir>/wineprefix (the cwd of ctest).

# The private display's work area: left, top, width, height in pixels of the 1280 x 1024 screen.
VESK_WORK_AREA="64, 32, 1216, 992"

# Debian's Wine 8 is built without its preloader: with the kernel's address-space
# randomization on, the loader's own heap now and then lands on 0x7ffe0000, which Wine must
# map for every Windows program ("failed to map the shared user data: c0000018"). That program
# never runs: the shell sees status 1, a Windows program that started it gets error 1359
# ("Internal error"). So every script that starts Wine runs itself again under `setarch -R`,
# before anything else, and the wineserver and every program started from it inherit it:
#   vesk_wine_no_aslr "$0" "$@"
# It returns when randomization is already off, or cannot be turned off (a container that
# forbids the personality call; vesk_wine_up says so), and VESK_WINE_ASLR=on leaves it on, to
# measure what it prevents (scripts/wine-starts.sh).
vesk_wine_no_aslr() {
  local personality
  [ "${VESK_WINE_ASLR:-off}" = on ] && return 0
  personality=$(cat "/proc/$$/personality" 2>/dev/null) || return 0
  (((0x$personality & 0x0040000) != 0)) && return 0
  setarch "$(uname -m)" -R true 2>/dev/null || return 0
  local script; script=$(readlink -f "$1"); shift
  exec setarch "$(uname -m)" -R bash "$script" "$@"
}

# Said once a set-up: without it, a start now and then fails as described above.
vesk_wine_tell_aslr() {
  [ "${VESK_WINE_ASLR:-off}" = on ] && return 0
  local personality
  personality=$(cat "/proc/$$/personality" 2>/dev/null) || personality=0
  (((0x$personality & 0x0040000) != 0)) && return 0
  echo "wine-env: address-space randomization could not be turned off (setarch -R);" \
    "Wine may now and then fail to start a program" >&2
}

vesk_wine_env() {
  export WINEPREFIX=${VESK_WINEPREFIX:-$PWD/wineprefix}
  export WINEDEBUG=-all
  # No prompts to install Mono or Gecko; no menu or desktop entries for the shortcuts that
  # tests make.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export WINEARCH=win64
  if [ -z "${VESK_USE_OWN_DISPLAY:-}" ] && [ -f "$WINEPREFIX/.vesk-display" ]; then
    export DISPLAY=$(cat "$WINEPREFIX/.vesk-display")
  fi
}

# Wine's own Tahoma (its message font) and Marlett (the close box's cross), which Debian's
# Wine does not find by itself: without them the message font falls back to a much wider one
# and the close box shows an "r". A prefix made with VESK_WINE_FONTS=system keeps only the
# system's fonts, to prove the window with those.
vesk_wine_fonts() {
  [ "${VESK_WINE_FONTS:-wine}" = system ] && return 0
  local fonts=/usr/share/wine/fonts dest="$WINEPREFIX/drive_c/windows/Fonts" f
  mkdir -p "$dest"
  for f in tahoma.ttf tahomabd.ttf marlett.ttf; do
    if [ ! -f "$fonts/$f" ]; then
      echo "wine-env: $fonts/$f is missing (package fonts-wine)" >&2
      return 1
    fi
    [ -f "$dest/$f" ] || cp "$fonts/$f" "$dest/$f"
  done
}

# The prefix's desktop is a folder of its own, not the user's home that wineboot links it to:
# tests and the demo's "Create shortcut…" put shortcuts there.
vesk_wine_own_desktop() {
  local desktop="$WINEPREFIX/drive_c/users/$(id -un)/Desktop"
  if [ -L "$desktop" ]; then rm -f "$desktop" && mkdir -p "$desktop"; fi
  return 0
}

# Wine says it is the oldest Windows the launcher claims (Windows 7, VeskLauncher's headers are
# held to it), so every test starts in that mode; VESK_WINE_VERSION picks another of Wine's modes
# for a run (win8, win81, win10; Wine 8.0 has no mode of Windows 11, whose programs see a
# Windows 10). Set when the prefix's mode is another; the version that the system then reports
# is checked by vesk_wine_up.
vesk_wine_version_mode() { echo "${VESK_WINE_VERSION:-win7}"; }
vesk_wine_version_number() {
  case "$1" in
    win7) echo 6.1.7601 ;; win8) echo 6.2.9200 ;; win81) echo 6.3.9600 ;;
    win10) echo 10.0.1 ;; *) return 1 ;;
  esac
}
vesk_wine_set_version() {
  local mode; mode=$(vesk_wine_version_mode)
  if ! vesk_wine_version_number "$mode" >/dev/null; then
    echo "wine-env: VESK_WINE_VERSION=$mode is none of win7, win8, win81, win10" >&2
    return 1
  fi
  [ "$(cat "$WINEPREFIX/.vesk-version" 2>/dev/null)" = "$mode" ] && return 0
  wine reg add 'HKCU\Software\Wine' /v Version /d "$mode" /f </dev/null >/dev/null 2>&1 || return 1
  echo "$mode" >"$WINEPREFIX/.vesk-version"
}

# The display this prefix's last set-up started is still running (not merely a zombie).
vesk_display_alive() {
  local pid
  [ -f "$WINEPREFIX/.vesk-xvfb" ] && [ -f "$WINEPREFIX/.vesk-display" ] || return 1
  pid=$(cat "$WINEPREFIX/.vesk-xvfb")
  [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ] || return 1
  ! grep -q '^[^)]*) Z' "/proc/$pid/stat" 2>/dev/null
}

# The ctest run this set-up belongs to, if any: the nearest ancestor named ctest.
vesk_ctest_ancestor() {
  local pid=$$ comm
  while [ "${pid:-0}" -gt 1 ]; do
    comm=$(cat "/proc/$pid/comm" 2>/dev/null) || return 1
    if [ "$comm" = ctest ]; then echo "$pid"; return 0; fi
    pid=$(awk '{print $4}' "/proc/$pid/stat" 2>/dev/null) || return 1
  done
  return 1
}

# A ctest run cut short (Ctrl+C, a timeout of its own) never runs the clean-up: a watcher
# outside its process group takes the display and the wineserver down once it has gone.
# The clean-up, when it runs, ends the watcher first.
vesk_wine_watch() {
  local ctest here watcher watched
  ctest=$(vesk_ctest_ancestor) || return 0
  if [ -f "$WINEPREFIX/.vesk-watch" ]; then
    read -r watcher watched <"$WINEPREFIX/.vesk-watch"
    # One watcher a run: a watcher left by a run just cut short would take this run's display
    # down as soon as it sees its own run gone.
    [ "$watched" = "$ctest" ] && kill -0 "$watcher" 2>/dev/null && return 0
    kill "$watcher" 2>/dev/null
  fi
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  setsid bash -c 'while [ -d "/proc/$1" ]; do sleep 1; done
    read -r watcher _ <"$3/.vesk-watch" 2>/dev/null
    [ "$watcher" = "$$" ] || exit 0
    rm -f "$3/.vesk-watch"
    VESK_WINEPREFIX=$3 bash "$2/wine-env.sh" down' watch "$ctest" "$here" "$WINEPREFIX" \
    </dev/null >/dev/null 2>&1 &
  echo "$! $ctest" >"$WINEPREFIX/.vesk-watch"
}

vesk_wine_up() {
  vesk_wine_env
  vesk_wine_tell_aslr
  mkdir -p "$WINEPREFIX"
  if [ -z "${VESK_USE_OWN_DISPLAY:-}" ] && vesk_display_alive; then
    # A repeated set-up (ctest --repeat) finds its display up: it uses it rather than leaving
    # it behind.
    export DISPLAY=$(cat "$WINEPREFIX/.vesk-display")
  elif [ -z "${VESK_USE_OWN_DISPLAY:-}" ]; then
    # Tests get their own virtual display so no window appears on the user's screen.
    local fifo="$WINEPREFIX/.displayfd"
    rm -f "$fifo"; mkfifo "$fifo"
    # -noreset: the server keeps its root window's properties when its last client goes.
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" </dev/null >/dev/null 2>&1 &
    echo $! >"$WINEPREFIX/.vesk-xvfb"
    local num; read -r num <"$fifo"; rm -f "$fifo"
    echo ":$num" >"$WINEPREFIX/.vesk-display"
    export DISPLAY=":$num"
    # A work area smaller than the screen, as a desktop with a top bar and a dock on the left
    # has, so that the window's placement is tested against the work area, not the monitor.
    if ! xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$VESK_WORK_AREA" </dev/null; then
      echo "wine-env: cannot set the work area on $DISPLAY (xprop, package x11-utils)" >&2
      return 1
    fi
  fi
  if [ ! -f "$WINEPREFIX/.vesk-ready" ]; then
    wineboot -i </dev/null >/dev/null 2>&1
    vesk_wine_fonts || return 1
    # Without a window manager every window's exit waits 2 s unless Wine manages nothing.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "${VESK_DPI:-96}" /f </dev/null >/dev/null 2>&1
    wineserver -k >/dev/null 2>&1 || true; wineserver -w >/dev/null 2>&1 || true
    touch "$WINEPREFIX/.vesk-ready"
  fi
  # A prefix made before the fonts were looked after gets them too.
  vesk_wine_fonts || return 1
  vesk_wine_own_desktop
  vesk_wine_set_version || return 1
  # A persistent, warm wineserver whose output goes nowhere: ctest would otherwise wait on
  # background Wine processes that inherited its pipes. One left by a listing of test cases,
  # which ran without the display, goes first. (Sourced by scripts under set -e: none of these
  # may end them, and `wineserver -k` fails when no server runs.)
  wineserver -k >/dev/null 2>&1 || true; wineserver -w >/dev/null 2>&1 || true
  setsid wineserver -p </dev/null >/dev/null 2>&1 || true
  # The warm-up asks the version the programs will be told: "Microsoft Windows 6.1.7601" in
  # Windows 7's mode.
  local mode version
  mode=$(vesk_wine_version_mode)
  version=$(wine cmd /c ver </dev/null 2>/dev/null | tr -d '\r\n')
  if [[ $version != *" $(vesk_wine_version_number "$mode")"* ]]; then
    echo "wine-env: the prefix in mode $mode reports \"$version\"" >&2
    return 1
  fi
  return 0
}

vesk_wine_down() {
  vesk_wine_env
  if [ -f "$WINEPREFIX/.vesk-watch" ]; then
    local watch _; read -r watch _ <"$WINEPREFIX/.vesk-watch"
    rm -f "$WINEPREFIX/.vesk-watch"
    [ "$watch" = "$$" ] || kill "$watch" 2>/dev/null
  fi
  wineserver -k >/dev/null 2>&1
  if [ -f "$WINEPREFIX/.vesk-xvfb" ]; then
    kill "$(cat "$WINEPREFIX/.vesk-xvfb")" 2>/dev/null
    rm -f "$WINEPREFIX/.vesk-xvfb" "$WINEPREFIX/.vesk-display"
  fi
  return 0
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  vesk_wine_no_aslr "$0" "$@"
  case "${1:-}" in
    up) vesk_wine_up && vesk_wine_watch ;;
    down) vesk_wine_down ;;
    *) echo "usage: $0 up|down" >&2; exit 2 ;;
  esac
fi
