# The benchmark program: the real installation pass over the payload this build embeds.
add_executable(sylv_bench ${CMAKE_CURRENT_LIST_DIR}/bench_pass.cpp)
target_link_libraries(sylv_bench PRIVATE sylv_core sylv_payload)
set_target_properties(sylv_bench PROPERTIES EXCLUDE_FROM_ALL ON)

# The start-up benchmark: a copy of the setup program that records how long its waits really took
# (SylvSetupTimedWaits.exe), driven from outside and timed to its wizard.
sylv_setup_program(sylv_setup_timed_waits sylv_payload)
target_sources(sylv_setup_timed_waits PRIVATE ${CMAKE_CURRENT_LIST_DIR}/measured_waits.cpp)
set_target_properties(sylv_setup_timed_waits PROPERTIES OUTPUT_NAME SylvSetupTimedWaits EXCLUDE_FROM_ALL ON)
add_executable(sylv_startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
target_link_libraries(sylv_startup_bench PRIVATE sylv_driver)
add_dependencies(sylv_startup_bench sylv_setup_timed_waits)
set_target_properties(sylv_startup_bench PROPERTIES EXCLUDE_FROM_ALL ON)
