#!/usr/bin/env bash
# Checks that every C++ source and header in the repository is laid out as .clang-format says,
# with clang-format 14 (Debian's clang-format). Lists the files that differ and fails if any
# does. With --fix it formats those files in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
"$(pwd)/scripts/deps.sh"
CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
version=$("$CLANG_FORMAT" --version)
if ! grep -q "version 14\." <<<"$version"; then
  echo "format_check: needs clang-format 14 (another version lays code out differently): $version" >&2
  exit 2
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp' '*.cc')
differ=()
for f in "${files[@]}"; do
  "$CLANG_FORMAT" --dry-run --Werror "$f" >/dev/null 2>&1 || differ+=("$f")
done
if [ ${#differ[@]} -eq 0 ]; then
  echo "format_check: ${#files[@]} files, all formatted"
  exit 0
fi
if [ "${1:-}" = "--fix" ]; then
  "$CLANG_FORMAT" -i "${differ[@]}"
  echo "format_check: formatted ${#differ[@]} files"
  exit 0
fi
printf '%s\n' "${differ[@]}" | sed 's/^/needs formatting: /' >&2
echo "format_check: ${#differ[@]} of ${#files[@]} files differ from .clang-format;" \
  "run scripts/format_check.sh --fix" >&2
exit 1
