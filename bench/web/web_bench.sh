#!/usr/bin/env bash
# The browser build's figures on this machine, beside the desktop's:
#   bench/web/web_bench.sh
# - the download of one edition before its options dialog: its page, script,
#   WebAssembly and the archive without its music, each gzip-compressed
#   (gzip -6) and raw, and the music fetched after the dialog;
# - page load to the options dialog in headless Chromium, step by step, and
#   the same over a throttled 10 Mbit/s, 40 ms line;
# - one war frame (logic, view, expansion through the palette, no window
#   system), the expansion alone and the platform's present: the desktop
#   program in a window on a virtual X screen, and the same source in
#   Chromium, with and without Asyncify, one after the other in this run;
# - the title screen's processor time in headless Chromium (title_cpu.js).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/setup.sh
source scripts/web_setup.sh
korvel_setup_tests
korvel_web_setup_tests

native=build/bench
cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_TESTS=OFF -DKORVEL_BENCH=ON \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$native" --target bench_war_frame_cost korvel_data korvel_icons
korvel_web_build "$native"

echo "== download of one edition before its options dialog (gzip -6 / raw)"
for program in korvel korvel_touch; do
  total=0 raw=0
  for f in "$program.html" "$program.js" "$program.wasm" korvel_page.js korvel.css data.pac; do
    size=$(gzip -6 -c "build/web/$f" | wc -c)
    total=$((total + size))
    raw=$((raw + $(stat -c %s "build/web/$f")))
    printf '  %-18s %9d bytes gzip, %9d raw\n' "$f" "$size" "$(stat -c %s "build/web/$f")"
  done
  awk -v p="$program" -v t="$total" -v r="$raw" 'BEGIN { printf "%s: %.2f MB gzip (%.2f MB raw)\n", p, t / 1e6, r / 1e6 }'
done
printf 'after the dialog: data-music.bin %d bytes gzip, %d raw\n' \
  "$(gzip -6 -c build/web/data-music.bin | wc -c)" "$(stat -c %s build/web/data-music.bin)"
plain=$(stat -c %s build/web-build/bench-site/war_frame_cost_plain.wasm)
async=$(stat -c %s build/web-build/bench-site/war_frame_cost.wasm)
echo "Asyncify's size: war_frame_cost.wasm $async bytes with it, $plain without"

echo "== desktop war frame (SDL window on Xvfb)"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display SDL_AUDIODRIVER=dummy "$native/bench/bench_war_frame_cost" "$native"
kill $xvfb 2>/dev/null || true

echo "== browser (headless Chromium)"
NODE_PATH=build/web-tools/node_modules node bench/web/web_bench.js build/web build/web-build/bench-site 5
echo "== the title screen's processor time in the browser"
NODE_PATH=build/web-tools/node_modules node bench/web/title_cpu.js build/web 10 3
