# The interface catalogues: lrelease builds a .qm for every .ts into the build
# tree, and the resource bundle embeds them under ":/translations". Included by
# resources/CMakeLists.txt so that the bundle depends on the generated files.
set(VELLIFY_TS_FILES
    vellify_ar.ts
    vellify_de.ts
    vellify_es.ts
    vellify_fr.ts
    vellify_it.ts
    vellify_ja.ts
    vellify_ko.ts
    vellify_nb_NO.ts
    vellify_pt_BR.ts
    vellify_ru.ts
    vellify_sr.ts
    vellify_tr.ts
    vellify_zh.ts
)
list(TRANSFORM VELLIFY_TS_FILES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

set(VELLIFY_QM_FILES)
if(VELLIFY_TS_FILES)
    qt5_add_translation(VELLIFY_QM_FILES ${VELLIFY_TS_FILES})
endif()

# Opt-in refresh of the catalogues from the sources: cmake --build <dir> --target update_translations
add_custom_target(update_translations
    COMMAND Qt5::lupdate -silent -no-obsolete -locations none ${PROJECT_SOURCE_DIR}/src -ts ${VELLIFY_TS_FILES}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    VERBATIM)
