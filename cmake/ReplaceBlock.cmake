# Script mode: writes SOURCE to OUTPUT with one block of lines replaced by the text of
# REPLACEMENT. The block starts at the line FIRST_LINE and ends at the next line LAST_LINE ("};"
# when not given); the build fails unless SOURCE holds exactly one such block.
# Usage: cmake -DSOURCE=a.js -DFIRST_LINE="const t = {" [-DLAST_LINE="};"] -DREPLACEMENT=b.js
#              -DOUTPUT=out.js -P ReplaceBlock.cmake
file(READ "${SOURCE}" source)
file(READ "${REPLACEMENT}" replacement)
if(NOT DEFINED LAST_LINE)
  set(LAST_LINE "};")
endif()
set(first "\n${FIRST_LINE}\n")
string(FIND "${source}" "${first}" start)
string(FIND "${source}" "${first}" last_start REVERSE)
if(start EQUAL -1 OR NOT start EQUAL last_start)
  message(FATAL_ERROR "${SOURCE} must hold the line \"${FIRST_LINE}\" exactly once")
endif()
math(EXPR start "${start} + 1")
string(SUBSTRING "${source}" ${start} -1 rest)
set(last "\n${LAST_LINE}\n")
string(FIND "${rest}" "${last}" block_length)
if(block_length EQUAL -1)
  message(FATAL_ERROR
          "the block at \"${FIRST_LINE}\" in ${SOURCE} has no closing line \"${LAST_LINE}\"")
endif()
string(LENGTH "${last}" last_length)
math(EXPR after "${start} + ${block_length} + ${last_length}")
string(SUBSTRING "${source}" 0 ${start} before_text)
string(SUBSTRING "${source}" ${after} -1 after_text)
file(WRITE "${OUTPUT}" "${before_text}${replacement}${after_text}")
