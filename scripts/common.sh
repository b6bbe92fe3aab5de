# What ./run, ./run-tests, ./run-benchmarks and .ci/run share. All messages go to standard error.

project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# packages_of SECTION... prints the packages that packages.txt lists in those sections.
packages_of() {
  awk -v wanted=" $* " '/^\[/ { listed = index(wanted, " " substr($0, 2, length($0) - 2) " "); next }
                        listed && /^[a-z]/' "$project/packages.txt"
}

# install_packages SECTION... installs what is missing; where that cannot be done, it names what is needed.
install_packages() {
  local package missing=() as_root=()
  if ! command -v apt-get >/dev/null; then
    [ -d "$project/build" ] ||
      echo "This is not Debian. Install your system's equivalents of:" $(packages_of "$@") >&2
    return 0
  fi
  for package in $(packages_of "$@"); do
    dpkg-query -W -f '${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0

  [ "$(id -u)" = 0 ] || as_root=(sudo)
  echo "Installing: ${missing[*]}" >&2
  "${as_root[@]}" apt-get update -qq >&2 &&
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2 && return 0
  echo "Could not install these packages; please install them and try again: ${missing[*]}" >&2
  return 1
}

# build PRESET [TARGET...] is silent when there is nothing to do.
build() {
  local folder=$project/build/$1
  [ -f "$folder/build.ninja" ] || cmake -S "$project" --preset "$1" >&2
  shift
  ninja -C "$folder" "$@" | sed -u '/^ninja: \(Entering\|no work\)/d; /Re-checking globbed/d' >&2
}
