#!/usr/bin/env bash
# Runs korvel-sim over 1000 wars: 125 wars for each of eight player records
# (territory 5 to 99, first and later wars, level 1, 12 and 20, 0 to 14
# mercenaries of each kind, idle and attacking players, slow speed), record k
# seeded from k x 1000. Prints each record's totals and the sum; exits 1 when
# any war broke an invariant or did not end.
#   tools/sim/sweep.sh <korvel-sim>
set -euo pipefail
sim=${1:?usage: sweep.sh <korvel-sim>}
records=(
  "--territory 5 --war-count 0 --level 1 --soldiers 0 --archers 0"
  "--territory 20 --war-count 1 --level 1 --soldiers 2 --archers 1"
  "--territory 35 --war-count 3 --level 12 --soldiers 4 --archers 4 --player attack"
  "--territory 50 --war-count 5 --level 12 --soldiers 7 --archers 7"
  "--territory 65 --war-count 8 --level 12 --soldiers 14 --archers 0 --player attack --slow"
  "--territory 80 --war-count 12 --level 20 --soldiers 0 --archers 14"
  "--territory 90 --war-count 20 --level 20 --soldiers 14 --archers 14 --player attack"
  "--territory 99 --war-count 30 --level 20 --soldiers 10 --archers 4 --slow"
)
victories=0 generals=0 deaths=0 draws=0 failed=0
for k in "${!records[@]}"; do
  seed=$(( (k + 1) * 1000 ))
  # shellcheck disable=SC2086
  if ! line=$("$sim" --wars 125 --seed "$seed" ${records[$k]} --json | tail -n 1); then
    echo "record $((k + 1)) (seed $seed): korvel-sim failed" >&2
    failed=1
    continue
  fi
  v=$(grep -o '"victory":[0-9]*' <<<"$line" | cut -d: -f2)
  g=$(grep -o '"general_died":[0-9]*' <<<"$line" | cut -d: -f2)
  p=$(grep -o '"player_died":[0-9]*' <<<"$line" | cut -d: -f2)
  d=$(grep -o '"draw":[0-9]*' <<<"$line" | cut -d: -f2)
  printf 'seed %s %-80s victories %3s generals lost %3s player deaths %3s draws %3s\n' \
    "$seed" "${records[$k]}" "$v" "$g" "$p" "$d"
  victories=$((victories + v)) generals=$((generals + g)) deaths=$((deaths + p)) draws=$((draws + d))
done
echo "1000 wars: $victories victories, $generals generals lost, $deaths player deaths, $draws draws"
exit $failed
