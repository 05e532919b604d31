# Sourced by the scripts beside it.

# `usage_on_help "$0" "$@"` prints the script's opening comment, its usage, and ends the script when one of its
# arguments is --help or -h, before anything is built or run.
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

# Prints the commit the work tree's changes are counted from: the merge base of HEAD with main (or origin/main),
# so a branch's own commits and what is not committed yet; on main itself, HEAD.
changes_base() {
  local trunk
  for trunk in main origin/main; do
    if git rev-parse -q --verify "$trunk^{commit}" >/dev/null && git merge-base HEAD "$trunk"; then
      return
    fi
  done
  echo HEAD
}
