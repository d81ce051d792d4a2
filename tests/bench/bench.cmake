# The benchmark program: the real installation pass over the payload this build embeds.
add_executable(sylv_bench ${CMAKE_CURRENT_LIST_DIR}/bench_pass.cpp)
target_link_libraries(sylv_bench PRIVATE sylv_core sylv_payload)
set_target_properties(sylv_bench PROPERTIES EXCLUDE_FROM_ALL ON)
