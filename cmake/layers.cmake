# Every build checks that each layer includes only the layers below it.
add_custom_target(layer_check ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
  COMMENT "Checking the includes of each layer"
  VERBATIM)
foreach(layer quorvale_platform_base quorvale_platform_pictures quorvale_platform_text quorvale_platform_widgets quorvale_platform_speech
        quorvale_platform_window quorvale_scenario quorvale_render quorvale_game quorvale_form quorvale_comfort quorvale_writer
        quorvale_check quorvale_replay)
  add_dependencies(${layer} layer_check)
endforeach()

# What a target links, all the way down: each library it names and each that
# those name in turn, whether they link it privately or pass it on.
function(quorvale_link_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${item}")
    if(TARGET ${item})
      get_target_property(kind ${item} TYPE)
      get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
      if(interface)
        list(APPEND queue ${interface})
      endif()
      get_target_property(imported ${item} IMPORTED)
      if(NOT kind STREQUAL "INTERFACE_LIBRARY" AND NOT imported)
        get_target_property(direct ${item} LINK_LIBRARIES)
        if(direct)
          list(APPEND queue ${direct})
        endif()
      endif()
    endif()
  endwhile()
  set(${out} "${seen}" PARENT_SCOPE)
endfunction()

# Fails the configuration when `target` would link a library matching
# `pattern`, naming it. Called once every target is defined.
function(quorvale_forbid_links target pattern why)
  quorvale_link_closure(${target} closure)
  foreach(item ${closure})
    if(item MATCHES "${pattern}")
      message(FATAL_ERROR "${target} links ${item}: ${why}")
    endif()
  endforeach()
endfunction()
