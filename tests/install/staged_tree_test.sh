#!/usr/bin/env bash
# Installs the build into a staging root (DESTDIR) and checks what a packager would: the exact
# tree, programs that need nothing from the source or build folder, their standard options, the
# man pages, the desktop entry and the settings' file type, the AppStream metainfo, the icons,
# the copyright and changelog.
# Usage: staged_tree_test.sh BUILD_DIR SOURCE_DIR VERSION RELEASE_DATE
set -euo pipefail
build=$1 source=$2 version=$3 release_date=$4
. "$(dirname "$0")/common.sh"
stage "$build" "$work/stage"
usr=$work/stage/usr
id=org.example.tomoveil

# The tree, file by file.
diff -u "$(dirname "$0")/expected_files.txt" <(file_list "$usr") || fail "installed files differ"

# No run path and no string naming a file or folder of the source or build tree, but for the
# source file names that assertions carry in a debug build (build lies inside source in the
# usual layout; both are checked for the other layouts).
for program in tomoveil tomoveil-sim; do
  readelf -d "$usr/bin/$program" | contains -E 'R(UN)?PATH' && fail "$program has a run path"
  for tree in "$source" "$build"; do
    named=$(readelf -p .rodata "$usr/bin/$program" | grep -aF "$(realpath "$tree")" |
      grep -avE '\.(h|cpp)$' || true)
    [ -z "$named" ] || fail "$program names the tree $tree: $named"
  done
done

# The standard options; anything else is refused in one line with status 2, and with no display
# the window says so in one line with status 1. Each case: status, the one stream written, its
# text (a pattern for stdout, exact for stderr), the command.
check_run() {
  local status=$1 stream=$2 expected=$3 out err got=0
  shift 3
  out=$("$@" 2>"$work/err") || got=$?
  err=$(cat "$work/err")
  [ $got -eq "$status" ] || fail "$*: status $got, not $status"
  case $stream in
    stdout) [ -z "$err" ] || fail "$*: wrote to stderr: $err"
            [[ $out == $expected ]] || fail "$*: printed \"$out\"" ;;
    stderr) [ -z "$out" ] || fail "$*: wrote to stdout: $out"
            [ "$err" = "$expected" ] || fail "$*: said \"$err\", not \"$expected\"" ;;
  esac
}
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u GDK_BACKEND)
usage='usage: tomoveil [--help | --version | FILE]'
check_run 0 stdout "tomoveil $version
Copyright (C) 2019 The Tomoveil Project.
License GPLv3+: *" "${nodisplay[@]}" "$usr/bin/tomoveil" --version
check_run 0 stdout "Usage: tomoveil \\[--help | --version | FILE\\]*--version*" \
  "${nodisplay[@]}" "$usr/bin/tomoveil" --help
[ "$("$usr/bin/tomoveil" -h)" = "$("$usr/bin/tomoveil" --help)" ] || fail "-h is not --help"
for argument in -v --display=:0 --gtk-debug=all ''; do
  check_run 2 stderr "tomoveil: unknown argument '$argument'; $usage" \
    "${nodisplay[@]}" "$usr/bin/tomoveil" "$argument"
done
check_run 2 stderr "tomoveil: unknown argument 'b.tomoveil'; $usage" \
  "${nodisplay[@]}" "$usr/bin/tomoveil" a.tomoveil b.tomoveil
# One file, "--" before a name that begins with "-": the window would open it.
check_run 1 stderr "tomoveil: cannot open display" "${nodisplay[@]}" "$usr/bin/tomoveil"
check_run 1 stderr "tomoveil: cannot open display" "${nodisplay[@]}" "$usr/bin/tomoveil" file.txt
check_run 1 stderr "tomoveil: cannot open display" "${nodisplay[@]}" "$usr/bin/tomoveil" -- -v
check_run 1 stderr "tomoveil: cannot open display" \
  env -u WAYLAND_DISPLAY -u GDK_BACKEND DISPLAY=:64999 "$usr/bin/tomoveil"
check_run 0 stdout "tomoveil-sim $version*" "$usr/bin/tomoveil-sim" --version
check_run 0 stdout "*--json*" "$usr/bin/tomoveil-sim" --help

# A run of the installed tool, read back as JSON.
(cd "$work" && "$usr/bin/tomoveil-sim" wavelength=1200 octType=0 --scan --seed 1 --json run.json) ||
  fail "tomoveil-sim run failed"
python3 - "$work/run.json" <<'PY' || fail "tomoveil-sim wrote unexpected JSON"
import json, math, sys
state = json.load(open(sys.argv[1]))
assert state["wavelength"] == 1200 and state["octType"] == 0, state
assert len(state["measuredScatter"]) == state["measureCount"] > 0
assert all(math.isfinite(v) for v in state["measuredScatter"])
PY

# The installed tool draws the graphs offscreen, with nothing but what it was installed with.
(cd "$work" && "$usr/bin/tomoveil-sim" --seed 1 --png graphs.png --svg graphs.svg >/dev/null) ||
  fail "tomoveil-sim --png/--svg failed"
[[ $(file -b "$work/graphs.png") == "PNG image data, "* ]] || fail "no PNG drawn"
[[ $(file -b "$work/graphs.svg") == "SVG Scalable Vector Graphics image"* ]] || fail "no SVG drawn"

