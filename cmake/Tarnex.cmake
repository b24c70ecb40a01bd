# Helpers shared by the module and the stand-in's per-CPython parts.

# Splits "label=interpreter" and asks the interpreter for its include folder and extension suffix.
function(tarnex_python_info entry out_label out_interp out_include out_suffix)
  string(FIND "${entry}" "=" eq)
  string(SUBSTRING "${entry}" 0 ${eq} label)
  math(EXPR start "${eq} + 1")
  string(SUBSTRING "${entry}" ${start} -1 interp)
  execute_process(
    COMMAND "${interp}" -c "import sysconfig; print(sysconfig.get_paths()['include']); print(sysconfig.get_config_var('EXT_SUFFIX'))"
    OUTPUT_VARIABLE info OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot query ${interp}")
  endif()
  string(REPLACE "\n" ";" info "${info}")
  list(GET info 0 include)
  list(GET info 1 suffix)
  set(${out_label} "${label}" PARENT_SCOPE)
  set(${out_interp} "${interp}" PARENT_SCOPE)
  set(${out_include} "${include}" PARENT_SCOPE)
  set(${out_suffix} "${suffix}" PARENT_SCOPE)
endfunction()

# The name of a per-CPython target: `prefix_label` with the label's dots and dashes made underscores.
function(tarnex_label_target out prefix label)
  string(REGEX REPLACE "[.-]" "_" id "${label}")
  set(${out} "${prefix}_${id}" PARENT_SCOPE)
endfunction()

# Adds a CPython extension module `<package>/<name><suffix>` under `site`.
function(tarnex_add_extension target name include suffix outdir)
  add_library(${target} MODULE ${ARGN})
  target_include_directories(${target} PRIVATE "${include}")
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME "${name}" SUFFIX "${suffix}"
    LIBRARY_OUTPUT_DIRECTORY "${outdir}"
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

endfunction()

# Generates the bindings from the descriptions under bindings/ (tools/gen/gen.py) into ${CMAKE_BINARY_DIR}/gen:
# once now, so that the file lists are known, and again at build time whenever a description or the
# generator changes (only files whose text changed are rewritten). Sets TARNEX_GENERATED_MODULE_SOURCES and
# TARNEX_ASSEMBLY_GENERATED_SOURCES.
function(tarnex_generate_bindings)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  file(GLOB descriptions CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/bindings/*/*.py")
  file(GLOB generator CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/gen/*.py")
  set(command "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/gen/gen.py" "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}")
  execute_process(COMMAND ${command} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the binding generator failed")
  endif()
  include("${CMAKE_BINARY_DIR}/gen/sources.cmake")
  set(headers "${CMAKE_BINARY_DIR}/gen/bindings.h" "${CMAKE_BINARY_DIR}/gen/entry_sigs.h"
    "${CMAKE_BINARY_DIR}/gen/described_entries.h" "${CMAKE_BINARY_DIR}/gen/standin_names.h"
    "${CMAKE_BINARY_DIR}/gen/entry_letters.h"
    "${CMAKE_BINARY_DIR}/gen/arg_families.h" "${CMAKE_BINARY_DIR}/gen/arg_test_dispatch.h"
    "${CMAKE_BINARY_DIR}/gen/arg_test_converters.h")
  add_custom_command(OUTPUT ${TARNEX_GENERATED_MODULE_SOURCES} ${TARNEX_GENERATED_STANDIN_SOURCES} ${headers}
    COMMAND ${command} DEPENDS ${descriptions} ${generator} COMMENT "Generating bindings" VERBATIM)
  add_custom_target(tarnex_generated DEPENDS ${TARNEX_GENERATED_MODULE_SOURCES} ${headers})
  # Generated code is data and glue: small beats fast there.
  set_source_files_properties(${TARNEX_GENERATED_MODULE_SOURCES} PROPERTIES COMPILE_OPTIONS "-Os")
  # Every target built from the module's sources gets the generated ones, and their headers.
  include_directories("${CMAKE_BINARY_DIR}")
  set(TARNEX_MODULE_SOURCES ${TARNEX_MODULE_SOURCES} ${TARNEX_GENERATED_MODULE_SOURCES} PARENT_SCOPE)
  set(TARNEX_GENERATED_MODULE_SOURCES ${TARNEX_GENERATED_MODULE_SOURCES} PARENT_SCOPE)
  set(TARNEX_ASSEMBLY_GENERATED_SOURCES ${TARNEX_GENERATED_STANDIN_SOURCES} PARENT_SCOPE)
endfunction()

# Sources of the module, shared by every CPython build.
file(GLOB_RECURSE TARNEX_MODULE_SOURCES CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/runtime/*.cpp" "${CMAKE_SOURCE_DIR}/bindings/*.cpp")

# The module's objects for one CPython, compiled once and linked into the module and the test-only
# C API module alike.
function(tarnex_add_terrava_objects label include)
  tarnex_label_target(objects terrava_objects "${label}")
  add_library(${objects} OBJECT ${TARNEX_MODULE_SOURCES})
  target_include_directories(${objects} PRIVATE "${include}" "${CMAKE_SOURCE_DIR}")
  target_compile_options(${objects} PRIVATE -O2 -fno-plt)
  set_target_properties(${objects} PROPERTIES
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(TARGET tarnex_generated)
    add_dependencies(${objects} tarnex_generated)
  endif()
endfunction()

function(tarnex_add_terrava label include suffix site)
  tarnex_add_terrava_objects("${label}" "${include}")
  tarnex_label_target(target terrava "${label}")
  tarnex_label_target(objects terrava_objects "${label}")
  tarnex_add_extension(${target} terrava "${include}" "${suffix}" "${site}/tarnex" $<TARGET_OBJECTS:${objects}>)
  target_link_libraries(${target} PRIVATE dl)
  # Only the init function and the named globals leave the module.
  target_link_options(${target} PRIVATE "-Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/terrava.map")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/cmake/terrava.map")
endfunction()
