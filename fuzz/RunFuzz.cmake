# Runs a fuzz target for a fixed time on a seed corpus made first, and fails
# when the target crashes, hangs or leaks. The seeds are either real saves
# written by the season simulator (a new game and careers of one and of three
# years) or the smallest pictures of a built Data folder.
#   cmake -DFUZZ=... -DWORK=... -DSECONDS=... -DMAX_LEN=... (-DSIM=... | -DDATA=...) -P RunFuzz.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/seeds ${WORK}/corpus)
if(SIM)
  foreach(run "--level 0 --seed 1 --weeks 0" "--level 3 --seed 2 --years 1" "--level 1 --seed 3 --years 3")
    string(REPLACE " " ";" args ${run})
    string(MAKE_C_IDENTIFIER "${run}" name)
    execute_process(COMMAND ${SIM} ${args} --save ${WORK}/seeds/${name}.dat RESULT_VARIABLE rc OUTPUT_QUIET)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "quellrun-sim ${run} could not write a seed save")
    endif()
  endforeach()
elseif(DATA)
  file(GLOB pictures ${DATA}/*.dat ${DATA}/*.bmp)
  foreach(picture IN LISTS pictures)
    file(SIZE ${picture} size)
    file(READ ${picture} magic LIMIT 2)
    if(size LESS MAX_LEN AND magic STREQUAL "BM")
      file(COPY ${picture} DESTINATION ${WORK}/seeds)
    endif()
  endforeach()
endif()
execute_process(
  COMMAND ${FUZZ} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -max_len=${MAX_LEN}
          -print_final_stats=1 ${WORK}/corpus ${WORK}/seeds
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the fuzz target failed (exit ${rc}); the crashing input is in ${WORK}")
endif()
