#!/usr/bin/env bash
# The links of the tree's Markdown files lead somewhere: a relative link names a file or folder of
# the tree, and a link to an anchor names a heading of its file as GitHub makes the anchor (the
# heading's text in lower case, punctuation but '-' and '_' dropped, each space a '-', a repeated
# one numbered -1, -2...). Text in code is no link and no heading.
#   links.sh <folder>
set -euo pipefail
cd "$1"
export LC_ALL=C
mapfile -t files < <(find . -name '*.md' -not -path './build/*' -not -path './.git/*' | sed 's|^\./||' | sort)
[ ${#files[@]} -gt 0 ] || { echo "links.sh: no Markdown file in $1" >&2; exit 1; }

# One record a line: "anchor <file> <anchor>" or "link <file> <target>", tab-separated. A
# paragraph is read whole, so that a code span or a link may run over several lines.
records=$(awk '
    function flush(   target) {
        gsub(/`[^`]*`/, "", text)
        while (match(text, /\]\([^) \t\n]*\)/)) {
            target = substr(text, RSTART + 2, RLENGTH - 3)
            text = substr(text, RSTART + RLENGTH)
            print "link\t" file "\t" target
        }
        text = ""
    }
    function anchor(heading,   slug, c, i, n) {
        sub(/^#+[ \t]+/, "", heading)
        sub(/[ \t]+#+[ \t]*$/, "", heading)
        gsub(/\]\([^)]*\)/, "", heading)
        heading = tolower(heading)
        for (i = 1; i <= length(heading); i++) {
            c = substr(heading, i, 1)
            if (c ~ /[a-z0-9_-]/ || c > "\177") slug = slug c
            else if (c == " ") slug = slug "-"
        }
        n = seen[file, slug]++
        return n ? slug "-" n : slug
    }
    FNR == 1 { if (NR > 1) flush(); file = FILENAME; fence = 0 }
    /^[ \t]*(```|~~~)/ { flush(); fence = !fence; next }
    fence { next }
    /^#+[ \t]/ { flush(); print "anchor\t" file "\t" anchor($0); next }
    /^[ \t]*$/ { flush(); next }
    { text = text "\n" $0 }
    END { flush() }
' "${files[@]}")

declare -A anchors=()
links=()
while IFS=$'\t' read -r kind file value; do
    case $kind in
    anchor) anchors["$file#$value"]=1 ;;
    link) links+=("$file"$'\t'"$value") ;;
    esac
done <<<"$records"

failed=0
for entry in ${links[@]+"${links[@]}"}; do
    file=${entry%%$'\t'*} target=${entry#*$'\t'}
    [[ $target =~ ^[a-zA-Z][a-zA-Z0-9+.-]*: ]] && continue   # http:, mailto: and the like
    path=${target%%#*} fragment=
    [[ $target == *#* ]] && fragment=${target#*#}
    resolved=$file
    [ -z "$path" ] || resolved=$(realpath -m --relative-to=. "$(dirname "$file")/$path")
    if [[ $resolved == ../* || $resolved == .. ]] || [ ! -e "$resolved" ]; then
        echo "$file: $target: no such file in the tree" >&2
        failed=1
    elif [ -n "$fragment" ] && [ -z "${anchors["$resolved#$fragment"]:-}" ]; then
        echo "$file: $target: no heading of $resolved has the anchor #$fragment" >&2
        failed=1
    fi
done
exit "$failed"
