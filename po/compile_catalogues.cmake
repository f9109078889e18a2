# cmake -DPO_DIR=po -DPRODUCT_DIR=product -DMSGFMT=msgfmt -P compile_catalogues.cmake
# Compiles each language of PO_DIR/LINGUAS into
# PRODUCT_DIR/share/locale/LANG/LC_MESSAGES/PROGRAM.mo (the text domain is the
# program's name) and puts the translations of the desktop entry and the
# metainfo into them. The untranslated pair is kept in PRODUCT_DIR/templates,
# where the template's check reads them.
file(READ "${PRODUCT_DIR}/facts/program" program)
file(READ "${PRODUCT_DIR}/facts/identifier" identifier)
set(share "${PRODUCT_DIR}/share")

file(STRINGS "${PO_DIR}/LINGUAS" languages REGEX "^[^#]")
file(REMOVE_RECURSE "${share}/locale")
foreach(language IN LISTS languages)
  string(STRIP "${language}" language)
  set(folder "${share}/locale/${language}/LC_MESSAGES")
  file(MAKE_DIRECTORY "${folder}")
  execute_process(
    COMMAND "${MSGFMT}" --check -o "${folder}/${program}.mo" "${PO_DIR}/${language}.po"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(templates "${PRODUCT_DIR}/templates")
file(MAKE_DIRECTORY "${templates}")
foreach(translated IN ITEMS "applications/${identifier}.desktop"
                            "metainfo/${identifier}.metainfo.xml")
  get_filename_component(name "${translated}" NAME)
  file(COPY_FILE "${share}/${translated}" "${templates}/${name}")
  if(name MATCHES "\\.desktop$")
    set(kind --desktop)
  else()
    set(kind --xml)
  endif()
  execute_process(
    COMMAND "${MSGFMT}" ${kind} "--template=${templates}/${name}" -d "${PO_DIR}"
            -o "${share}/${translated}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
