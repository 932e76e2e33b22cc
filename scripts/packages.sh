# The Debian 12 packages that the project needs, and how the scripts get them. To be sourced from the repository's root.

source scripts/quietly.sh

# pkgconf is for the hosts that README.md shows how to build.
build_packages=(cmake g++ libssl-dev ninja-build pkgconf zlib1g-dev)
lint_packages=(clang clang-format clang-tidy git python3)
fuzz_packages=(clang libclang-rt-14-dev)
# With the openssl that makes proftpd's password hash.
bench_packages=(libcurl4-openssl-dev libexpat1-dev libgmock-dev libgtest-dev libldap-dev openssl python3 rapidjson-dev)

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
    libexpat1-dev
    nodejs
    libgmock-dev
    libgnutls28-dev
    libgtest-dev
    libsasl2-modules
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

# Peers whose packages would enable a service, and so are only unpacked into build/peers. unpack_peers installs the
# libraries that they need and that are not among them.
unpacked_packages=(
    guile-3.0-libs
    inn2
    inn2-inews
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

# fetching WHAT SECONDS LOG [as_root] COMMAND...: runs a command that downloads, as quietly does, and ends it after that
# many seconds, saying what it was fetching. A mirror or registry that stops answering then ends the step with a word
# instead of holding it forever. as_root goes before the time limit, so that sudo can still ask for a password.
fetching() {
    local what=$1 seconds=$2 log=$3 status=0 root=()
    shift 3
    if [[ $1 == as_root ]]; then
        shift
        ((EUID == 0)) || root=(sudo)
    fi
    quietly "$log" "${root[@]}" timeout --foreground --kill-after=30 "$seconds" "$@" || status=$?
    ((status != 124 && status != 137)) || echo "Fetching $what timed out after $seconds s." >&2
    return $status
}

# Prints those of the packages that are not installed.
missing_packages() {
    local package
    for package in "$@"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || echo "$package"
    done
}

# Brings the package lists up to date, once in a run of a script.
package_lists_updated=0
update_package_lists() {
    ((package_lists_updated == 0)) || return 0
    fetching "Debian's package lists" 600 apt-update as_root apt-get update -qq && package_lists_updated=1
}

# Fetches the packages first, under a time limit, and then installs them, which needs no network and is not cut short.
apt_install() {
    update_package_lists &&
        fetching "$# Debian packages" 3600 apt-download \
            as_root apt-get install -y -qq --no-install-recommends --download-only "$@" &&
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

# Fetches the package's file into build/peers. Before the lists are updated in this run, a first try goes in silence,
# since the lists may not know the package or its version yet; the try after an update says why it failed.
download_package() {
    local package=$1 status=0
    if ((package_lists_updated == 0)); then
        (cd build/peers && timeout --foreground --kill-after=30 600 apt-get download -qq "$package" >/dev/null 2>&1) ||
            status=$?
        ((status != 0)) || return 0
        if ((status == 124 || status == 137)); then
            echo "Fetching the package $package timed out after 600 s." >&2
            return $status
        fi
        update_package_lists
    fi
    (cd build/peers && fetching "the package $package" 600 "download-$package" apt-get download -qq "$package")
}

# The folders of build/peers that hold the unpacked peers' libraries. tests/support/tree.cpp puts the same ones on the
# loader path of the peers that the tests start from there.
peer_library_folders=(usr/lib/x86_64-linux-gnu lib/x86_64-linux-gnu usr/lib/news)

# Unpacks each package into build/peers, and keeps beside it, in PACKAGE.depends, what its control file says it needs.
# A package unpacked before these were kept is fetched again for that alone.
unpack_packages() {
    local package peers=build/peers
    mkdir -p $peers
    for package in "$@"; do
        [[ ! -e $peers/$package.unpacked || ! -e $peers/$package.depends ]] || continue
        download_package "$package"
        (
            cd $peers
            if [[ ! -e $package.unpacked ]]; then
                echo "Unpacking into $peers: $package"
                dpkg -x "$package"_*.deb .
            fi
            {
                dpkg-deb -f "$package"_*.deb Pre-Depends
                dpkg-deb -f "$package"_*.deb Depends
            } >"$package.depends.new"
            mv "$package.depends.new" "$package.depends"
            rm "$package"_*.deb
            touch "$package.unpacked"
        )
    done
}

# Prints the libraries that the packages given need and that are not unpacked with them: of each dependency that no
# unpacked or installed package meets, the first choice, when Debian files it under libs. What else they depend on
# (cron, a mail server, inetd, debconf, the configuration of a service) surrounds a service, which the tests do not run.
peer_library_packages() {
    local package group choice name met unmet=()
    local -A present=()
    for package in "$@" $(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p'); do
        present[$package]=1
    done
    while read -r group; do
        met=0
        IFS='|' read -r -a choice <<<"$group"
        for name in "${choice[@]}"; do
            [[ -z ${present[$name]:-} ]] || met=1
        done
        ((met)) || unmet+=("${choice[0]}")
    done < <(
        # A comma ends each dependency, a bar each choice, and a field may go on over lines; versions and
        # architectures do not matter here.
        for package in "$@"; do
            tr '\n' ',' <"build/peers/$package.depends" | sed 's/([^)]*)//g; s/:[a-z0-9]*//g; s/ //g' | tr ',' '\n'
        done | sed '/^$/d' | sort -u
    )
    ((${#unmet[@]} > 0)) || return 0
    # One look for them all, since each look reads the whole of the package lists. A name that only some packages
    # provide has no record of its own.
    apt-cache show --no-all-versions "${unmet[@]}" 2>/dev/null |
        awk '/^Package: / { name = $2 } /^Section: / && ($2 == "libs" || $2 ~ /\/libs$/) { print name }'
}

# The unpacked peers and the libraries that they load: the peers' packages are unpacked, and the libraries that they
# need beside them are installed.
unpack_peers() {
    local libraries
    unpack_packages "$@"
    mapfile -t libraries < <(peer_library_packages "$@")
    ((${#libraries[@]} == 0)) || install_packages "${libraries[@]}"
}

# Runs ldd over every program and shared object unpacked into build/peers (the Node peers' modules aside), with the
# peers' library folders on the loader path, and fails naming each library that one of them cannot find.
check_peer_libraries() {
    local peers=$PWD/build/peers file magic missing found=0 folder folders=()
    for folder in "${peer_library_folders[@]}"; do
        folders+=("$peers/$folder")
    done
    while IFS= read -r -d '' file; do
        # Most files begin with a null byte, which bash drops from the magic number with a warning.
        { magic=$(LC_ALL=C head -c 4 "$file"); } 2>/dev/null
        [[ $magic == $'\x7fELF' ]] || continue
        # ldd fails on an object that loads nothing, such as Guile's compiled code.
        missing=$({ LD_LIBRARY_PATH=$(IFS=:; echo "${folders[*]}") ldd "$file" 2>/dev/null || true; } |
            sed -n 's/^[[:space:]]*\([^ ]*\) => not found$/\1/p' | tr '\n' ' ')
        [[ -n $missing ]] || continue
        ((found)) || echo "These unpacked peers cannot load their libraries:" >&2
        found=1
        echo "  ${file#"$peers/"} needs ${missing% }" >&2
    done < <(find "$peers/" -name node_modules -prune -o -type f -print0)
    ((found == 0)) || echo "A package that brings each goes in scripts/packages.sh." >&2
    return $found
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
    local status=0
    apt_install "${missing[@]}" || status=$?
    ((had_policy)) || as_root rm -f $policy
    ((status == 0)) || return $status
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
        # npm's own limits end a request that stalls and retry it; the outer limit ends the whole install. Its log lists
        # each request, so that a wait can be seen in it.
        (cd "$target" && fetching "the Node packages of $folder" 1200 "npm-$(basename "$folder")" \
            npm install --no-audit --no-fund --loglevel=http --fetch-timeout=60000 --fetch-retries=3)
    done
}
