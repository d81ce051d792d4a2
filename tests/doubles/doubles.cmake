# Programs and libraries that only the journeys use.
add_executable(player_double WIN32 ${CMAKE_CURRENT_LIST_DIR}/player_double.cpp)

add_executable(file_holder WIN32 ${CMAKE_CURRENT_LIST_DIR}/file_holder.c)

add_executable(naive_program WIN32 ${CMAKE_CURRENT_LIST_DIR}/naive_program.c)
target_link_libraries(naive_program PRIVATE user32 version)

foreach(planted version comctl32)
  add_library(planted_${planted} SHARED ${CMAKE_CURRENT_LIST_DIR}/planted_library.c
              ${CMAKE_CURRENT_LIST_DIR}/planted_${planted}.def)
  set_target_properties(planted_${planted} PROPERTIES PREFIX "" OUTPUT_NAME ${planted}
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/planted)
endforeach()

# Built as the shipped programs are, to meet the C++ library's failures as they do.
add_executable(library_failure WIN32 ${CMAKE_CURRENT_LIST_DIR}/library_failure.cpp)
sylv_shipped_program(library_failure)

set(JOURNEY_DOUBLES player_double file_holder naive_program planted_version planted_comctl32 library_failure)
