#!/bin/sh
# check_flight.sh GAME SCRIPT RECORD_DIR: plays the input script of docs/playing-headless.md with
# the game's executable on a fresh record and checks what the flight did. The run is
# deterministic (seed 7, the virtual clock, scripted input), so the record it leaves is known to
# the credit: a ship that does not steer or does not fire earns a different amount. A change to
# play that moves these figures on purpose updates them here.
set -u
game=$1
script=$2
record=$3
expected_credits=7567.0
expected_score=177.0

rm -rf "$record"
out=$("$game" --headless --seconds 32 --seed 7 --data-dir "$record" --input "$script" 2>&1)
rc=$?
printf '%s\n' "$out"
fail() {
  echo "headless script FAILED: $*"
  exit 1
}
# A sanitizer finding exits non-zero (86 address/leak, 87 undefined behaviour).
[ "$rc" -eq 0 ] || fail "the game exited with $rc"
if printf '%s\n' "$out" | grep -Eq '\[error\]|[Rr]untime error'; then
  fail "a run-time error was reported"
fi
printf '%s\n' "$out" | grep -q '\[scene\] play enter' || fail "mission 1 never started"
printf '%s\n' "$out" | sed -n '/\[scene\] play exit/,$p' | grep -q '\[scene\] playmenu enter' ||
  fail "the quit from the pause panel did not lead back to mission select"
file="$record/playerData.txt"
[ -f "$file" ] || fail "no record in $record"
credits=$(sed -n 's/^ *"credits": *\([0-9.]*\).*/\1/p' "$file")
score=$(sed -n 's/^ *"achievement": *\[\(.*\)\].*/\1/p' "$file" | cut -d, -f22)
[ "$credits" = "$expected_credits" ] || fail "credits saved: $credits, expected $expected_credits"
[ "$score" = "$expected_score" ] || fail "score saved: $score, expected $expected_score"
echo "headless script: the flight earned $credits credits and a score of $score, as expected"
