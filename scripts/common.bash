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
# so a branch's own commits and what is not committed yet. On main itself (as on CI's clean clone) that base is
# HEAD, which would leave nothing to check, so it is HEAD's first parent: the last commit (a merge: all it
# brings) and what is not committed yet.
changes_base() {
  local trunk base
  for trunk in main origin/main; do
    if git rev-parse -q --verify "$trunk^{commit}" >/dev/null && base=$(git merge-base HEAD "$trunk"); then
      break
    fi
    base=
  done
  [[ -n $base ]] || base=$(git rev-parse HEAD)
  if [[ $base == "$(git rev-parse HEAD)" ]] && git rev-parse -q --verify 'HEAD~1^{commit}' >/dev/null; then
    base=$(git rev-parse HEAD~1)
  fi
  echo "$base"
}
