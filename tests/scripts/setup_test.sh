#!/usr/bin/env bash
# scripts/setup --if-changed (what scripts/run calls) asks the package manager nothing after
# a success with the same package list; it asks when no success is recorded or the list
# changed since, and scripts/setup without it always asks. The package manager here is a
# stand-in that counts its questions and has every package installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/bin"
cat >"$tmp/bin/dpkg-query" <<'EOF'
#!/usr/bin/env bash
echo asked >>"$TAVRO_TEST_CALLS"
for p in "$@"; do [[ "$p" == -* ]] || printf '%s\tinstall ok installed\n' "$p"; done
EOF
chmod +x "$tmp/bin/dpkg-query"
export PATH="$tmp/bin:$PATH" XDG_CACHE_HOME="$tmp/cache" TAVRO_TEST_CALLS="$tmp/calls"
touch "$tmp/calls"

questions() { wc -l <"$tmp/calls"; }
expect() {
  local what=$1 want=$2
  shift 2
  "$@"
  [ "$(questions)" -eq "$want" ] || { echo "FAIL: $what: $(questions) questions, not $want" >&2; exit 1; }
}

expect "first run, nothing recorded" 1 "$root/scripts/setup" --if-changed
expect "second run, same list" 1 "$root/scripts/setup" --if-changed
expect "without --if-changed" 2 "$root/scripts/setup"
echo "another list" >"$tmp/cache/tavro/setup-packages.sha256"
expect "the list changed" 3 "$root/scripts/setup" --if-changed
expect "and again the same" 3 "$root/scripts/setup" --if-changed
echo "setup: asked only when needed"
