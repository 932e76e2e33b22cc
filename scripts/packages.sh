# The Debian 12 packages that the project needs, and how the scripts get them. To be sourced from the repository's root.

source scripts/quietly.sh

# pkgconf is for the hosts that README.md shows how to build.
build_packages=(cmake g++ libssl-dev ninja-build pkgconf zlib1g-dev)
lint_packages=(clang clang-format clang-tidy git python3)
fuzz_packages=(clang libclang-rt-14-dev)
# With the libraries of the bench's peers that are only unpacked (slapd, vsftpd, proftpd), and the openssl that makes
# proftpd's password hash.
bench_packages=(libcurl4-openssl-dev libexpat1-dev libgmock-dev libgtest-dev libhiredis0.14 libldap-dev libltdl7
    libmemcached11 libmemcachedutil2 libpcre2-8-0 libpcre2-posix3 libwrap0 openssl python3 rapidjson-dev)

# Test peers and oracles. None of them brings a system service.
test_packages=(
    apache2-bin
    binutils
    ca-certificates
    curl
    gnutls-bin
    gsasl
    iproute2
    jq
    ldap-utils
    libargon2-1
    libedit2
    libexpat1-dev
    nodejs
    libgmock-dev
    libgnutls28-dev
    libgtest-dev
    libhiredis0.14
    libltdl7
    libodbc2
    libpcre2-8-0
    libsasl2-modules
    libmemcached11
    libmemcachedutil2
    libpcre2-posix3
    libpcre3
    libsodium23
    libnet-snpp-perl
    libtelnet-utils
    libxml-rss-perl
    libxml2-utils
    make
    microsocks
    nkf
    openssh-client
    openssl
    putty-tools
    python3
    python3-aiosmtpd
    python3-authlib
    python3-feedgenerator
    python3-feedparser
    python3-flask
    python3-html5lib
    python3-icalendar
    python3-impacket
    python3-lxml
    python3-radicale
    python3-slixmpp
    python3-openssl
    python3-pyftpdlib
    python3-spyne
    python3-werkzeug
    rapidjson-dev
    rclone
    sharutils
    socat
    tinyproxy-bin
    tzdata
    uudeview
    xandikos
)

# Peers whose packages would enable a service, and so are only unpacked into build/peers. Their libraries are above.
unpacked_packages=(
    guile-3.0-libs
    inn2
    kannel-extras
    libcanlock3
    libkyotocabinet16v5
    liblzo2-2
    libmailutils9
    libmariadb3
    libmu-dbm9
    mailutils-common
    mailutils-imap4d
    mailutils-pop3d
    nginx
    php8.2-cli
    php8.2-common
    php8.2-soap
    slapd
    sn
    proftpd-core
    proftpd-mod-crypto
    pure-ftpd
    pure-ftpd-common
    vsftpd
)

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# Prints those of the packages that are not installed.
missing_packages() {
    local package
    for package in "$@"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || echo "$package"
    done
}

apt_install() {
    quietly apt-update as_root apt-get update -qq
    quietly apt-install as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "$@"
}

install_packages() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    ((${#missing[@]} > 0)) || return 0

    echo "Installing: ${missing[*]}"
    apt_install "${missing[@]}"
}

# Fetches the package's file into the current folder, and updates the lists first if they do not know it.
download_package() {
    apt-get download -qq "$1" 2>/dev/null || { as_root apt-get update -qq && apt-get download -qq "$1"; }
}

unpack_packages() {
    local package peers=build/peers
    mkdir -p $peers
    for package in "$@"; do
        [[ ! -e $peers/$package.unpacked ]] || continue
        echo "Unpacking into $peers: $package"
        (
            cd $peers
            quietly "download-$package" download_package "$package"
            dpkg -x "$package"_*.deb .
            rm "$package"_*.deb
            touch "$package.unpacked"
        )
    done
}

# Peers that are only whole when installed, though they bring a system service. Each test starts its own from a
# temporary folder; the service stays stopped and disabled.
service_packages=(
    dovecot-core
    dovecot-imapd
    dovecot-pop3d
    prosody
)

install_service_packages() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    ((${#missing[@]} > 0)) || return 0

    echo "Installing without starting their services: ${missing[*]}"
    local policy=/usr/sbin/policy-rc.d had_policy=0
    [[ ! -e $policy ]] || had_policy=1
    ((had_policy)) || as_root sh -c "printf '#!/bin/sh\nexit 101\n' > $policy && chmod 755 $policy"
    apt_install "${missing[@]}"
    ((had_policy)) || as_root rm -f $policy
    as_root systemctl disable dovecot.service prosody.service >/dev/null 2>&1 || true
}

# The Node peers, from the package.json of each folder given, into build/peers/<name of the folder>.
install_node_peers() {
    local folder target
    # Debian's nodejs comes without npm, which is a package of its own there.
    command -v npm >/dev/null || install_packages npm
    for folder in "$@"; do
        target=build/peers/$(basename "$folder")
        cmp -s "$folder/package.json" "$target/package.json" && [[ -d $target/node_modules ]] && continue
        echo "Installing the Node peer $folder into $target"
        mkdir -p "$target"
        cp "$folder/package.json" "$target/"
        (cd "$target" && quietly "npm-$(basename "$folder")" npm install --no-audit --no-fund --loglevel=error)
    done
}
