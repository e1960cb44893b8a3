# Sourced by the package and install checks. run_checks TITLE CHECK... runs each shell function
# CHECK, printing "ok: CHECK (N s)" or "FAILED: CHECK (N s)" with what it said indented below, and
# last "TITLE: N passed, N failed"; false when one failed. A failed check named in $needed_by_rest
# ends the run: the checks after it cannot work.
run_checks() {
  title=$1
  shift
  passed=0
  failed=0
  for check in "$@"; do
    started=$SECONDS
    if out=$($check 2>&1); then
      passed=$((passed + 1))
      echo "ok: $check ($((SECONDS - started)) s)"
    else
      failed=$((failed + 1))
      echo "FAILED: $check ($((SECONDS - started)) s)"
    fi
    [ -z "$out" ] || printf '%s\n' "$out" | sed 's/^/    /'
    [ $failed -eq 0 ] || case " ${needed_by_rest:-} " in *" $check "*) break ;; esac
  done
  echo "$title: $passed passed, $failed failed"
  [ $failed -eq 0 ]
}
