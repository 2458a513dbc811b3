#!/usr/bin/env bash
# Fails when a C++ file of the project differs from the committed .clang-format style.
# Run `bash scripts/check_format.sh --fix` to rewrite the files in place.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.hpp' '*.h' | grep -v '/glad/')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
  grep -E '^[^ ].*: (error|warning):' "$report" | cut -d: -f1 | sort -u | sed 's/^/format: /' >&2
  echo "format: run 'bash scripts/check_format.sh --fix'" >&2
  exit 1
fi
echo "format: ${#files[@]} files follow .clang-format"
