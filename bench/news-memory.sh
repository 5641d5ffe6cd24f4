#!/usr/bin/env bash
# What the news panel costs in memory: the program runs on its own Xvfb
# (trayer as the tray host) with its announcements page served from
# 127.0.0.1; the resident and proportional memory of all its processes (the
# program and every helper process of the web engine) are read at idle,
# while the options window is open (it loads the announcements page at every
# opening, whichever page shows), and at idle again
# after the window was closed with "Aceptar". Not part of the test suite.
#
#   bench/news-memory.sh [PROGRAM]   (default: the build's staged program; another
#                                    build's "morvek-zefra", to compare)
# Needs a built tree (scripts/setup), xdotool, xwininfo and python3.
set -euo pipefail
if [ $# -gt 0 ]; then
    MZ_PROGRAM_OVERRIDE=$1
fi
source "$(dirname "$0")/desktop.sh"
program=${MZ_PROGRAM_OVERRIDE:-$program}

pages=$(mktemp -d)
cat > "$pages/anuncios.html" <<'HTML'
<!DOCTYPE html><html><head><meta charset="utf-8"><title>Novedades</title></head>
<body style="border: 4px solid #b0432d; font-family: sans-serif">
<h1>Novedades de Morvek Zefra</h1><p>Una nueva lista de promesas para el mes.</p>
</body></html>
HTML
port=$((20000 + RANDOM % 20000))
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$pages" >/dev/null 2>&1 &
server=$!
export MORVEK_ZEFRA_ANUNCIOS=http://127.0.0.1:$port/anuncios.html
# Software rendering on Xvfb.
export QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu LIBGL_ALWAYS_SOFTWARE=1
cleanup() { kill "$server" 2>/dev/null || true; rm -rf "$pages"; mz_desktop_cleanup; }

mz_desktop_start "$(mz_kovrin_ini Proverbios 900 10)" 200
trap cleanup EXIT
sleep 15 # start-up and the greeting balloon (ten seconds)

# The program and all its descendants.
family() {
    local todo=("$app") pid
    while [ ${#todo[@]} -gt 0 ]; do
        pid=${todo[0]}; todo=("${todo[@]:1}")
        echo "$pid"
        for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do todo+=("$child"); done
    done
}
measure() {
    local label=$1 n=0 rss=0 pss=0
    for pid in $(family); do
        [ -r /proc/"$pid"/smaps_rollup ] || continue
        n=$((n + 1))
        rss=$((rss + $(awk '/^Rss:/ { print $2 }' /proc/"$pid"/smaps_rollup)))
        pss=$((pss + $(awk '/^Pss:/ { print $2 }' /proc/"$pid"/smaps_rollup)))
    done
    printf '%-28s %2d processes  RSS %7d KiB  PSS %7d KiB\n' "$label" "$n" "$rss" "$pss"
}
x() { DISPLAY=$display "$@"; }

measure "idle, never opened"

# "Opciones..." from the tray menu: a click on the icon, then its access key.
panel=$(x xwininfo -root -tree | awk '/"panel": \("panel" "trayer"\)/ { print $(NF-1), $NF; exit }')
read -r size pos <<<"$panel"
w=${size%%x*}; h=${size##*x}; h=${h%%+*}
px=$(echo "$pos" | cut -d+ -f2); py=$(echo "$pos" | cut -d+ -f3)
x xdotool mousemove $((px + w - 12)) $((py + h / 2)) click 1
sleep 0.8
x xdotool key o
win=$(x xdotool search --sync --onlyvisible --name '^Opciones\.\.\.$' | head -1)
sleep 10
measure "options window open"

# "Aceptar", at the lower right of the window.
eval "$(x xdotool getwindowgeometry --shell "$win")"
x xdotool mousemove $((X + WIDTH - 51)) $((Y + HEIGHT - 22)) click 1
sleep 10
x xdotool search --onlyvisible --name "^Opciones\.\.\.$" >/dev/null && echo "the options window is still open" >&2
measure "idle, after one open/close"
for pid in $(family); do printf "  %s PSS %s KiB: " "$pid" "$(awk "/^Pss:/ { print \$2 }" /proc/$pid/smaps_rollup)"; tr "\0" " " < /proc/$pid/cmdline | cut -c1-60; echo; done
