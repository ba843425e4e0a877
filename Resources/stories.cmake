# Story files: each readable script under stories/ is scrambled into the resource root.
file(GLOB SM_STORY_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/stories/*.json)
set(_story_outputs "")
foreach(f ${SM_STORY_FILES})
  get_filename_component(_name ${f} NAME)
  add_custom_command(
    OUTPUT ${SM_RES_OUT}/${_name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SM_RES_OUT}
    COMMAND datatool encode ${f} ${SM_RES_OUT}/${_name}
    DEPENDS datatool ${f}
    COMMENT "Scrambling ${_name}"
    VERBATIM)
  list(APPEND _story_outputs ${SM_RES_OUT}/${_name})
endforeach()
add_custom_target(story_data DEPENDS ${_story_outputs})
add_dependencies(sample_resources story_data)
