#!/usr/bin/env bash
# Starts a consumer that another test built: it must exit 0 and report the folder it lies in.
#   run-consumer.sh <executable> <expected executable folder>
set -euo pipefail
. "$(dirname "$0")/common.sh"
run_consumer "$1" "$2"
