#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what .clang-format makes of it.
# Usage: tools/checks/format.sh [--fix]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' \
  'tools/*.h' 'tools/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp' 2>/dev/null || true)
if [ ${#files[@]} -eq 0 ]; then
  # Not a git checkout (a source archive): take every file on disk.
  mapfile -t files < <(find src tests bench tools fuzz \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
fi
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
done
if [ ${#bad[@]} -gt 0 ]; then
  printf '%s\n' "${bad[@]}"
  echo "${#bad[@]} file(s) differ from .clang-format; run tools/checks/format.sh --fix"
  exit 1
fi
echo "format: ${#files[@]} files match .clang-format"
