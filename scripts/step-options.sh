# Sourced by the scripts that build and then run: reads their first word.
#   --build-only   build=yes run=no
#   --no-build     build=no  run=yes
#   --help, -h     prints the calling script's opening comment and exits
# Sets build and run, and leaves the other words in step_words.
build=yes
run=yes
step_words=("$@")
case "${1:-}" in
  --help|-h) awk 'NR > 1 && !/^#/ {exit} NR > 1 {sub(/^# ?/, ""); print}' "$0"; exit 0 ;;
  --build-only) run=no; step_words=("${@:2}") ;;
  --no-build) build=no; step_words=("${@:2}") ;;
esac
