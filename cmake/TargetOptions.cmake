# The project's compile and link options, given to each of its own targets instead of to the whole
# directory tree, so that code built from outside the project (GoogleTest compiled from source for the
# Windows build, Qt's generated files of other targets) keeps its own flags.
#
# kelmo_apply_target_options(<folder>...): every executable and library defined in the folders (and their
# subfolders; each folder must have been added with add_subdirectory) gets the warnings, and the sanitizer and fuzzing instrumentation when those are switched on.

function(_kelmo_targets_of folder out)
  get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(sub ${subfolders})
    _kelmo_targets_of("${sub}" sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(kelmo_apply_target_options)
  set(compile_options -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
  set(link_options)
  if(KELMO_SANITIZE OR KELMO_FUZZ)
    # Any report stops the program, so a test or a fuzz run that trips a sanitizer fails.
    list(APPEND compile_options -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    list(APPEND link_options -fsanitize=address,undefined)
  endif()
  if(KELMO_FUZZ)
    # Coverage feedback for the code under test; fuzz/ links the libFuzzer driver into its targets.
    list(APPEND compile_options -fsanitize=fuzzer-no-link)
  endif()
  foreach(folder ${ARGN})
    get_filename_component(folder "${folder}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    _kelmo_targets_of("${folder}" targets)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        target_compile_options(${target} PRIVATE ${compile_options})
        if(link_options AND NOT type STREQUAL "STATIC_LIBRARY" AND NOT type STREQUAL "OBJECT_LIBRARY")
          target_link_options(${target} PRIVATE ${link_options})
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()
