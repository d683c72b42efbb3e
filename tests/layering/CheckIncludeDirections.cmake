# Fails, naming each file and include, when a file of src/ includes a header of a folder its own
# folder may not use: includes point down the layers only, never up and never sideways (ledgers
# never reach into period, the words of the books sit below all of them). A folder's ui/ is a layer
# of its own above the folder. Files are found when the test runs, so a new file is checked without
# configuring again.

# Each layer with the layers it may include, besides itself; app may include everything.
set(allowed_io "")
# Reading spreadsheet files into cells needs nothing of the books.
set(allowed_sheets "io")
set(allowed_data "io")
set(allowed_audit "data;io")
set(allowed_audit/ui "audit;records;records/ui;report;report/ui;export;export/ui;widgets;data;io")
set(allowed_books "data;io")
set(allowed_checks "books;audit;data;io")
set(allowed_widgets "data;io")
set(allowed_report "data;io")
set(allowed_report/ui "report;widgets;data;io")
set(allowed_export "data;io")
set(allowed_export/ui "export;widgets;data;io")
set(allowed_records "audit;data;io")
set(allowed_records/ui "records;report;report/ui;export;export/ui;widgets;audit;data;io")
set(allowed_core "records;report;export;widgets;audit;data;io")
set(allowed_core/ui "core;records;records/ui;report;report/ui;export;export/ui;widgets;audit;data;io")
set(allowed_bills "books;report;audit;data;io")
set(allowed_bills/ui "bills;books;records;records/ui;report;report/ui;export;export/ui;widgets;audit;data;io")
set(allowed_masterdata "bills;books;records;report;audit;data;io")
set(allowed_masterdata/ui
    "masterdata;bills;books;records;records/ui;report;report/ui;export;export/ui;widgets;audit;data;io")
set(allowed_period "bills;books;records;report;audit;data;io")
set(allowed_period/ui
    "period;masterdata;masterdata/ui;bills;books;records;records/ui;report;report/ui;export;export/ui;widgets;audit;data;io")
set(allowed_ledgers "bills;books;records;audit;data;io")
set(allowed_ledgers/ui
    "ledgers;masterdata;masterdata/ui;bills;books;records;records/ui;report;report/ui;export;export/ui;widgets;audit;data;io")
set(allowed_reconcile "sheets;ledgers;masterdata;bills;books;records;report;export;audit;data;io")
set(allowed_reconcile/ui
    "reconcile;ledgers;masterdata;masterdata/ui;bills;books;records;records/ui;report;report/ui;export;export/ui;widgets;audit;data;io")
set(allowed_cheques "reconcile;ledgers;masterdata;bills;books;records;report;export;audit;data;io")
set(allowed_cheques/ui
    "cheques;reconcile;ledgers;masterdata;masterdata/ui;bills;books;records;records/ui;report;report/ui;export;export/ui;widgets;audit;data;io")
set(allowed_vouchers "sheets;bills;books;records;report;export;audit;data;io")
set(allowed_vouchers/ui
    "vouchers;sheets;masterdata;masterdata/ui;bills;books;records;records/ui;report;report/ui;export;export/ui;widgets;audit;data;io")
set(allowed_demo "period;bills;books;audit;data;io")

file(GLOB_RECURSE files LIST_DIRECTORIES false ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
if(NOT files)
    message(FATAL_ERROR "no source files under ${SOURCE_DIR}")
endif()

# The layer of a path below src/: "ledgers/ui" for ledgers/ui/X.cpp, "ledgers" for ledgers/X.cpp.
function(layer_of relative out)
    if(relative MATCHES "^([a-z]+)/ui/")
        set(${out} "${CMAKE_MATCH_1}/ui" PARENT_SCOPE)
    elseif(relative MATCHES "^([a-z]+)/")
        set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

set(offences)
set(checked 0)
foreach(path ${files})
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${path})
    layer_of("${relative}" own)
    if(own STREQUAL "" OR own STREQUAL "app")
        continue()
    endif()
    if(NOT DEFINED allowed_${own})
        list(APPEND offences "  src/${relative}: the layer ${own} has no place in the layering test's list")
        continue()
    endif()
    math(EXPR checked "${checked} + 1")
    file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
    foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
        layer_of("${header}" target)
        if(target STREQUAL own OR NOT IS_DIRECTORY ${SOURCE_DIR}/${target})
            continue()
        endif()
        # A folder's ui/ may use its own folder.
        if(own MATCHES "^(.+)/ui$" AND target STREQUAL CMAKE_MATCH_1)
            continue()
        endif()
        list(FIND allowed_${own} "${target}" at)
        if(at EQUAL -1)
            list(APPEND offences "  src/${relative}: #include \"${header}\" (${own} may not use ${target})")
        endif()
    endforeach()
endforeach()

if(offences)
    list(JOIN offences "\n" text)
    message(FATAL_ERROR "Includes that do not point down the layers:\n${text}")
endif()
message(STATUS "${checked} files include only the layers below them")
