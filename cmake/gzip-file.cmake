# cmake -DINPUT=<file> -DOUTPUT=<file>.gz -P gzip-file.cmake
# Compressed as Debian's packages have it: best compression, and no name or time in the header,
# so that the same text gives the same bytes.
execute_process(COMMAND gzip -9 -n -c "${INPUT}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "gzip of ${INPUT} failed: ${status}")
endif()
