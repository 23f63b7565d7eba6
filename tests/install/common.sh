# Sourced by the installation tests: a work folder removed on exit, failures collected so that
# one run reports every check that fails, and an install of the build into a staging root.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# Installs the build folder $1 under the prefix /usr of the staging root $2, as a packager would.
stage() {
  DESTDIR=$2 cmake --install "$1" --prefix /usr >"$work/install.log" ||
    { cat "$work/install.log" >&2; exit 1; }
}

# grep -q for the end of a pipe: it reads all its input, because grep -q stops at the first match
# and under pipefail the writer's broken pipe would then count as a failure.
contains() { grep "$@" >/dev/null; }

# Files (not folders) under $1, relative to it, sorted.
file_list() { (cd "$1" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort); }

finish() {
  [ $failures -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
  echo passed
}
