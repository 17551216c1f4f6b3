# The tables of the CP932 converter (platform/text/sjis_table.cpp), generated at
# build time from the build machine's iconv (glibc's CP932) by
# tools/cp932/make_table.cpp. Where the build makes programs for another
# machine (the WebAssembly build), the generator is compiled for this one
# with its own C++ compiler.
set(QUORVALE_CP932_GENERATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/cp932/make_table.cpp)

function(quorvale_cp932_table target)
  # Included as "platform/text/cp932_table.inc", beside the converter.
  set(include_dir ${CMAKE_BINARY_DIR}/generated)
  set(out_dir ${include_dir}/platform/text)
  set(out ${out_dir}/cp932_table.inc)
  if(CMAKE_CROSSCOMPILING)
    find_program(QUORVALE_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${QUORVALE_HOST_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR} ${QUORVALE_CP932_GENERATOR} -o ${out_dir}/make-cp932-table
      COMMAND ${out_dir}/make-cp932-table ${out}
      DEPENDS ${QUORVALE_CP932_GENERATOR} ${CMAKE_SOURCE_DIR}/platform/text/utf8.hpp
      ${CMAKE_SOURCE_DIR}/platform/text_bytes.hpp
      COMMENT "Generating the CP932 tables from the host's iconv")
  else()
    add_executable(quorvale-make-cp932-table ${QUORVALE_CP932_GENERATOR})
    target_include_directories(quorvale-make-cp932-table PRIVATE ${CMAKE_SOURCE_DIR})
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND quorvale-make-cp932-table ${out}
      DEPENDS quorvale-make-cp932-table
      COMMENT "Generating the CP932 tables from iconv")
  endif()
  target_sources(${target} PRIVATE ${out})
  target_include_directories(${target} PRIVATE ${include_dir})
endfunction()
