# Every build checks that each layer includes only the layers below it.
add_custom_target(layer_check ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
  COMMENT "Checking the includes of each layer"
  VERBATIM)
foreach(layer quorvale_platform_base quorvale_platform_pictures quorvale_platform_text quorvale_platform_widgets
        quorvale_platform_window quorvale_scenario quorvale_render quorvale_form quorvale_comfort quorvale_writer
        quorvale_check quorvale_replay)
  add_dependencies(${layer} layer_check)
endforeach()
