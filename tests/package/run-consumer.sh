#!/usr/bin/env bash
# Starts a consumer that another test built: it must exit 0 and report the folder it lies in.
# Linked to ours as shared libraries it needs them; linked to the static archives, none of ours.
#   run-consumer.sh <executable> <expected executable folder> [shared|static]
set -euo pipefail
. "$(dirname "$0")/common.sh"
run_consumer "$1" "$2"
[ $# -lt 3 ] || expect_linked "$1" "$3"
