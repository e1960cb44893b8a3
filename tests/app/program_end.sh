# Sourced by the scripts that run the program in the background. end_of_program PID waits for the
# end of the program PID, a minute at most (then it is killed, with the status of a kill): its
# status.
end_of_program() {
  (sleep 60; kill -KILL $1) >/dev/null 2>&1 &
  watchdog=$!
  wait $1
  status=$?
  kill $watchdog 2>/dev/null
  return $status
}
