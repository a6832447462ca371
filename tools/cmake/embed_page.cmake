# A page of resources/pages as a constant of C++: velatrix_embed_page(target name.h Name page.html)
# gives `target` the header name.h with `constexpr std::string_view kName`, remade when a file of
# the page's folder changes. The page's `<script src="x.js"></script>` and
# `<link rel="stylesheet" href="x.css" />` lines take the file's text in its place, so that each
# language has a file of its own and the page still arrives as one. The same mechanism serves
# scheme/, which has no Qt, and ui/.
if(CMAKE_SCRIPT_MODE_FILE)
  get_filename_component(folder "${PAGE}" DIRECTORY)
  file(READ "${PAGE}" page)
  string(REGEX MATCHALL "[ ]*<script src=\"[^\"]+\"></script>|[ ]*<link rel=\"stylesheet\" href=\"[^\"]+\" />" parts "${page}")
  foreach(part IN LISTS parts)
    string(REGEX MATCH "(src|href)=\"([^\"]+)\"" ignored "${part}")
    set(file "${folder}/${CMAKE_MATCH_2}")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${PAGE} includes ${CMAKE_MATCH_2}, which is not there")
    endif()
    file(READ "${file}" text)
    if(part MATCHES "<script")
      string(REPLACE "${part}" "<script>\n${text}</script>" page "${page}")
    else()
      string(REPLACE "${part}" "<style>\n${text}</style>" page "${page}")
    endif()
  endforeach()
  file(WRITE "${OUTPUT}.page" "${page}")
  file(READ "${OUTPUT}.page" bytes HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
  file(WRITE "${OUTPUT}.new" "#pragma once\n\n#include <string_view>\n\nnamespace velatrix {\n\n"
    "inline constexpr char k${NAME}Bytes[] = {${bytes}};\n"
    "inline constexpr std::string_view k${NAME}(k${NAME}Bytes, sizeof k${NAME}Bytes);\n\n"
    "}  // namespace velatrix\n")
  file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
  return()
endif()

set(velatrix_embed_page_script ${CMAKE_CURRENT_LIST_FILE})
function(velatrix_embed_page target header constant page)
  get_filename_component(folder ${page} DIRECTORY)
  file(GLOB parts CONFIGURE_DEPENDS ${folder}/*)
  set(header ${CMAKE_CURRENT_BINARY_DIR}/pages/${header})
  add_custom_command(OUTPUT ${header}
    COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -DOUTPUT=${header} -DNAME=${constant}
      -P ${velatrix_embed_page_script}
    DEPENDS ${parts} ${velatrix_embed_page_script}
    COMMENT "Embedding ${page}"
    VERBATIM)
  target_sources(${target} PRIVATE ${header})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/pages)
endfunction()
