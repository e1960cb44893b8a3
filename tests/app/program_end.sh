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

# while_it_runs PID TENTHS CONDITION waits until the shell condition holds while the program PID
# runs, for at most TENTHS tenths of a second: false when the program ended or the time ran out
# first.
while_it_runs() {
  tries=0
  until eval "$3"; do
    tries=$((tries + 1))
    kill -0 $1 2>/dev/null && [ $tries -le $2 ] || return 1
    sleep 0.1
  done
}
