# shellcheck shell=bash
# Sourced by the scripts that install Debian packages: install_missing PACKAGE... installs
# those of the named packages that are missing, as root or through sudo, updating the package
# lists once per script.

apt_sudo=""
[ "$(id -u)" -eq 0 ] || apt_sudo="sudo"
apt_updated=false

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  if ! $apt_updated; then
    $apt_sudo apt-get update -qq
    apt_updated=true
  fi
  DEBIAN_FRONTEND=noninteractive $apt_sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
