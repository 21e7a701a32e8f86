#!/usr/bin/env bash
# Builds Sorlent and then starts it (run) or runs every test (test).
# Installs the Debian packages the build needs when they are missing.
set -euo pipefail

cd "$(dirname "$0")"
readonly BUILD_DIR=${SORLENT_BUILD_DIR:-build}
readonly PACKAGES=(cmake ninja-build g++ qt6-base-dev libx11-dev libgtest-dev libgmock-dev libbenchmark-dev clang-format xvfb xauth)

install_missing_packages() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

build() {
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$BUILD_DIR" --parallel
}

check_format() {
    git ls-files -z -- '*.h' '*.cpp' | xargs -0 -r clang-format --dry-run -Werror
    echo "Formatting: clean"
}

case "${1:-}" in
run)
    install_missing_packages
    build
    exec "$BUILD_DIR/sorlent"
    ;;
test)
    install_missing_packages
    build
    check_format
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
