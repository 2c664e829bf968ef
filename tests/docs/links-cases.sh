#!/usr/bin/env bash
# links.sh on a small tree, one link at a time: the links GitHub follows pass, the ones that lead
# nowhere fail.
#   links-cases.sh <links.sh> <scratch folder>
set -euo pipefail
checker=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/tree/docs"
cat >"$scratch/tree/docs/target.md" <<'PAGE'
# The probe: `zel-applocations`
## How the executable's folder is found
## Output
## Output
## `zel_applocations_install` and [a link](../README.md)
```sh
# not a heading
```
PAGE
touch "$scratch/tree/LICENSE"

# expected status, then the link as README.md holds it
cases=(
    0 '[a](docs/target.md)'
    0 '[a](docs/)'
    0 '[a](LICENSE)'
    0 '[a](docs/target.md#the-probe-zel-applocations)'
    0 '[a](docs/target.md#how-the-executables-folder-is-found)'
    0 '[a](docs/target.md#output-1)'
    0 '[a](docs/target.md#zel_applocations_install-and-a-link)'
    0 '[a](#self)'
    0 '[a
over two lines](docs/target.md#output)'
    0 '[a](https://example.invalid/nowhere.md)'
    0 'in code: `[a](nowhere.md)`'
    0 '```
[a](nowhere.md)
```'
    1 '[a](nowhere.md)'
    1 '[a](docs/nowhere.md#output)'
    1 '[a](../outside.md)'
    1 '[a](docs/target.md#nowhere)'
    1 '[a](docs/target.md#output-2)'
    1 '[a](docs/target.md#The-Probe-zel-applocations)'
    1 '[a](docs/target.md#how-the-executable'"'"'s-folder-is-found)'
    1 '[a](docs/target.md#not-a-heading)'
    1 '[a](LICENSE#output)'
    1 '[a](#nowhere)'
)
failed=0
for ((i = 0; i < ${#cases[@]}; i += 2)); do
    expected=${cases[i]} link=${cases[i + 1]}
    printf '# Self\n\n%s\n' "$link" >"$scratch/tree/README.md"
    status=0
    bash "$checker" "$scratch/tree" 2>"$scratch/stderr" || status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "links.sh exits $status, not $expected, on: $link" >&2
        sed 's/^/    /' "$scratch/stderr" >&2
        failed=1
    fi
done
exit "$failed"
