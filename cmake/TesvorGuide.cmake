# The user's guide and its pictures go beside the programs, in bin/docs, where the help menu finds
# them in a build; the install puts the same files under share/tesvor/docs (TesvorInstall.cmake).
set(TESVOR_GUIDE ${CMAKE_SOURCE_DIR}/docs/用户手册.md)
file(GLOB TESVOR_GUIDE_IMAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/images/*.png)
set(copied_guide)
foreach(file ${TESVOR_GUIDE} ${TESVOR_GUIDE_IMAGES})
    file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR}/docs ${file})
    set(target_file ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/docs/${name})
    add_custom_command(OUTPUT ${target_file}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${target_file}
        DEPENDS ${file} COMMENT "Copying docs/${name}")
    list(APPEND copied_guide ${target_file})
endforeach()
add_custom_target(tesvor_user_guide ALL DEPENDS ${copied_guide})
