#!/usr/bin/env bash
# Fails when a C++ file of the tree is not laid out as .clang-format says, and names each such file.
# Fix with: clang-format -i FILE   (or the whole tree: git ls-files '*.cpp' '*.h' '*.hpp' | xargs clang-format -i)
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is missing; install it with: apt-get install clang-format" >&2
  exit 1
fi

unformatted=()
while IFS= read -r -d '' file; do
  if ! clang-format --style=file "$file" | cmp -s - "$file"; then
    unformatted+=("$file")
  fi
done < <(git ls-files -z '*.cpp' '*.h' '*.hpp')

if [ ${#unformatted[@]} -gt 0 ]; then
  echo "check-format: ${#unformatted[@]} file(s) differ from .clang-format's layout:" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  echo "check-format: run clang-format -i on them (clang-format $(clang-format --version | grep -o '[0-9][0-9.]*' | head -1))" >&2
  exit 1
fi
echo "check-format: every C++ file is laid out as .clang-format says"
