#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it as apt and dpkg would see it: its control
# fields and Depends, the same files as an installation, dependencies that apt can satisfy from
# the archive on a system with nothing installed, and a clean install into an empty root that runs and removes without a trace.
# Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
. "$(dirname "$0")/common.sh"
expected=$(dirname "$0")/expected_files.txt

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; exit 1; }
deb=$work/out/tomoveil_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$work/out" >&2; echo "FAILED: no $deb" >&2; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tomoveil ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = science ] || fail "Section: $(field Section)"
[[ $(field Maintainer) == *\<*@*\> ]] || fail "Maintainer: $(field Maintainer)"
# dpkg-shlibdeps turns every shared library the programs load into the package that holds it.
depends=$(field Depends)
for package in libc6 libstdc++6 libfftw3-double3 libwxbase3.2-1 libwxgtk3.2-1 libwxgtk-gl3.2-1 \
  libgtk-3-0; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
dpkg-deb -I "$deb" | contains '^ Description: teaching simulator' || fail "no Description"

# The same files as `cmake --install`, with the modes dpkg expects.
dpkg-deb -c "$deb" >"$work/contents"
diff -u <(sed 's|^|usr/|' "$expected") \
  <(awk '$1 !~ /^d/ {print $6}' "$work/contents" | sed 's|^\./||' | LC_ALL=C sort) ||
  fail "package files differ"
awk '$1 !~ /^d/ && $2 != "root/root" {print}' "$work/contents" | grep . && fail "files not owned by root"
for program in tomoveil tomoveil-sim; do
  grep -q "^-rwxr-xr-x .* ./usr/bin/$program$" "$work/contents" || fail "$program is not 0755"
done

# apt would install it, with everything it depends on, from what the archive offers onto a system
# that has nothing installed: simulated, with an empty package status, so that what this host
# happens to have installed (tomoveil itself, say) changes nothing.
touch "$work/empty-status"
apt-get install -s --no-install-recommends -o Dir::State::status="$work/empty-status" "$deb" \
  >"$work/apt.log" 2>&1 ||
  fail "apt-get install -s: $(cat "$work/apt.log")"
grep -q "^Inst tomoveil ($version" "$work/apt.log" || fail "apt would not install it: $(cat "$work/apt.log")"

# A clean root with an empty dpkg database: the package unpacks and configures (its libraries
# are not there, hence --force-depends), its tool runs, and removal leaves only dpkg's own files.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg_root=(dpkg --root="$root" --log=/dev/null --force-not-root --force-depends)
"${dpkg_root[@]}" -i "$deb" >"$work/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$work/dpkg.log")"
dpkg --root="$root" -s tomoveil 2>/dev/null | contains '^Status: install ok installed$' ||
  fail "not installed in the clean root"
diff -u <(sed 's|^|/usr/|' "$expected") <(dpkg --root="$root" -L tomoveil | while read -r path; do
  [ -d "$root$path" ] || echo "$path"; done | LC_ALL=C sort) || fail "dpkg -L differs"
"$root/usr/bin/tomoveil-sim" --help >/dev/null || fail "the installed tomoveil-sim does not run"
"$root/usr/bin/tomoveil" --version | contains -x "tomoveil $version" ||
  fail "the installed tomoveil does not run"
"${dpkg_root[@]}" -r tomoveil >"$work/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "$work/dpkg.log")"
left=$(cd "$root" && find . -mindepth 1 | grep -vE '^\./var(/lib(/dpkg(/.*)?)?)?$' || true)
[ -z "$left" ] || fail "left after removal: $left"

finish
