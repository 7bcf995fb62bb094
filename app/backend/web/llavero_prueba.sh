#!/bin/sh
# Runs the Secret Service tests of $1 (the test program) in a private D-Bus session with a gnome-keyring
# of its own, unlocked here, under a home folder of its own; then once with no session bus at all.
set -u
prueba="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp" XDG_DATA_HOME="$tmp/datos" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS GNOME_KEYRING_CONTROL

TALVEX_LLAVERO_SIN_BUS=1 DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/sin-bus" \
  "$prueba" --gtest_filter='Llavero.AStoreThatCannotBeReached*' || exit 1

export TALVEX_LLAVERO_PRIVADO=1
filtro='--gtest_filter=Llavero.StoresReads*'
# A missing service fails the test: skipped, it would test nothing.
if ! dbus-run-session -- true >/dev/null 2>&1; then
  echo "dbus-run-session cannot start a session bus (package dbus-bin)" >&2
  exit 1
fi
exec dbus-run-session -- sh -c '
  if ! printf "%s" "clave-de-prueba" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1; then
    echo "gnome-keyring-daemon could not start (package gnome-keyring)" >&2
    exit 1
  fi
  exec "$0" "$1"' "$prueba" "$filtro"
