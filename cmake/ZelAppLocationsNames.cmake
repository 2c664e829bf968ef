# File names as the target's file system compares them, for the helpers' layout check. A macOS
# volume as formatted by default, APFS or HFS+, takes two names for one when they are equal after
# canonical decomposition, full case folding and canonical decomposition again (the Unicode
# Standard's canonical caseless match); HFS+ ignores a few invisible format characters besides,
# and neither takes a name that is not UTF-8. Elsewhere a name is its bytes.
include_guard(GLOBAL)
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)

# <text> in hex, as the helpers' lists carry a name: a "[", "]" or final "\" in an item would
# join it with the next. The text is kept for _zel_applocations_text.
function(_zel_applocations_hex out text)
    string(HEX "${text}" hex)
    set_property(GLOBAL PROPERTY _zel_applocations_text_${hex} "${text}")
    set(${out} "${hex}" PARENT_SCOPE)
endfunction()

# The text of <hex>, a name that _zel_applocations_hex wrote.
function(_zel_applocations_text out hex)
    get_property(text GLOBAL PROPERTY _zel_applocations_text_${hex})
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The texts of the list <hexes> (_zel_applocations_hex), joined by <separator>: for a message.
function(_zel_applocations_shown out hexes separator)
    set(texts "")
    foreach(hex IN LISTS hexes)
        _zel_applocations_text(text "${hex}")
        list(APPEND texts "${text}")
    endforeach()
    string(REPLACE ";" "${separator}" texts "${texts}")
    set(${out} "${texts}" PARENT_SCOPE)
endfunction()

# The characters of <hex>, a name in hex as string(HEX) writes it, into the list <out>, each its
# UTF-8 in hex; "NO" when the name is not UTF-8 (a surrogate, an overlong form or a byte out of
# place).
function(_zel_applocations_characters out hex)
    set(character "[0-7][0-9a-f]|(c[2-9a-f]|d[0-9a-f])[89ab][0-9a-f]")
    string(APPEND character "|(e0[ab][0-9a-f]|e[1-9a-cef][89ab][0-9a-f]|ed[89][0-9a-f])[89ab][0-9a-f]")
    string(APPEND character
        "|(f0[9ab][0-9a-f]|f[1-3][89ab][0-9a-f]|f48[0-9a-f])[89ab][0-9a-f][89ab][0-9a-f]")
    if(NOT hex MATCHES "^(${character})*$")
        set(${out} "NO" PARENT_SCOPE)
        return()
    endif()
    string(REGEX MATCHALL "${character}" characters "${hex}")
    set(${out} "${characters}" PARENT_SCOPE)
endfunction()

# The three-byte UTF-8, in hex, of the code point <point> (U+0800 to U+FFFF).
function(_zel_applocations_utf8_of out point)
    math(EXPR utf8 "((0xE0 | (${point} >> 12)) << 16) | ((0x80 | ((${point} >> 6) & 0x3F)) << 8)
        | 0x80 | (${point} & 0x3F)" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${utf8}" 2 -1 utf8)
    set(${out} "${utf8}" PARENT_SCOPE)
endfunction()

