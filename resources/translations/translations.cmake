# The interface catalogues: lrelease builds a .qm for every .ts into the build
# tree, and the resource bundle embeds them under ":/translations". Included by
# resources/CMakeLists.txt so that the bundle depends on the generated files.
set(VELLIFY_TS_FILES
)
list(TRANSFORM VELLIFY_TS_FILES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

set(VELLIFY_QM_FILES)
if(VELLIFY_TS_FILES)
    qt5_add_translation(VELLIFY_QM_FILES ${VELLIFY_TS_FILES})
endif()
