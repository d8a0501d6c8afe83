#!/usr/bin/env bash
# Usage: check.sh CASE BUILD_DIR
# Uses the project the way a host would, from outside. The host program is the README's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$here/../..
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

sed -n '/^```cpp$/,/^```$/{/^```/!p}' "$source_dir/README.md" >host.cpp

build_and_run_host() {
  cmake -S "$here" -B host-build -DHOST_SOURCE="$work/host.cpp" "$@"
  cmake --build host-build --parallel 4
  host-build/host
  [[ $(host-build/reader triangle_0.zqr) == 'time 0.25, title "One triangle"' ]] ||
    fail "the file does not read back"
}

Installed() {
  cmake --install "$build_dir" --prefix "$work/prefix"
  build_and_run_host -DCMAKE_PREFIX_PATH="$work/prefix"

  PKG_CONFIG_PATH=$(dirname "$(find prefix -name ZQRLib.pc)")
  export PKG_CONFIG_PATH
  read -ra flags <<<"$(pkg-config --cflags --libs ZQRLib)"
  "$CXX" -std=c++17 host.cpp "${flags[@]}" -o plain-host
  LD_LIBRARY_PATH=$(pkg-config --variable=libdir ZQRLib) ./plain-host

  for header in prefix/include/zqr/*.h; do
    echo "#include <zqr/${header##*/}>" >alone.cpp
    "$CXX" -std=c++17 -Wall -Wextra ${WERROR:-} -Iprefix/include -MD -c alone.cpp
    ! grep openssl/ alone.d || fail "$header needs OpenSSL's headers"
  done
}

SubdirectoryWithAnotherKey() {
  # Any key whose encoding is not as long as the development key's.
  until [[ -f key.der && $(wc -c <key.der) -ne 320 ]]; do
    openssl genrsa 512 | openssl rsa -traditional -outform DER -out key.der
  done
  build_and_run_host -DZQR_SOURCE_DIR="$source_dir" -DZQR_KEY_FILE="$work/key.der"
  for extra in tests examples benchmarks; do
    [[ ! -e host-build/zqr/$extra ]] || fail "the host's build includes $extra"
  done
  ! "$build_dir/examples/read_title" triangle_0.zqr || fail "the other key was not used"
}

WrongKeys() {
  openssl genrsa -out long.pem 1024
  openssl genrsa -aes128 -passout pass:secret -out locked.pem 512
  openssl rsa -in "$source_dir/keys/development.pem" -pubout -out public.pem
  openssl genpkey -algorithm ED25519 -out not-rsa.pem
  for key in "no such.pem" long.pem locked.pem public.pem not-rsa.pem; do
    ! cmake -S "$source_dir" -B build -DBUILD_TESTING=OFF -DZQR_KEY_FILE="$work/$key" >log 2>&1 ||
      fail "$key was accepted"
    grep -F "ZQR_KEY_FILE must name" log
    grep -F "$key: " log
  done
}

"$1"
