#!/usr/bin/env bash
# Writes cmake/ZelAppLocationsUnicode.cmake: the Unicode data by which the CMake helpers compare
# names as a macOS volume does (canonical decomposition, canonical combining classes and full case
# folding), from this machine's Perl. Only to move to another version of Unicode; the helpers'
# tests compare their answers with Perl's.
#   bash scripts/unicode-table.sh
set -euo pipefail
cd "$(dirname "$0")/.."
perl -MUnicode::Normalize=NFD,getCombinClass -MUnicode::UCD -e '
use strict;
use warnings;
use feature qw(fc unicode_strings);
# A string as the helpers read it: each character its UTF-8 in hex, in a CMake list.
sub hex_list { join " ", map { my $c = $_; utf8::encode($c); unpack "H*", $c } split //, shift }
my (@decomposed, @folded, @classes);
for my $point (0 .. 0x10FFFF) {
    # Surrogates are no characters; Hangul syllables are decomposed arithmetically.
    next if ($point >= 0xD800 && $point <= 0xDFFF) || ($point >= 0xAC00 && $point <= 0xD7A3);
    my $c = chr $point;
    my $key = hex_list($c);
    my $nfd = NFD($c);
    if ($nfd ne $c) {
        push @decomposed, "set_property(GLOBAL PROPERTY _zel_nfd_$key " . hex_list($nfd) . ")\n";
    } else {
        # Folding is asked of decomposed text only; what it gives is decomposed here already.
        # The helpers fold text that is in canonical order, and keep that order: a folding that
        # gave a combining mark would need the marks ordered again.
        my $folded = NFD(fc($c));
        if ($folded ne $c) {
            die sprintf("U+%04X folds to a combining mark\n", $point)
                if grep { getCombinClass(ord $_) } split //, $folded;
            push @folded, "set_property(GLOBAL PROPERTY _zel_fold_$key " . hex_list($folded) . ")\n";
        }
    }
    my $class = getCombinClass($point);
    push @classes, "set_property(GLOBAL PROPERTY _zel_ccc_$key $class)\n" if $class;
}
my $version = Unicode::UCD::UnicodeVersion();
print "# Written by scripts/unicode-table.sh from Unicode $version: not to be edited by hand.\n",
    "# Each character is its UTF-8 in hex. Read by ZelAppLocationsNames.cmake.\n",
    "set_property(GLOBAL PROPERTY _zel_unicode_version $version)\n",
    "# Canonical decompositions, whole (Hangul syllables aside).\n", @decomposed,
    "# Full case folding (statuses C and F) of characters that do not decompose, decomposed.\n",
    @folded,
    "# Canonical combining classes other than 0.\n", @classes;
' >cmake/ZelAppLocationsUnicode.cmake
echo "cmake/ZelAppLocationsUnicode.cmake"
