# Shared by the scripts in this directory and by .ci/run. Leaves the caller in the project's root.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=$(getconf _NPROCESSORS_ONLN)

# need PACKAGE...: makes sure of the toolchain, and of these Debian packages on top of it.
need() {
  local packages=(g++ make cmake libssl-dev "$@") missing=() sudo=() package
  if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    echo "This needs your system's equivalents of the Debian packages: ${packages[*]}" >&2
    return
  fi
  for package in "${packages[@]}"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] ||
      missing+=("$package")
  done
  [[ ${#missing[@]} -gt 0 ]] || return 0

  echo "Installing ${missing[*]}"
  [[ $EUID -eq 0 ]] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET: configures and builds in build/PRESET.
build() {
  cmake --preset "$1" --log-level=WARNING
  cmake --build "build/$1" --parallel "$jobs"
}
