#!/bin/sh
# check_data_dir.sh SOAK GAME_DATA: the soak with --data-dir. On an empty folder it starts from
# its own record, as without the option, so a run covers its minimum (with a first-run record
# it never completes a mission); on a folder that holds a record it plays on that record and
# does not replace it.
set -u
soak=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "soak --data-dir FAILED: $*"
  exit 1
}

mkdir "$work/empty"
"$soak" --minutes 30 --seed 90001 --game-data "$data" --data-dir "$work/empty" ||
  fail "the run on an empty folder did not cover its minimum"

mkdir "$work/kept"
printf '{"credits": 5, "wpnLvl": 2, "armLvl": 0, "droLvl": 0, "lasLvl": 1}\n' \
  >"$work/kept/playerData.txt"
# A second of the main menu: too short to cover the minimum (so its exit code is not looked at),
# long enough to load the record and save it again at the end.
"$soak" --minutes 0.02 --seed 1 --game-data "$data" --data-dir "$work/kept" >"$work/out.txt" 2>&1
grep -q '^soak: covered' "$work/out.txt" || {
  cat "$work/out.txt"
  fail "the short run on a kept record did not run to its end"
}
grep -Eq '"wpnLvl": *2(\.0)?[,}]' "$work/kept/playerData.txt" ||
  fail "the record already in the folder was replaced: $(cat "$work/kept/playerData.txt")"
echo "soak --data-dir: an empty folder starts from the soak's record, a kept one is played on"
