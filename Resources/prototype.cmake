# "Prototype.data" is packed from the readable tables by the data tool.
file(GLOB SM_PROTOTYPE_TABLES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tables/*.json)
add_custom_command(
  OUTPUT ${SM_RES_OUT}/Prototype.data
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SM_RES_OUT}
  COMMAND datatool pack ${CMAKE_CURRENT_SOURCE_DIR}/tables ${SM_RES_OUT}/Prototype.data
  DEPENDS datatool ${SM_PROTOTYPE_TABLES}
  COMMENT "Packing Prototype.data"
  VERBATIM)
add_custom_target(prototype_data DEPENDS ${SM_RES_OUT}/Prototype.data)
add_dependencies(sample_resources prototype_data)