# Man pages: compressed, formatted without warnings, with the version and a NAME line for whatis.
for page in tomoveil tomoveil-sim; do
  file=$usr/share/man/man1/$page.1.gz
  gzip -t "$file" || fail "$page.1.gz is not gzip"
  warnings=$(zcat "$file" | groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "$page(1): $warnings"
  zcat "$file" | contains "^\.TH TOMOVEIL.* \"$page $version\"" || fail "$page(1) lacks the version"
  lexgrog "$file" | contains "\"$page - .\+\"" || fail "$page(1) has no NAME line: $(lexgrog "$file")"
done
for section in SYNOPSIS DESCRIPTION "USING THE WINDOW" "EXIT STATUS" COPYRIGHT "SEE ALSO"; do
  zcat "$usr/share/man/man1/tomoveil.1.gz" | contains "^\.SH \"\?$section\"\?$" ||
    fail "tomoveil(1) has no $section"
done

# The desktop entry: valid (hints aside: Education and Science are both main categories), named
# by the id, starting the installed program, with an icon installed at every size.
desktop=$usr/share/applications/$id.desktop
problems=$(desktop-file-validate "$desktop" | grep -v ': hint: ' || true)
[ -z "$problems" ] || fail "desktop-file-validate: $problems"
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = "tomoveil %f" ] || fail "Exec is \"$(key Exec)\""
[ "$(key Icon)" = "$id" ] || fail "Icon is \"$(key Icon)\""
[[ $(key Categories) == *Education\;*Science\;* ]] || fail "Categories are \"$(key Categories)\""
for size in 32 48 64 128 256; do
  description=$(file -b "$usr/share/icons/hicolor/${size}x$size/apps/$id.png")
  [[ $description == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] ||
    fail "$size-pixel icon: $description"
done

# The scalable icon draws the same picture as the largest PNG.
svg=$usr/share/icons/hicolor/scalable/apps/$id.svg
rsvg-convert -w 256 -h 256 "$svg" -o "$work/svg.png" || fail "the SVG icon does not render"
# compare exits with 1 when the images differ at all; the figure it prints is what counts.
difference=$({ compare -metric RMSE "$work/svg.png" \
  "$usr/share/icons/hicolor/256x256/apps/$id.png" null: 2>&1 || true; } | sed 's/.*(\(.*\))/\1/')
python3 -c "import sys; sys.exit(not float(sys.argv[1]) < 0.12)" "$difference" ||
  fail "the SVG icon differs from the 256-pixel PNG by $difference"

# The metainfo: valid alone and with the tree it describes, with this release.
metainfo=$usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/as.log" ||
  fail "appstreamcli validate: $(cat "$work/as.log")"
appstreamcli validate-tree --no-net --pedantic "$usr" >"$work/as.log" ||
  fail "appstreamcli validate-tree: $(cat "$work/as.log")"
grep -q "<release version=\"$version\" date=\"$release_date\"/>" "$metainfo" ||
  fail "the metainfo lacks release $version of $release_date"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"

# Both say what the program is in every language of the catalogues, from the same translations.
for po in "$source"/po/*.po; do
  language=$(basename "$po" .po)
  for field in GenericName Comment Keywords; do
    [ -n "$(key "$field\[$language\]")" ] || fail "the desktop entry has no $field[$language]"
  done
  for element in summary p caption; do
    grep -q "<$element xml:lang=\"$language\">" "$metainfo" ||
      fail "the metainfo has no $element in $language"
  done
done

# The settings' and the lessons' file types, once the desktop's database holds them (as the
# package's trigger makes it): a .tomoveil file is application/x-tomoveil, a .tomoveil-lesson
# file application/x-tomoveil-lesson, and the desktop entry opens both.
mkdir -p "$work/xdg"
cp -r "$usr/share/mime" "$usr/share/applications" "$work/xdg/"
update-mime-database "$work/xdg/mime" || fail "update-mime-database refused the file type"
echo '{}' >"$work/lecture.tomoveil"
cp "$source/data/lessons/axial-resolution.tomoveil-lesson" "$work/lecture.tomoveil-lesson"
xdg=(env PATH="$usr/bin:$PATH" XDG_DATA_HOME="$work/no-home" XDG_DATA_DIRS="$work/xdg:/usr/share")
for file in lecture.tomoveil:application/x-tomoveil \
  lecture.tomoveil-lesson:application/x-tomoveil-lesson; do
  name=${file%%:*} expected=${file#*:}
  type=$("${xdg[@]}" gio info -a standard::content-type "$work/$name" |
    sed -n 's/^ *standard::content-type: //p')
  [ "$type" = "$expected" ] || fail "$name is \"$type\""
  opener=$("${xdg[@]}" xdg-mime query default "$expected")
  [ "$opener" = "$id.desktop" ] || fail "$expected opens with \"$opener\""
done

# The copyright file is machine-readable and names the licence.
copyright=$usr/share/doc/tomoveil/copyright
head -n1 "$copyright" | contains '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not in the Debian format"
grep -q '^License: GPL-3.0-or-later$' "$copyright" || fail "copyright names no GPL-3.0-or-later"
grep -q '/usr/share/common-licenses/GPL-3' "$copyright" || fail "copyright does not point at the GPL"

# The changelog, as Debian tools read it, holds this release on its date.
zcat "$usr/share/doc/tomoveil/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's version is not $version"
[ "$(date -u -d "$(dpkg-parsechangelog -l "$work/changelog" -S Date)" +%F)" = "$release_date" ] ||
  fail "the changelog is not dated $release_date"

finish
