# Version information of the programs the build makes: product, version, maker and copyright, in
# English (Windows-1252) and, when the maker has a Cyrillic name, Russian (Windows-1251).
set(SYLV_PRODUCT_NAME "Sylv")
set(SYLV_PRODUCT_NAME_RUS "Силв")
set(SYLV_PRODUCT_VERSION "2.8.7d.202")
set(SYLV_FILE_VERSION "2.8.7.202")

# The copyright year is the year of SOURCE_DATE_EPOCH when it is set (CMake's TIMESTAMP reads it), so
# that the same sources give the same bytes whenever they are built.
string(TIMESTAMP SYLV_BUILD_YEAR "%Y" UTC)
set(SYLV_COPYRIGHT_TEXT "${SYLV_LEGAL_COPYRIGHT}")
if(SYLV_COPYRIGHT_TEXT STREQUAL "")
  set(SYLV_COPYRIGHT_TEXT "Copyright © ${SYLV_BUILD_YEAR} ${SYLV_PUBLISHER}")
endif()
set(SYLV_COPYRIGHT_TEXT_RUS "${SYLV_LEGAL_COPYRIGHT_RUS}")
if(SYLV_COPYRIGHT_TEXT_RUS STREQUAL "" AND NOT SYLV_PUBLISHER_RUS STREQUAL "")
  set(SYLV_COPYRIGHT_TEXT_RUS "© ${SYLV_BUILD_YEAR} ${SYLV_PUBLISHER_RUS}")
endif()

set(SYLV_VERSION_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/version_resource.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SYLV_VERSION_SCRIPT})

# Gives `target` (the program file `file`) its version resource with the two descriptions.
function(sylv_version_resource target file description description_rus)
  set(rc ${CMAKE_BINARY_DIR}/generated/version/${target}.rc)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated/version)
  execute_process(COMMAND ${PYTHON} ${SYLV_VERSION_SCRIPT} ${rc}
      file=${file} version=${SYLV_FILE_VERSION} product_version=${SYLV_PRODUCT_VERSION}
      product_en=${SYLV_PRODUCT_NAME} product_ru=${SYLV_PRODUCT_NAME_RUS}
      description_en=${description} description_ru=${description_rus}
      company_en=${SYLV_PUBLISHER} company_ru=${SYLV_PUBLISHER_RUS}
      copyright_en=${SYLV_COPYRIGHT_TEXT} copyright_ru=${SYLV_COPYRIGHT_TEXT_RUS}
    COMMAND_ERROR_IS_FATAL ANY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
