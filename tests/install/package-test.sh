#!/usr/bin/env bash
# Makes the Debian package from the build and checks what it carries: the
# program and its files under /usr, the menu entry, the icons, the autostart
# entry in /etc/xdg/autostart, and dependencies taken from the shared
# libraries.
#   package-test.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "package-test: $*" >&2; exit 1; }

command -v dpkg-deb >/dev/null || { echo "dpkg-deb is missing"; exit 77; }
(cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null) || fail "cpack failed"
deb=$(ls "$out"/morvek-zefra_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no package was made"

[ "$(dpkg-deb -f "$deb" Package)" = morvek-zefra ] || fail "the package is not named morvek-zefra"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libqt6svg6 libc6; do
    [[ $depends == *"$lib"* ]] || fail "no dependency on $lib: $depends"
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/lib/morvek-zefra/morvek-zefra ./usr/lib/morvek-zefra/Kovrin.ini \
         ./usr/lib/morvek-zefra/Favoritos.xml ./usr/lib/morvek-zefra/leeme.htm \
         ./usr/share/morvek-zefra/RV1960n.xml ./usr/bin/morvek-zefra \
         ./usr/share/applications/morvek-zefra.desktop \
         ./usr/share/icons/hicolor/48x48/apps/morvek-zefra.png \
         ./usr/share/icons/hicolor/scalable/apps/morvek-zefra.svg \
         ./etc/xdg/autostart/morvek-zefra.desktop; do
    grep -qxF "$f" <<<"$files" || fail "missing from the package: $f"
done
! grep -q "^\./usr/local\|^\./root\|^\./home" <<<"$files" || fail "files outside the system prefix"

root=$out/root
dpkg-deb -x "$deb" "$root"
grep -qx "Exec=/usr/bin/morvek-zefra" "$root/usr/share/applications/morvek-zefra.desktop" ||
    fail "the menu entry does not start /usr/bin/morvek-zefra"
grep -q "Exec=/usr/bin/morvek-zefra" "$root/etc/xdg/autostart/morvek-zefra.desktop" ||
    fail "the autostart entry does not start /usr/bin/morvek-zefra"
echo "package-test: $(basename "$deb") is whole"
