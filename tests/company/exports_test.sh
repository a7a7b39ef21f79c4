#!/usr/bin/env bash
# The module's library exports its three entry points and none of its own code besides:
# the host reaches it through DBSync, LibExit and ex_empresa only. (Inline members of the
# lower libraries' classes that the module's code instantiates stay visible, as their
# libraries export them: they are not the module's code.)
set -euo pipefail
lib=$1
ours=$(nm -D --defined-only --demangle "$lib" |
  awk '$2 ~ /^[A-Z]$/ { $1 = ""; $2 = ""; print substr($0, 3) }' |
  grep -Ev '^(_init|_fini|_edata|_end|__bss_start)$' |
  grep -E '(^|[ <(,])(company|frame|deploy)::|^[A-Za-z_][A-Za-z_0-9]*$' | sort)
expected=$(printf '%s\n' DBSync LibExit ex_empresa)
if [ "$ours" != "$expected" ]; then
  echo "the module exports more (or less) than its entry points:"
  diff <(echo "$expected") <(echo "$ours") || true
  exit 1
fi
echo "exports: $(echo "$ours" | tr '\n' ' ')"
