# Fails, naming each file and include, when a database engine's header is included outside the
# engine's own folder (data/file for the encrypted file, data/server for the database server), or
# when a header of those folders is included outside data/: everything else speaks to a store only
# through Database, Statement and Transaction, the same for both. Files are found when the test runs.

set(engine_headers "sqlcipher/" "sqlite3.h" "libpq-fe.h" "libpq/" "postgres")

file(GLOB_RECURSE files LIST_DIRECTORIES false ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
if(NOT files)
    message(FATAL_ERROR "no source files under ${SOURCE_DIR}")
endif()

set(offences)
foreach(path ${files})
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${path})
    file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
        foreach(engine ${engine_headers})
            string(FIND "${header}" "${engine}" at)
            if(at EQUAL 0 AND NOT relative MATCHES "^data/(file|server)/")
                list(APPEND offences "  src/${relative}: #include <${header}> (only data/file and data/server speak to an engine)")
            endif()
        endforeach()
        if(header MATCHES "^data/(file|server)/" AND NOT relative MATCHES "^data/")
            list(APPEND offences "  src/${relative}: #include \"${header}\" (an engine's folder is data's own)")
        endif()
    endforeach()
endforeach()

if(offences)
    list(JOIN offences "\n" text)
    message(FATAL_ERROR "Engine headers outside the engines' folders:\n${text}")
endif()
message(STATUS "Only data/file and data/server include an engine's header")
