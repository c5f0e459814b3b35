# Runs "PRAGMA integrity_check" with the sqlite3 shell on every database of a folder (the demo
# modules the build writes): each must answer "ok" without any collation or function of ours.
# Called as: cmake -DSQLITE3=<shell> -DFOLDER=<folder> -P CheckDatabases.cmake
if(NOT SQLITE3)
    message(FATAL_ERROR "No sqlite3 shell: scripts/setup installs it")
endif()
file(GLOB databases "${FOLDER}/*.dat" "${FOLDER}/*.udb")
if(NOT databases)
    message(FATAL_ERROR "No databases in ${FOLDER}")
endif()
foreach(db IN LISTS databases)
    execute_process(COMMAND "${SQLITE3}" -readonly "${db}" "PRAGMA integrity_check"
        OUTPUT_VARIABLE answer ERROR_VARIABLE problem RESULT_VARIABLE code
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT code EQUAL 0 OR NOT answer STREQUAL "ok")
        message(FATAL_ERROR "${db}: ${answer} ${problem}")
    endif()
    message(STATUS "${db}: ok")
endforeach()
