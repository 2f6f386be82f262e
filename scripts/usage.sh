# Sourced by the scripts here, right after the comment at their top: with
# --help or -h as its first word a script prints that comment (what it does
# and its usage) on standard output and exits with 0, doing nothing else.
#   source "$(dirname "$0")/usage.sh"
case "${1:-}" in
  -h|--help)
    awk 'NR == 1 && /^#!/ { next } /^#/ { sub(/^# ?/, ""); print; next } { exit }' "$0"
    exit 0 ;;
esac
