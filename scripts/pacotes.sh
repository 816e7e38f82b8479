# The Debian 12 packages that the build, the tests and the program need, by
# their real names: a name that is only provided by another package never shows
# as installed, and every start would install it again.
pacotes=(
  build-essential cmake ninja-build ccache pkg-config lld clang-format-14
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-odbc qt6-charts-dev libgl-dev
  qt6-translations-l10n adwaita-icon-theme
  libsqlite3-dev sqlite3 libsodium-dev unixodbc-dev odbcinst libsqliteodbc tdsodbc
  libxml2-dev libxmlsec1-dev xmlsec1 libssl-dev libcurl4-openssl-dev libjpeg-dev libzint-dev libxlsxwriter-dev libminizip-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils zbar-tools fonts-liberation2 python3-aiosmtpd
)

# Prints the packages not installed yet, one a line.
pacotes_faltando() {
  local p
  for p in "${pacotes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

# Prints the outside tools the tests read their results with that cannot be run, one a
# line: without them those cases would be skipped, so the suite refuses to start (the
# SMTP sink runs on the system's own python3, as the tests start it).
ferramentas_dos_testes_faltando() {
  local f
  for f in pdftotext zbarimg xmlsec1; do
    command -v "$f" >/dev/null 2>&1 || echo "$f"
  done
  /usr/bin/python3 -c 'import aiosmtpd' >/dev/null 2>&1 || echo "python3-aiosmtpd"
}
