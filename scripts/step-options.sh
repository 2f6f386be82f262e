# Sourced by the scripts that build and then run: reads their first word.
#   --build-only   build=yes run=no
#   --no-build     build=no  run=yes
# Sets build and run, and leaves the other words in step_words.
#   source scripts/step-options.sh "$@"; set -- "${step_words[@]}"
source "$(dirname "${BASH_SOURCE[0]}")/usage.sh"
build=yes
run=yes
step_words=("$@")
case "${1:-}" in
  --build-only) run=no; step_words=("${@:2}") ;;
  --no-build) build=no; step_words=("${@:2}") ;;
esac
