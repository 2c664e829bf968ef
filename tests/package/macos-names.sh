#!/usr/bin/env bash
# For a macOS target the helpers compare names as a macOS volume does. Here the installed helpers'
# form of each name is compared with Perl's canonical caseless form of it, NFD(fc(NFD(name))), with
# the characters that HFS+ ignores left out: every character that decomposes, folds or is a
# combining mark, alone; every Hangul syllable; and strings whose marks stand in another order, or
# move into a new run when folded (U+0345), or are cut off by an ignored character.
#   macos-names.sh <library prefix> <work folder>
set -euo pipefail
prefix=$1 work=$2

names=$(find "$prefix" -name ZelAppLocationsNames.cmake)
[ -n "$names" ] || { echo "no ZelAppLocationsNames.cmake under $prefix" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"

cat >"$work/version.cmake" <<CMAKE
include("$(dirname "$names")/ZelAppLocationsUnicode.cmake")
get_property(version GLOBAL PROPERTY _zel_unicode_version)
message("\${version}")
CMAKE
tables=$(cmake -P "$work/version.cmake" 2>&1)
perl=$(perl -MUnicode::UCD -e 'print Unicode::UCD::UnicodeVersion()')
if [ "$tables" != "$perl" ]; then
    echo "skipped: the helpers' tables are of Unicode $tables, this machine's Perl of $perl" >&2
    exit 77
fi

# Writes $work/names.cmake, which asks the helpers for the form of each name, and $work/expected,
# Perl's forms, a line each and in order; $work/names lists the names' code points.
perl -MUnicode::Normalize=NFD,getCombinClass - "$work" "$names" <<'PERL'
use strict;
use warnings;
use feature qw(fc unicode_strings);
my ($work, $helpers) = @ARGV;
my $ignored = qr/[\x{200C}-\x{200F}\x{202A}-\x{202E}\x{206A}-\x{206F}\x{FEFF}]/;
sub utf8_hex { my $s = shift; utf8::encode($s); unpack "H*", $s }

my @names;
for my $point (0x20 .. 0x10FFFF) {
    next if $point >= 0xD800 && $point <= 0xDFFF;
    my $c = chr $point;
    push @names, $c if NFD($c) ne $c || fc($c) ne $c || getCombinClass($point)
        || ($point >= 0xAC00 && $point <= 0xD7A3) || $c =~ $ignored;
}
my @bases = ("a", "A", "\x{3B1}", "\x{391}", "\x{1FB3}", "\x{1F88}", "\x{130}", "\x{1E9E}",
    "\x{D55C}", "\x{1100}", "\x{1E0A}");
my @marks = ("\x{301}", "\x{323}", "\x{345}", "\x{31B}", "\x{334}", "\x{5B0}", "\x{308}",
    "\x{200D}", "\x{FEFF}");
for my $base (@bases) {
    for my $first (@marks) {
        for my $second (@marks) {
            push @names, "$base$first$second";
            push @names, "$base$first$_$second" for @marks;
        }
    }
}
push @names, "Dist/MacOS", "x/\x{C4}pp.app/Contents/MacOS", "Cafe\x{301}/b";

open my $script, ">:utf8", "$work/names.cmake" or die;
open my $expected, ">", "$work/expected" or die;
open my $list, ">", "$work/names" or die;
print $script "set(APPLE 1)\ninclude(\"$helpers\")\nset(forms \"\")\n";
for my $name (@names) {
    print $script "_zel_applocations_hex(hex [==[$name]==])\n",
        "_zel_applocations_volume_keys(form \"\${hex}\")\n",
        "string(APPEND forms \"\${form}\\n\")\n";
    (my $form = NFD(fc(NFD($name)))) =~ s/$ignored//g;
    print $expected utf8_hex($form), "\n";
    print $list join(" ", map { sprintf "U+%04X", ord } split //, $name), "\n";
}
print $script "file(WRITE \"$work/forms\" \"\${forms}\")\n";
PERL

cmake -P "$work/names.cmake"
if ! diff -q "$work/expected" "$work/forms" >/dev/null; then
    paste -d '|' "$work/names" "$work/expected" "$work/forms" |
        awk -F'|' '$2 != $3 { print $1 ": expected " $2 ", the helpers give " $3; if (++n == 20) exit }' >&2
    echo "the helpers compare $(paste -d '|' "$work/expected" "$work/forms" |
        awk -F'|' '$1 != $2' | wc -l) of $(wc -l <"$work/names") names otherwise than a macOS volume" >&2
    exit 1
fi
echo "$(wc -l <"$work/names") names compared as a macOS volume compares them"
