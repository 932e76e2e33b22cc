# The Debian 12 packages that the project needs, and how the scripts get them. To be sourced from the repository's root.

# pkgconf is for the hosts that README.md shows how to build.
build_packages=(cmake g++ libssl-dev ninja-build pkgconf zlib1g-dev)
lint_packages=(clang clang-format clang-tidy git python3)
fuzz_packages=(clang libclang-rt-14-dev)
bench_packages=(libcurl4-openssl-dev libexpat1-dev libgmock-dev libgtest-dev libpcre2-8-0 python3 rapidjson-dev)

# Test peers and oracles. None of them brings a system service.
test_packages=(
    apache2-bin
    binutils
    ca-certificates
    curl
    gnutls-bin
    gsasl
    jq
    libargon2-1
    libedit2
    libexpat1-dev
    nodejs
    libgmock-dev
    libgnutls28-dev
    libgtest-dev
    libpcre2-8-0
    libsodium23
    libxml-rss-perl
    libxml2-utils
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
    python3-spyne
    python3-werkzeug
    rapidjson-dev
    sharutils
    socat
    tinyproxy-bin
    tzdata
    uudeview
)

# Peers whose packages would enable a service, and so are only unpacked into build/peers. Their libraries are above.
unpacked_packages=(
    nginx
    php8.2-cli
    php8.2-common
    php8.2-soap
)

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

install_packages() {
    local package missing=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0

    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

unpack_packages() {
    local package peers=build/peers
    mkdir -p $peers
    for package in "$@"; do
        [[ ! -e $peers/$package.unpacked ]] || continue
        echo "Unpacking into $peers: $package"
        (
            cd $peers
            apt-get download -qq "$package" 2>/dev/null || { as_root apt-get update -qq && apt-get download -qq "$package"; }
            dpkg -x "$package"_*.deb .
            rm "$package"_*.deb
            touch "$package.unpacked"
        )
    done
}

# The Node peers, from the package.json of each folder given, into build/peers/<name of the folder>.
install_node_peers() {
    local folder target
    for folder in "$@"; do
        target=build/peers/$(basename "$folder")
        cmp -s "$folder/package.json" "$target/package.json" && [[ -d $target/node_modules ]] && continue
        echo "Installing the Node peer $folder into $target"
        mkdir -p "$target"
        cp "$folder/package.json" "$target/"
        (cd "$target" && npm install --no-audit --no-fund --loglevel=error)
    done
}
