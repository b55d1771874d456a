# Runs the slot-file fuzz target for a fixed time on a seed corpus of real
# saves written by the season simulator: a new game and careers of one and of
# three years. Fails when the target crashes, hangs or leaks.
#   cmake -DSIM=... -DFUZZ=... -DWORK=... -DSECONDS=... -P RunFuzz.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/seeds ${WORK}/corpus)
foreach(run "--level 0 --seed 1 --weeks 0" "--level 3 --seed 2 --years 1" "--level 1 --seed 3 --years 3")
  string(REPLACE " " ";" args ${run})
  string(MAKE_C_IDENTIFIER "${run}" name)
  execute_process(COMMAND ${SIM} ${args} --save ${WORK}/seeds/${name}.dat RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "quellrun-sim ${run} could not write a seed save")
  endif()
endforeach()
execute_process(
  COMMAND ${FUZZ} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -max_len=200000
          -print_final_stats=1 ${WORK}/corpus ${WORK}/seeds
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the slot-file fuzz target failed (exit ${rc}); the crashing input is in ${WORK}")
endif()
