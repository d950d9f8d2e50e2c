#!/usr/bin/env bash
# Runs a scripted run in the real window under a virtual X display (xvfb-run, software GL).
# Usage: run-in-window.sh drive|plain GAME SCRIPT WORKDIR
#   drive: the system-input driver (drive-window.sh) clicks and types what the script asks
#   plain: the script alone, as headless runs do
# Skips (exit 77) only when xvfb-run is missing; scripts/install-deps installs it.
set -u
mode=$1 game=$2 script=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "skipped: xvfb-run is not installed (scripts/install-deps installs xvfb)"
  exit 77
fi
if [ "$mode" = drive ] && ! command -v xdotool >/dev/null 2>&1; then
  echo "xdotool is not installed (scripts/install-deps installs it)" >&2
  exit 1
fi
rm -rf "$work"; mkdir -p "$work"
cd "$work" || exit 1
xvfb=(xvfb-run -a -s "-screen 0 1280x720x24")
if [ "$mode" = drive ]; then
  exec "${xvfb[@]}" "$here/drive-window.sh" "$game" "$script" "$work/run"
fi
"${xvfb[@]}" "$game" --script "$script" --user-dir "$work/user" 2>"$work/err.txt"
rc=$?
[ $rc -eq 0 ] || grep -v '^ALSA' "$work/err.txt" | tail -20
exit $rc
