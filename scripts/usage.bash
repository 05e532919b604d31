# Sourced by the scripts beside it: `usage_on_help "$0" "$@"` prints the script's opening comment, its usage,
# and ends the script when one of its arguments is --help or -h, before anything is built or run.
usage_on_help() {
  local script=$1 arg
  shift
  for arg; do
    if [[ $arg == --help || $arg == -h ]]; then
      sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$script"
      exit 0
    fi
  done
}
