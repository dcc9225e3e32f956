#!/usr/bin/env bash
# The windowed level frame, measured on whole runs of the game in a window under Xvfb on
# two cores: CPU per frame (the difference between a long and a short run, so start-up and
# loading drop out), frames per second of the paced loop, and peak memory with each
# renderer choice. Give one or more builds of the game; the runs of all builds are
# interleaved, so they meet the same machine load. Needs xvfb-run (Debian's xvfb).
#   bench/windowed_frame.sh BEFORE/moonstep AFTER/moonstep [ROUNDS]
set -euo pipefail
builds=()
rounds=3
for a in "$@"; do
  if [[ "$a" =~ ^[0-9]+$ ]]; then rounds="$a"; else builds+=("$a"); fi
done
[ ${#builds[@]} -gt 0 ] || { echo "usage: $0 MOONSTEP... [ROUNDS]" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
short=120
long=720

# run BINARY FRAMES RENDERER: prints "cpu_seconds wall_seconds peak_kb" of one run.
run() {
  rm -rf "$work/save" && mkdir "$work/save"
  xvfb-run -a -s "-screen 0 1280x720x24" taskset -c 0,1 /usr/bin/time -f "%U %S %e %M" -o "$work/time" \
    "$1" --level 1 --frames "$2" --renderer "$3" --save-dir "$work/save" >/dev/null 2>&1
  read -r user sys wall peak <"$work/time"
  awk -v u="$user" -v s="$sys" -v w="$wall" -v p="$peak" 'BEGIN { print u + s, w, p }'
}

printf '%-40s %5s %12s %10s %10s %10s\n' build round "cpu/frame ms" "cores@60" fps "peak MB"
for round in $(seq "$rounds"); do
  for b in "${builds[@]}"; do
    read -r c1 w1 _ < <(run "$b" "$short" software)
    read -r c2 w2 p2 < <(run "$b" "$long" software)
    read -r _ _ pa < <(run "$b" "$short" auto)
    frames=$((long - short))
    awk -v c1="$c1" -v c2="$c2" -v w1="$w1" -v w2="$w2" -v f="$frames" -v p="$p2" -v pa="$pa" -v b="$b" -v r="$round" \
      'BEGIN { cpf = (c2 - c1) / f * 1000; fps = f / (w2 - w1);
               printf "%-40s %5d %12.2f %10.3f %10.2f %5.0f/%-5.0f\n", b, r, cpf, cpf * 60 / 1000, fps, p / 1024, pa / 1024 }'
  done
done
echo "peak MB: software/auto (process and its reaped children, as /usr/bin/time reports)"
