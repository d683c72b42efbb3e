# tesvor_add_test(NAME SOURCES a.cpp ... LIBS lib ... [SERVER | SERVER_ONLY])
# One Qt Test executable per behaviour area, run by CTest without a display. SERVER runs it a
# second time as NAME_server, on the tests' database server; SERVER_ONLY runs it there alone, for
# what only a server has. A test on the server finds the server's socket folder in the file
# $TESVOR_TEST_SERVER_DIR/socket.
set(TESVOR_TEST_SERVER_DIR ${CMAKE_BINARY_DIR}/test-server)

function(tesvor_add_test name)
    cmake_parse_arguments(T "SERVER;SERVER_ONLY" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test tesvor_test_support ${T_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/testbin)
    set(environment "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=UTC")
    if(NOT T_SERVER_ONLY)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 300)
    endif()
    if(T_SERVER OR T_SERVER_ONLY)
        add_test(NAME ${name}_server COMMAND ${name})
        set_tests_properties(${name}_server PROPERTIES
            ENVIRONMENT "${environment};TESVOR_TEST_SERVER_DIR=${TESVOR_TEST_SERVER_DIR}"
            FIXTURES_REQUIRED tesvor_server
            TIMEOUT 300)
    endif()
endfunction()

# The cluster is started once before the first test on the server and stopped after the last,
# for a whole run and for `ctest -R NAME_server` alike.
function(tesvor_add_test_server)
    add_test(NAME test_server_start
        COMMAND ${CMAKE_SOURCE_DIR}/scripts/test-server.sh start ${TESVOR_TEST_SERVER_DIR})
    set_tests_properties(test_server_start PROPERTIES FIXTURES_SETUP tesvor_server TIMEOUT 120)
    add_test(NAME test_server_stop
        COMMAND ${CMAKE_SOURCE_DIR}/scripts/test-server.sh stop ${TESVOR_TEST_SERVER_DIR})
    set_tests_properties(test_server_stop PROPERTIES FIXTURES_CLEANUP tesvor_server TIMEOUT 60)
endfunction()
