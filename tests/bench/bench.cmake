# The benchmark program: the real installation pass over the payload this build embeds.
add_executable(sylv_bench ${CMAKE_CURRENT_LIST_DIR}/bench_pass.cpp)
target_link_libraries(sylv_bench PRIVATE sylv_core sylv_maker_values sylv_payload)
set_target_properties(sylv_bench PROPERTIES EXCLUDE_FROM_ALL ON)

# The start-up benchmark: a copy of the setup program that records how long its waits really took
# (SylvSetupTimedWaits.exe), driven from outside and timed to its wizard.
sylv_setup_program(sylv_setup_timed_waits sylv_payload)
target_sources(sylv_setup_timed_waits PRIVATE ${CMAKE_CURRENT_LIST_DIR}/measured_waits.cpp)
set_target_properties(sylv_setup_timed_waits PROPERTIES OUTPUT_NAME SylvSetupTimedWaits EXCLUDE_FROM_ALL ON)
# Beside it, the floor: a program that only shows a window like the setup's first, built like the setup
# with its manifest and its imports (checked), timed the same way.
add_executable(startup_floor WIN32 ${CMAKE_CURRENT_LIST_DIR}/startup_floor.cpp ${CMAKE_CURRENT_LIST_DIR}/startup_floor.rc)
sylv_resource_script(${CMAKE_CURRENT_LIST_DIR}/startup_floor.rc)
sylv_shipped_program(startup_floor)
set_target_properties(startup_floor PROPERTIES EXCLUDE_FROM_ALL ON)
add_custom_command(TARGET startup_floor POST_BUILD
  COMMAND ${PYTHON} ${CMAKE_SOURCE_DIR}/payload/tools/check_imports.py ${CMAKE_OBJDUMP} $<TARGET_FILE:startup_floor>
    ${CMAKE_CURRENT_BINARY_DIR}/startup_floor-imports.stamp KERNEL32.dll msvcrt.dll)
add_executable(sylv_startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
target_link_libraries(sylv_startup_bench PRIVATE sylv_driver)
add_dependencies(sylv_startup_bench sylv_setup_timed_waits startup_floor)
set_target_properties(sylv_startup_bench PROPERTIES EXCLUDE_FROM_ALL ON)

# The unattended-installation benchmark: SylvSetup.exe /VERYSILENT as a process beside plain_install.exe,
# which writes the same files from its own resources (the same payload) with one WriteFile each.
add_executable(plain_install ${CMAKE_CURRENT_LIST_DIR}/plain_install.cpp)
target_link_libraries(plain_install PRIVATE sylv_core sylv_payload shell32)
# Laid out as the setup is, stripped and its payload on pages of the file of its own, so that both load
# alike (the resources move only in a program without a symbol table).
target_link_options(plain_install PRIVATE -s)
sylv_page_aligned_resources(plain_install)
set_target_properties(plain_install PROPERTIES EXCLUDE_FROM_ALL ON)
add_executable(sylv_silent_bench ${CMAKE_CURRENT_LIST_DIR}/silent_bench.cpp)
target_link_libraries(sylv_silent_bench PRIVATE advapi32 shell32)
add_dependencies(sylv_silent_bench SylvSetup plain_install)
set_target_properties(sylv_silent_bench PROPERTIES EXCLUDE_FROM_ALL ON)

# Beside them, the peer: a store-only NSIS installer of the same payload doing the same job, started with
# /S (peer_installer.nsi), built with Debian's makensis next to the programs it is timed against.
find_program(MAKENSIS makensis)
if(MAKENSIS AND SYLV_PAYLOAD_DIR)
  set(peer_installer ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/peer_installer.exe)
  add_custom_command(OUTPUT ${peer_installer}
    COMMAND ${MAKENSIS} -V2 -DPAYLOAD=${SYLV_PAYLOAD_DIR} -DMODULES=${CMAKE_SOURCE_DIR}/payload/lang
      -DOUTFILE=${peer_installer} -DPUBLISHER=${SYLV_PUBLISHER} -DSITE=${SYLV_SITE_URL}
      ${CMAKE_CURRENT_LIST_DIR}/peer_installer.nsi
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/peer_installer.nsi ${SYLV_PAYLOAD_DIR}/uninstall.exe
    COMMENT "Building the peer installer with makensis" VERBATIM)
  add_custom_target(sylv_peer_installer DEPENDS ${peer_installer})
  add_dependencies(sylv_silent_bench sylv_peer_installer)
endif()
