# Sourced by the scripts that run the Windows build under wine. Whatever
# they start here is stopped and removed when the sourcing shell exits.

wine_cleanup_steps=()
wine_run_cleanup() {
  local step
  for step in "${wine_cleanup_steps[@]}"; do eval "$step"; done
}
trap wine_run_cleanup EXIT

# A fresh wine prefix under /tmp, quiet, with no .NET or browser engine to
# install. Without DISPLAY it needs no display at all.
fresh_wine_prefix() {
  export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  WINEPREFIX=$(mktemp -d /tmp/kestrova-wine.XXXXXX)
  wine_cleanup_steps=("wineserver -k 2>/dev/null || true; rm -rf '$WINEPREFIX'" "${wine_cleanup_steps[@]}")
  wineboot -i
  wineserver -w
}

# An X server of its own for the windows wine shows (1280 x 800, 96 dpi);
# sets DISPLAY.
virtual_display() {
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x800x24 -dpi 96 -nolisten tcp 3>"$number_file" 2>/dev/null &
  wine_cleanup_steps+=("kill $! 2>/dev/null || true; rm -f '$number_file'")
  for _ in $(seq 100); do
    [ -s "$number_file" ] && break
    sleep 0.1
  done
  [ -s "$number_file" ] || { echo "Xvfb did not start" >&2; return 1; }
  DISPLAY=:$(head -n 1 "$number_file")
  export DISPLAY
}

# The id of the top-level window captioned exactly "$1", once it is shown;
# fails after $2 seconds (default 120: wine is slow on a loaded machine).
wait_for_window() {
  timeout "${2:-120}" xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}
