# Runs the level generator into a scratch folder and checks that it writes exactly the committed
# bytes of every file it makes (cmake -DGENERATOR=... -DPARAMETERS=... -DASSETS=... -DSCRATCH=... -P).
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
foreach(template Prefabs/Enemies/Plane Prefabs/Enemies/Helicopter Prefabs/Enemies/Boat Prefabs/Enemies/Tank
                 Prefabs/Enemies/ShoreBattery)
  # The generator reads the enemies' authored health from their templates.
  configure_file("${ASSETS}/${template}.json" "${SCRATCH}/${template}.json" COPYONLY)
endforeach()
execute_process(COMMAND "${GENERATOR}" "${PARAMETERS}" "${SCRATCH}" RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "level_generator failed (${result})")
endif()
file(GLOB_RECURSE made RELATIVE "${SCRATCH}" "${SCRATCH}/LevelsDatabase.json" "${SCRATCH}/Paths/*"
     "${SCRATCH}/Prefabs/Levels/*")
list(LENGTH made count)
if(count LESS 16)
  message(FATAL_ERROR "level_generator wrote only ${count} files")
endif()
foreach(f ${made})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${SCRATCH}/${f}" "${ASSETS}/${f}" RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${f}: the committed file differs from what tools/levels gives; run level_generator")
  endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
