#!/usr/bin/env bash
# Seeds of the texts target: the stage's chapter titles and English text joined by a zero
# byte as the target takes them, each alone, and neither.
#   fuzz/texts_seeds.sh STAGE_DIR SEED_DIR
set -euo pipefail
stage=$1
seeds=$2
{ cat "$stage/chapters.txt"; printf '\0'; cat "$stage/quintor.en.txt"; } > "$seeds/lecture"
cp "$stage/chapters.txt" "$seeds/chapters-only"
{ printf '\0'; cat "$stage/quintor.en.txt"; } > "$seeds/english-only"
printf '\0' > "$seeds/neither"