# <characters> decomposed: each by the table's canonical decomposition, or a Hangul syllable into
# its leading consonant, vowel and trailing consonant as Unicode computes them.
function(_zel_applocations_decomposed out characters)
    set(decomposed "")
    foreach(c IN LISTS characters)
        get_property(mapped GLOBAL PROPERTY _zel_nfd_${c})
        if(NOT "${mapped}" STREQUAL "")
            list(APPEND decomposed ${mapped})
            continue()
        endif()
        if(c MATCHES "^e[a-d]")
            math(EXPR point "(((0x${c} >> 16) & 0xF) << 12) | (((0x${c} >> 8) & 0x3F) << 6)
                | (0x${c} & 0x3F)")
            # U+AC00 to U+D7A3
            if(point GREATER_EQUAL 44032 AND point LESS_EQUAL 55203)
                math(EXPR index "${point} - 44032")
                math(EXPR leading "4352 + ${index} / 588")
                math(EXPR vowel "4449 + (${index} % 588) / 28")
                math(EXPR trailing "4519 + ${index} % 28")
                set(jamo ${leading} ${vowel})
                if(trailing GREATER 4519)
                    list(APPEND jamo ${trailing})
                endif()
                foreach(point IN LISTS jamo)
                    _zel_applocations_utf8_of(utf8 ${point})
                    list(APPEND decomposed ${utf8})
                endforeach()
                continue()
            endif()
        endif()
        list(APPEND decomposed ${c})
    endforeach()
    set(${out} "${decomposed}" PARENT_SCOPE)
endfunction()

# <characters> in canonical order: each run of combining marks sorted by combining class, marks of
# one class keeping their order.
function(_zel_applocations_ordered out characters)
    set(ordered "")
    set(classes "")
    foreach(c IN LISTS characters)
        get_property(class GLOBAL PROPERTY _zel_ccc_${c})
        if("${class}" STREQUAL "")
            set(class 0)
        endif()
        list(LENGTH ordered at)
        if(class GREATER 0)
            while(at GREATER 0)
                math(EXPR before "${at} - 1")
                list(GET classes ${before} before_class)
                if(before_class LESS_EQUAL class)
                    break()
                endif()
                set(at ${before})
            endwhile()
        endif()
        list(LENGTH ordered length)
        if(at EQUAL length)
            list(APPEND ordered ${c})
            list(APPEND classes ${class})
        else()
            list(INSERT ordered ${at} ${c})
            list(INSERT classes ${at} ${class})
        endif()
    endforeach()
    set(${out} "${ordered}" PARENT_SCOPE)
endfunction()

# The canonical caseless form of the name <hex> (in hex, as string(HEX) writes it), in hex,
# without the characters that HFS+ ignores; a name that is not UTF-8 is its bytes, which no
# UTF-8 name's form is.
function(_zel_applocations_caseless out hex)
    _zel_applocations_characters(characters "${hex}")
    if(characters STREQUAL "NO")
        set(${out} "${hex}" PARENT_SCOPE)
        return()
    endif()
    # Read once: the file is large.
    get_property(read GLOBAL PROPERTY _zel_unicode_version SET)
    if(NOT read)
        include("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ZelAppLocationsUnicode.cmake")
    endif()
    _zel_applocations_decomposed(characters "${characters}")
    _zel_applocations_ordered(characters "${characters}")
    # Folding gives decomposed text with no combining marks (the table's script sees to it), so
    # that what it gives is in canonical order still.
    set(folded "")
    foreach(c IN LISTS characters)
        get_property(mapped GLOBAL PROPERTY _zel_fold_${c})
        if("${mapped}" STREQUAL "")
            list(APPEND folded ${c})
        else()
            list(APPEND folded ${mapped})
        endif()
    endforeach()
    # U+200C to U+200F, U+202A to U+202E, U+206A to U+206F and U+FEFF.
    list(FILTER folded EXCLUDE REGEX "^(e2808[c-f]|e280a[a-e]|e281a[a-f]|efbbbf)$")
    string(REPLACE ";" "" key "${folded}")
    set(${out} "${key}" PARENT_SCOPE)
endfunction()

# The names of the list <hexes> (each as _zel_applocations_hex wrote it) as the target's file
# system compares them, into the list <out>: two of them are equal exactly when it takes them for
# one name. For macOS, each is its canonical caseless form in hex; elsewhere, the name itself.
function(_zel_applocations_volume_keys out hexes)
    if(NOT APPLE)
        set(${out} "${hexes}" PARENT_SCOPE)
        return()
    endif()
    set(keys "")
    foreach(hex IN LISTS hexes)
        if(hex MATCHES "^([0-7][0-9a-f])*$")
            # ASCII: folding is lower case, and nothing decomposes.
            _zel_applocations_text(name "${hex}")
            string(TOLOWER "${name}" lower)
            string(HEX "${lower}" key)
        else()
            # Worked out once a name: each layout check compares every name installed so far.
            get_property(key GLOBAL PROPERTY _zel_applocations_key_${hex})
            if("${key}" STREQUAL "")
                _zel_applocations_caseless(key "${hex}")
                set_property(GLOBAL PROPERTY _zel_applocations_key_${hex} "${key}")
            endif()
        endif()
        list(APPEND keys "${key}")
    endforeach()
    set(${out} "${keys}" PARENT_SCOPE)
endfunction()

# Refuses <name>, which <what> names, for a target for macOS when it is not UTF-8: neither APFS nor
# HFS+ takes such a name. The message names the calling helper, ${fn}.
function(_zel_applocations_utf8 what name)
    if(APPLE)
        string(HEX "${name}" hex)
        _zel_applocations_characters(characters "${hex}")
        if(characters STREQUAL "NO")
            message(FATAL_ERROR "${fn}: ${what} \"${name}\" is not UTF-8, which a macOS volume "
                "requires of a name")
        endif()
    endif()
endfunction()

cmake_policy(POP)
