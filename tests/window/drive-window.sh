#!/usr/bin/env bash
# Plays a scripted run in the real window with the system's own input: the game runs the
# script and prints what it wants done; this driver does it with xdotool, so every click and
# key goes through the X server into the window like a player's. Lines it acts on:
#   "widget NAME: X,Y"   click the left button at window pixel X,Y
#   "do key KEY"         press and release a key (xdotool key name)
#   "do keydown KEY" / "do keyup KEY"   hold a key down, let it go
#   "do click"           click the left button where the pointer is
#   "do move DX DY"      move the pointer by DX,DY
# Usage: drive-window.sh GAME SCRIPT WORKDIR. Run it under xvfb-run (or any X display).
set -u
game=$1 script=$2 work=$3
rm -rf "$work"; mkdir -p "$work/user"
out="$work/out.txt"
"$game" --script "$script" --user-dir "$work/user" >"$out" 2>"$work/err.txt" &
pid=$!
wid=""
done_lines=0
while kill -0 $pid 2>/dev/null; do
  if [ -z "$wid" ]; then
    wid=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | tail -1)
    [ -n "$wid" ] || { sleep 0.2; continue; }
    echo "driver: window $wid" >&2
  fi
  total=$(wc -l <"$out")
  while [ "$done_lines" -lt "$total" ]; do
    done_lines=$((done_lines + 1))
    line=$(sed -n "${done_lines}p" "$out")
    case "$line" in
      widget\ *:\ none) ;;
      widget\ *:\ *,*)
        xy=${line##*: }
        echo "driver: click ${line%%:*} at $xy" >&2
        xdotool mousemove --window "$wid" "${xy%,*}" "${xy#*,}" sleep 0.1 click 1 ;;
      "do key "*) xdotool key "${line#do key }" ;;
      "do keydown "*) xdotool keydown "${line#do keydown }" ;;
      "do keyup "*) xdotool keyup "${line#do keyup }" ;;
      "do click") xdotool click 1 ;;
      "do move "*) set -- ${line#do move }; xdotool mousemove_relative -- "$1" "$2" ;;
    esac
  done
  sleep 0.1
done
wait $pid
rc=$?
cat "$out"
if [ $rc -ne 0 ]; then grep -v '^ALSA' "$work/err.txt" | tail -20; fi
exit $rc
