#!/usr/bin/env bash
# Shared by "./play web" and ./test: installs the browser build's tools and
# builds the libraries the game links (SDL2, SDL_mixer, libogg, libvorbis)
# for WebAssembly from Debian's own source packages, once per machine: they
# are kept under build/web-deps/ and a second run finds them there.
#
# The source packages come through an apt state of our own (its sources list,
# package lists and cache live under build/web-deps/apt), so the machine's apt
# configuration is never touched.
set -euo pipefail

KORVEL_WEB_PACKAGES=(emscripten dpkg-dev python3)
KORVEL_WEB_TEST_PACKAGES=(chromium firefox-esr nodejs npm)

# emcc's JavaScript tools look for Debian's node modules (acorn and friends);
# a node from elsewhere on PATH does not know where they are.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

korvel_web_deps_dir() { echo "$(pwd)/build/web-deps"; }

korvel_web_fetch_sources() {
  local deps=$1
  local apt="$deps/apt"
  if [ -f "$deps/src/.fetched" ]; then return; fi
  echo "==> Fetching the source packages of SDL2, SDL_mixer, libogg and libvorbis"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts" "$deps/src"
  local codename uri
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  uri=http://deb.debian.org/debian
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $codename main" > "$apt/sources.list"
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
  apt-get "${opts[@]}" update -qq
  (cd "$deps/src" && rm -rf ./* && apt-get "${opts[@]}" source -qq libsdl2 libsdl2-mixer libogg libvorbis >/dev/null)
  touch "$deps/src/.fetched"
}

# The one folder a source package unpacked to (e.g. libsdl2-2.26.5+dfsg).
korvel_web_source_dir() {
  local deps=$1 name=$2
  find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$name-[0-9]*" | head -n 1
}

# emcmake build of one CMake project into the shared prefix.
korvel_web_cmake_install() {
  local deps=$1 name=$2 source=$3
  shift 3
  local stamp="$deps/prefix/.$name-built"
  if [ -f "$stamp" ]; then return; fi
  echo "==> Building $name for WebAssembly"
  # An interrupted build resumes in its folder, configure checks and all.
  local build="$deps/build/$name"
  emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps/prefix" -DCMAKE_FIND_ROOT_PATH="$deps/prefix" \
    -DCMAKE_PREFIX_PATH="$deps/prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build/$name.log" 2>&1 ||
    { tail -n 30 "$deps/build/$name.log"; return 1; }
  cmake --build "$build" --target install >>"$deps/build/$name.log" 2>&1 ||
    { tail -n 30 "$deps/build/$name.log"; return 1; }
  touch "$stamp"
}

korvel_web_build_deps() {
  local deps
  deps=$(korvel_web_deps_dir)
  mkdir -p "$deps/build" "$deps/prefix"
  if [ -f "$deps/prefix/lib/pkgconfig/SDL2_mixer.pc" ]; then return; fi
  korvel_web_fetch_sources "$deps"
  # SDL2's configure answers are known for Debian's Emscripten; with any other
  # it probes them itself.
  local answers=()
  if emcc --version | head -n 1 | grep -q ' 3\.1\.6 '; then
    answers=(-C "$(pwd)/scripts/web/sdl2_configure_checks.cmake")
  fi
  korvel_web_cmake_install "$deps" libsdl2 "$(korvel_web_source_dir "$deps" libsdl2)" \
    "${answers[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
  korvel_web_cmake_install "$deps" libogg "$(korvel_web_source_dir "$deps" libogg)" \
    -C "$(pwd)/scripts/web/ogg_type_sizes.cmake" -DINSTALL_DOCS=OFF
  korvel_web_cmake_install "$deps" libvorbis "$(korvel_web_source_dir "$deps" libvorbis)"
  # The game decodes its own sounds and music and hands the mixer PCM, so
  # the mixer is built without any decoder of its own.
  korvel_web_cmake_install "$deps" libsdl2-mixer "$(korvel_web_source_dir "$deps" libsdl2-mixer)" \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVE=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_INSTALL=ON
  # Its static build installs no pkg-config file; the game's build finds
  # every library by one.
  korvel_web_mixer_pc "$deps/prefix"
}

korvel_web_mixer_pc() {
  local prefix=$1
  cat > "$prefix/lib/pkgconfig/SDL2_mixer.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_mixer
Description: the sound mixer of SDL2, built for WebAssembly without decoders
Version: 2.6.2
Requires: sdl2
Libs: -L\${libdir} -lSDL2_mixer
Cflags: -I\${includedir}/SDL2
PC
}

# Builds both browser editions into build/web/ from the native build folder
# given (its asset tools, art, data and English catalogue); the browser
# build's own files stay in build/web-build/.
korvel_web_build() {
  local native=$1
  korvel_install_packages "${KORVEL_WEB_PACKAGES[@]}"
  korvel_web_build_deps
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake --build "$native" --target korvel_data korvel_icons korvel_catalogues pacbuild iconsizes
  emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
    -DKORVEL_WEB_SITE="$(pwd)/build/web" -DKORVEL_WEB_NATIVE_BUILD="$(cd "$native" && pwd)" >/dev/null
  cmake --build build/web-build
}

# What the browser tests need beside the build: Chromium, Firefox ESR and the
# driver that works both (Chromium by its DevTools protocol, Firefox by
# WebDriver BiDi), kept in build/web-tools/.
korvel_web_setup_tests() {
  local missing=()
  command -v chromium >/dev/null || missing+=(chromium)
  command -v firefox-esr >/dev/null || missing+=(firefox-esr)
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  if [ ${#missing[@]} -gt 0 ]; then korvel_install_packages "${missing[@]}"; fi
  local tools=build/web-tools
  if [ ! -d "$tools/node_modules/puppeteer-core" ]; then
    mkdir -p "$tools"
    cp tests/web/package.json tests/web/package-lock.json "$tools/"
    (cd "$tools" && npm ci --no-audit --no-fund --silent)
  fi
}
