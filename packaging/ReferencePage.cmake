# SPDX-License-Identifier: MIT
# Puts the command reference, as velix writes it from the command table, into a page. Run by
# the build (cmake -P), so the page always lists the table the programs were built from:
#   cmake -DVELIX=<velix> -DFORMAT=man -DIN=velix.1.in -DOUT=velix.1 -DVERSION=2.1.0 -P ...
#       the manual page: IN with @PROJECT_VERSION@ and @COMMAND_REFERENCE@ filled in
#   cmake -DVELIX=<velix> -DFORMAT=markdown -DOUT=docs/commands.md -P ...
#       the documentation: OUT's text after its marker line written anew
# The reference is in English, the language of the manual pages and the documentation.

# A velix built with the sanitizers counts Qt's one-time allocations as leaks at its exit.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND "${VELIX}" commands --lang en --format ${FORMAT}
                OUTPUT_VARIABLE COMMAND_REFERENCE ERROR_VARIABLE error RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "velix commands --format ${FORMAT} failed (${status}): ${error}")
endif()

if(FORMAT STREQUAL "man")
    set(PROJECT_VERSION "${VERSION}")
    configure_file("${IN}" "${OUT}" @ONLY)
elseif(FORMAT STREQUAL "markdown")
    # The page's own words stand above the marker; everything below it is the reference.
    set(marker "<!-- The reference below is written by `velix commands --lang en --format markdown`. -->")
    file(READ "${OUT}" page)
    string(FIND "${page}" "${marker}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${OUT} has no line ${marker}")
    endif()
    string(SUBSTRING "${page}" 0 ${at} head)
    file(WRITE "${OUT}" "${head}${marker}\n\n${COMMAND_REFERENCE}")
else()
    message(FATAL_ERROR "FORMAT is man or markdown, not '${FORMAT}'")
endif()
