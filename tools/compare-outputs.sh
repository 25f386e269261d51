#!/usr/bin/env bash
# Compares what two builds of pontemark-cli print for every project file (*.csv) of the
# folders given, byte for byte, exit status and stderr included: `run` (text, --json,
# --csv), `table --json`, `curve` (--json and --csv, 20 points from 0.05 to 30 m3/s) of each
# file, and one `batch` over all of them as JSON lines and as CSV. Lists every command whose
# output differs and exits 1 when there is one.
#
#   tools/compare-outputs.sh OLD_CLI NEW_CLI DIR...
#
# For instance, against a build of an earlier commit, over the regression projects, the
# examples and projects drawn over wider ranges (`pm-regress random DIR COUNT [SEED]`):
#
#   git archive COMMIT | tar -x -C /tmp/old && cmake -S /tmp/old -B /tmp/old/build -G Ninja \
#       -DPM_PURE_ONLY=ON -DPM_BENCH=OFF && cmake --build /tmp/old/build --target pontemark-cli
#   build/tools/pm-regress random /tmp/random 3000
#   tools/compare-outputs.sh /tmp/old/build/cli/pontemark-cli build/cli/pontemark-cli \
#       tests/regression/projects examples /tmp/random
#
# JOBS (default 4) files are compared at once.
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 OLD_CLI NEW_CLI DIR..." >&2
  exit 1
fi
old=$1
new=$2
shift 2
export LC_ALL=C

list=$(mktemp)
trap 'rm -f "$list"' EXIT
for dir in "$@"; do
  find "$dir" -maxdepth 1 -name '*.csv' | sort
done >"$list"

# Prints the name of every command whose output differs for one file.
compare_file() {
  local old=$1 new=$2 file=$3
  local -a commands=("run" "run --json" "run --csv" "table --json"
                     "curve --from 0.05 --to 30 --points 20 --json"
                     "curve --from 0.05 --to 30 --points 20 --csv")
  local c a b
  local -a words
  for c in "${commands[@]}"; do
    read -ra words <<<"$c"
    a=$("$old" "${words[0]}" "$file" "${words[@]:1}" 2>&1; echo "exit $?")
    b=$("$new" "${words[0]}" "$file" "${words[@]:1}" 2>&1; echo "exit $?")
    [ "$a" == "$b" ] || echo "differs: $c $file"
  done
}
export -f compare_file

differences=$(tr '\n' '\0' <"$list" | xargs -0 -n 1 -P "${JOBS:-4}" bash -c 'compare_file "$0" "$1" "$2"' "$old" "$new" || true)
for form in "" "--csv"; do
  # shellcheck disable=SC2086
  if ! cmp -s <("$old" batch --jobs 4 $form --list "$list" 2>&1) <("$new" batch --jobs 4 $form --list "$list" 2>&1); then
    differences+=$'\n'"differs: batch $form"
  fi
done

count=$(wc -l <"$list")
if [ -n "${differences//[$'\n']/}" ]; then
  echo "$differences" | sed '/^$/d'
  echo "compare-outputs: outputs differ ($count files)" >&2
  exit 1
fi
echo "compare-outputs: identical outputs for $count files"
