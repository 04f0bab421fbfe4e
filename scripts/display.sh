# shellcheck shell=bash
# Sourced by run.sh: the Qt platforms the host tries, in order. A display that cannot be opened
# (an ssh session's stale DISPLAY, a closed Xvfb, a Wayland socket that is gone, a missing
# platform plugin) leaves the host on Qt's offscreen platform, headless, as no display does.
# QT_QPA_PLATFORM, when set, is kept as it stands.
kelbo_qpa_platform() {
  local platform=${QT_QPA_PLATFORM:-}
  if [ -z "$platform" ]; then
    [ -z "${WAYLAND_DISPLAY:-}" ] || platform='wayland;'
    [ -z "${DISPLAY:-}" ] || platform+='xcb;'
    [ -z "$platform" ] || platform+='offscreen'
  fi
  printf '%s\n' "$platform"
}
