#!/usr/bin/env bash
# Whole-process time of the one-record lookups, as a user pays it: the built
# xmlsql tool runs one statement against the verse table and exits. When the
# sqlite3 command line is installed, the same rows are loaded into an SQLite
# table without an index and the same lookups are run there, interleaved run
# by run, and the ratio of the medians is printed. The xmlsql lookups also run
# with --full-scan (the line-by-line reading every table had before the fast
# scan). Builds nothing.
#
#   bench/lookup.sh [RUNS] [XMLSQL] [TABLE_DIR]
#     RUNS       runs of each command (default 20)
#     XMLSQL     the tool (default build/tools/xmlsql/xmlsql)
#     TABLE_DIR  a directory holding RV1960n.xml (default data/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-20}
xmlsql=${2:-$root/build/tools/xmlsql/xmlsql}
dir=${3:-$root/data}
if [[ ! -x $xmlsql ]]; then
    echo "lookup.sh: no xmlsql at $xmlsql (build the xmlsql target first)" >&2
    exit 2
fi
if [[ ! -f $dir/RV1960n.xml ]]; then
    echo "lookup.sh: no RV1960n.xml in $dir" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

have_sqlite=0
if command -v sqlite3 > /dev/null; then
    have_sqlite=1
    # Fields separated by 0x1F and records by 0x1E: the ascii import mode
    # knows no quoting, so the verse text passes as it is.
    "$xmlsql" --raw "$dir" 'select * from RV1960n' | tail -n +2 | tr '\t\n' '\037\036' > "$work/rows"
    sqlite3 "$work/verses.db" \
        'create table RV1960n (ID integer, VerseID text, VerseText text);' \
        '.mode ascii' ".import $work/rows RV1960n"
    echo "sqlite3: $(sqlite3 "$work/verses.db" 'select count(*) from RV1960n') rows, no index"
else
    echo "sqlite3 is not installed: xmlsql times only"
fi

# Processor time of the finished children, in milliseconds, into $cpu:
# bash's own `times`, in this shell, so that no process is started to read it.
children_cpu() {
    local u s x m sec
    times > "$work/times"
    { read -r _; read -r u s; } < "$work/times"
    cpu=0
    for x in "$u" "$s"; do
        m=${x%%m*}
        sec=${x#*m}
        sec=${sec%s}
        cpu=$((cpu + 10#$m * 60000 + 10#${sec%.*} * 1000 + 10#${sec#*.}))
    done
}

echo "wall: medians of $runs interleaved runs, milliseconds per process"
echo "cpu: user + system time, milliseconds per process, mean of the same runs"
# name | xmlsql statement | sqlite statement
shapes=(
    "text =|select * from RV1960n where VerseID = \"Jn:3:16\"|select * from RV1960n where VerseID = 'Jn:3:16'"
    "integer =|select * from RV1960n where ID = \"26138\"|select * from RV1960n where ID = 26138"
    "like prefix|select * from RV1960n where VerseID like \"Jn:3:%\"|select * from RV1960n where VerseID like 'Jn:3:%'"
)

# Times are taken in microseconds from bash's own clock (EPOCHREALTIME), so
# no other process runs inside a measured interval.
median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

printf '%-16s %10s %10s %10s %8s\n' shape "xmlsql" "full scan" "sqlite3" ratio
for shape in "${shapes[@]}"; do
    IFS='|' read -r name ours theirs <<< "$shape"
    : > "$work/ours"
    : > "$work/full"
    : > "$work/theirs"
    cpu_ours=0 cpu_full=0 cpu_theirs=0
    # Warm the page cache once for both.
    "$xmlsql" "$dir" "$ours" > /dev/null
    ((have_sqlite)) && sqlite3 "$work/verses.db" "$theirs" > /dev/null
    for ((i = 0; i < runs; i++)); do
        children_cpu
        c0=$cpu
        t0=${EPOCHREALTIME/[.,]/}
        "$xmlsql" "$dir" "$ours" > /dev/null
        t1=${EPOCHREALTIME/[.,]/}
        children_cpu
        c1=$cpu
        echo $((t1 - t0)) >> "$work/ours"
        cpu_ours=$((cpu_ours + c1 - c0))
        t0=${EPOCHREALTIME/[.,]/}
        "$xmlsql" --full-scan "$dir" "$ours" > /dev/null
        t1=${EPOCHREALTIME/[.,]/}
        children_cpu
        c0=$cpu
        echo $((t1 - t0)) >> "$work/full"
        cpu_full=$((cpu_full + c0 - c1))
        if ((have_sqlite)); then
            t0=${EPOCHREALTIME/[.,]/}
            sqlite3 "$work/verses.db" "$theirs" > /dev/null
            t1=${EPOCHREALTIME/[.,]/}
            children_cpu
            c1=$cpu
            echo $((t1 - t0)) >> "$work/theirs"
            cpu_theirs=$((cpu_theirs + c1 - c0))
        fi
    done
    a=$(median < "$work/ours")
    f=$(median < "$work/full")
    if ((have_sqlite)); then
        b=$(median < "$work/theirs")
        awk -v n="$name" -v a="$a" -v f="$f" -v b="$b" \
            'BEGIN { printf "%-16s %10.2f %10.2f %10.2f %8.2f\n", n " wall", a / 1000, f / 1000, b / 1000, a / b }'
        awk -v n="$name" -v a="$cpu_ours" -v f="$cpu_full" -v b="$cpu_theirs" -v r="$runs" \
            'BEGIN { printf "%-16s %10.2f %10.2f %10.2f %8s\n", n " cpu", a / r, f / r, b / r, b ? sprintf("%.2f", a / b) : "-" }'
    else
        awk -v n="$name" -v a="$a" -v f="$f" \
            'BEGIN { printf "%-16s %10.2f %10.2f %10s %8s\n", n " wall", a / 1000, f / 1000, "-", "-" }'
        awk -v n="$name" -v a="$cpu_ours" -v f="$cpu_full" -v r="$runs" \
            'BEGIN { printf "%-16s %10.2f %10.2f %10s %8s\n", n " cpu", a / r, f / r, "-", "-" }'
    fi
done
