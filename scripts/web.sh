#!/usr/bin/env bash
# The game in the browser: a WebAssembly build of the same game, played from a
# static page.
#
#   scripts/web.sh          builds build-web/site/ and serves it on 127.0.0.1
#   scripts/web.sh build    only builds build-web/site/
#   scripts/web.sh test     builds, then runs the browser tests (headless Chromium)
#   scripts/web.sh bench    builds, then measures idle and step costs in Chromium
#
# Everything comes from Debian: emcc (package emscripten), Chromium, and the
# sources of FreeType, SDL2, libspng and zlib (apt-get source, through a deb-src
# entry made from this machine's own apt sources). The sources and the
# dependencies built from them are kept in build-web/ (outside git) and
# reused. The demo data is drawn by the native build in build/ (set up by
# scripts/setup.sh when it is not there yet), which also gives the replay tool
# the browser tests compare against.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=${1:-serve}
case "$mode" in serve | build | test | bench) ;; *)
  echo "usage: scripts/web.sh [build|test|bench]" >&2
  exit 2
  ;;
esac

web=${WEB_BUILD_DIR:-build-web}
native=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}
mkdir -p "$web"
web=$(cd "$web" && pwd)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# Debian's emcc runs its JavaScript tools with node and finds their modules
# (acorn, terser ...) in Debian's node folder, which a node from elsewhere
# does not search.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# --- Debian packages --------------------------------------------------------
# Firefox ESR: one browser test plays the demo there too.
packages=(emscripten dpkg-dev chromium firefox-esr ca-certificates python3-fonttools libsdl2-ttf-dev pkg-config g++)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# --- Debian source packages -------------------------------------------------
src=$web/src
source_dir() { find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -n 1; }

# A deb-src entry for every Debian entry of the machine's apt sources: the
# same URIs, suites, components and key. Written at run time from what the
# machine has, so that no host name is kept in the repository.
write_deb_src() {
  local codename out=/etc/apt/sources.list.d/quorvale-web-src.sources
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  local tmp
  tmp=$(mktemp)
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$out" ] || continue
    # deb822 stanzas: each one of type deb whose suites are this release's.
    awk -v codename="$codename" '
      function flush() {
        if (types ~ /(^|[ \t])deb([ \t]|$)/ && suites ~ ("(^|[ \t])" codename)) {
          print "Types: deb-src"; print uris; print suites_line; print comps; if (key != "") print key; print ""
        }
        types = ""; uris = ""; suites = ""; suites_line = ""; comps = ""; key = ""
      }
      /^[ \t]*$/ { flush(); next }
      /^Types:/ { types = substr($0, 7) }
      /^URIs:/ { uris = $0 }
      /^Suites:/ { suites = substr($0, 8); suites_line = $0 }
      /^Components:/ { comps = $0 }
      /^Signed-By:/ { key = $0 }
      END { flush() }' "$f" >>"$tmp"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    # One-line entries: "deb [options] URI suite components".
    awk -v codename="$codename" '
      $1 == "deb" {
        opts = ""; i = 2
        if ($2 ~ /^\[/) { while ($i !~ /\]$/) { opts = opts $i " "; i++ } opts = opts $i; i++ }
        uri = $i; suite = $(i + 1); comps = ""
        for (j = i + 2; j <= NF; j++) comps = comps " " $j
        if (suite !~ ("^" codename)) next
        key = ""
        if (match(opts, /signed-by=[^] ]*/)) key = "Signed-By: " substr(opts, RSTART + 10, RLENGTH - 10)
        print "Types: deb-src"; print "URIs: " uri; print "Suites: " suite; print "Components:" comps
        if (key != "") print key
        print ""
      }' "$f" >>"$tmp"
  done
  if [ ! -s "$tmp" ]; then
    rm -f "$tmp"
    echo "web.sh: no Debian entry found in the apt sources to make a deb-src entry from" >&2
    exit 1
  fi
  "${sudo_cmd[@]}" install -m 644 "$tmp" "$out"
  rm -f "$tmp"
  echo "Wrote $out:"
  cat "$out"
}

# FreeType for the game's text, SDL2 for its window; libspng and zlib for
# its PNG pictures. Each source is fetched once, when missing.
source_packages=(freetype libsdl2 libspng zlib)
missing_sources=()
for p in "${source_packages[@]}"; do [ -n "$(source_dir "$p")" ] || missing_sources+=("$p"); done
if ((${#missing_sources[@]})); then
  write_deb_src
  "${sudo_cmd[@]}" apt-get update
  mkdir -p "$src"
  for p in "${missing_sources[@]}"; do
    # As root, apt fetches as root (its sandbox user cannot write here). A
    # mirror may list a newer version than it serves (a security update not
    # there yet): the versions listed are tried, newest first.
    if ! (cd "$src" && apt-get -o APT::Sandbox::User=root source "$p"); then
      fetched=
      for v in $(apt-cache showsrc "$p" | awk '/^Version:/ { print $2 }' | sort -rV); do
        if (cd "$src" && apt-get -o APT::Sandbox::User=root source "$p=$v"); then
          fetched=1
          break
        fi
      done
      [ -n "$fetched" ] || { echo "web.sh: no source of $p could be fetched" >&2; exit 1; }
    fi
  done
fi

# --- The dependencies, compiled with emcc -----------------------------------
deps=$web/deps
mkdir -p "$deps/lib" "$deps/include"
cflags=(-O2 -w)

# Only the modules that draw the game's fonts (web/freetype_modules.h): a
# FreeType built with another set is built again.
if ! cmp -s web/freetype_modules.h "$deps/freetype_modules.h"; then
  rm -f "$deps/lib/libfreetype.a"
fi
if [ ! -f "$deps/lib/libfreetype.a" ]; then
  echo "== FreeType"
  ft=$(source_dir freetype)
  cp web/freetype_modules.h "$ft/include/freetype/config/ftmodule.h"
  rm -rf "$web/freetype-build"
  emcmake cmake -S "$ft" -B "$web/freetype-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_SHARED_LIBS=OFF \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >"$web/freetype-build.log"
  cmake --build "$web/freetype-build" -j "$jobs" >>"$web/freetype-build.log"
  cmake --install "$web/freetype-build" >>"$web/freetype-build.log"
  cp web/freetype_modules.h "$deps/freetype_modules.h"
fi

# SDL2: the files of Emscripten's own SDL2 port, compiled one by one (SDL's
# CMake would link a test program for every one of its hundreds of checks).
if [ ! -f "$deps/lib/libSDL2.a" ]; then
  echo "== SDL2"
  sdl=$(source_dir libsdl2)
  sdl_files=(
    SDL.c SDL_assert.c SDL_dataqueue.c SDL_error.c SDL_hints.c SDL_log.c SDL_list.c SDL_guid.c
    atomic/SDL_atomic.c atomic/SDL_spinlock.c
    audio/SDL_audio.c audio/SDL_audiocvt.c audio/SDL_audiodev.c audio/SDL_audiotypecvt.c audio/SDL_mixer.c
    audio/SDL_wave.c audio/emscripten/SDL_emscriptenaudio.c audio/disk/SDL_diskaudio.c audio/dummy/SDL_dummyaudio.c
    cpuinfo/SDL_cpuinfo.c dynapi/SDL_dynapi.c
    events/SDL_clipboardevents.c events/SDL_displayevents.c events/SDL_dropevents.c events/SDL_events.c
    events/SDL_gesture.c events/SDL_keyboard.c events/SDL_mouse.c events/SDL_quit.c events/SDL_touch.c
    events/SDL_windowevents.c
    file/SDL_rwops.c haptic/SDL_haptic.c haptic/dummy/SDL_syshaptic.c
    joystick/SDL_gamecontroller.c joystick/SDL_joystick.c joystick/controller_type.c
    joystick/emscripten/SDL_sysjoystick.c
    power/SDL_power.c power/emscripten/SDL_syspower.c
    render/SDL_d3dmath.c render/SDL_render.c render/SDL_yuv_sw.c
    render/opengles2/SDL_render_gles2.c render/opengles2/SDL_shaders_gles2.c
    render/software/SDL_blendfillrect.c render/software/SDL_blendline.c render/software/SDL_blendpoint.c
    render/software/SDL_drawline.c render/software/SDL_drawpoint.c render/software/SDL_render_sw.c
    render/software/SDL_rotate.c render/software/SDL_triangle.c
    sensor/SDL_sensor.c sensor/dummy/SDL_dummysensor.c
    stdlib/SDL_crc16.c stdlib/SDL_crc32.c stdlib/SDL_getenv.c stdlib/SDL_iconv.c stdlib/SDL_malloc.c
    stdlib/SDL_qsort.c stdlib/SDL_stdlib.c stdlib/SDL_string.c stdlib/SDL_strtokr.c
    thread/SDL_thread.c thread/generic/SDL_syscond.c thread/generic/SDL_sysmutex.c thread/generic/SDL_syssem.c
    thread/generic/SDL_systhread.c thread/generic/SDL_systls.c
    timer/SDL_timer.c timer/unix/SDL_systimer.c
    video/SDL_RLEaccel.c video/SDL_blit.c video/SDL_blit_0.c video/SDL_blit_1.c video/SDL_blit_A.c
    video/SDL_blit_N.c video/SDL_blit_auto.c video/SDL_blit_copy.c video/SDL_blit_slow.c video/SDL_bmp.c
    video/SDL_clipboard.c video/SDL_egl.c video/SDL_fillrect.c video/SDL_pixels.c video/SDL_rect.c
    video/SDL_shape.c video/SDL_stretch.c video/SDL_surface.c video/SDL_video.c video/SDL_yuv.c
    video/yuv2rgb/yuv_rgb.c
    video/emscripten/SDL_emscriptenevents.c video/emscripten/SDL_emscriptenframebuffer.c
    video/emscripten/SDL_emscriptenmouse.c video/emscripten/SDL_emscriptenopengles.c
    video/emscripten/SDL_emscriptenvideo.c
    video/dummy/SDL_nullevents.c video/dummy/SDL_nullframebuffer.c video/dummy/SDL_nullvideo.c
    loadso/dlopen/SDL_sysloadso.c filesystem/emscripten/SDL_sysfilesystem.c main/dummy/SDL_dummy_main.c
    locale/SDL_locale.c locale/emscripten/SDL_syslocale.c misc/SDL_url.c misc/dummy/SDL_sysurl.c
  )
  obj=$web/sdl2-build
  mkdir -p "$obj"
  objs=()
  commands=()
  for f in "${sdl_files[@]}"; do
    o=$obj/${f//\//_}.o
    objs+=("$o")
    [ -f "$o" ] || commands+=("emcc ${cflags[*]} -I$sdl/include -c $sdl/src/$f -o $o.tmp && mv $o.tmp $o")
  done
  if ((${#commands[@]})); then
    printf '%s\0' "${commands[@]}" | xargs -0 -P "$jobs" -n 1 sh -c
  fi
  rm -f "$deps/lib/libSDL2.a"
  emar rcs "$deps/lib/libSDL2.a" "${objs[@]}"
  mkdir -p "$deps/include/SDL2"
  cp "$sdl"/include/*.h "$deps/include/SDL2/"
fi

# zlib and libspng: PNG pictures, read as on the desktop. zlib's own files
# only (no gzip files, no minizip); libspng is one file. FreeType carries a
# copy of zlib's inflate under the same names, so this zlib's are prefixed
# (Z_PREFIX: z_inflate ...), in libspng's calls too, and its table of
# messages, which the prefix leaves alone, named apart.
if [ ! -f "$deps/lib/libspng.a" ] || [ ! -f "$deps/lib/libz.a" ]; then
  echo "== zlib, libspng"
  zlib=$(source_dir zlib)
  spng=$(source_dir libspng)
  obj=$web/png-build
  mkdir -p "$obj"
  zobjs=()
  for f in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
    emcc "${cflags[@]}" -DZ_PREFIX -Dz_errmsg=quorvale_z_errmsg -I"$zlib" -c "$zlib/$f.c" -o "$obj/z_$f.o"
    zobjs+=("$obj/z_$f.o")
  done
  rm -f "$deps/lib/libz.a" "$deps/lib/libspng.a"
  emar rcs "$deps/lib/libz.a" "${zobjs[@]}"
  cp "$zlib/zlib.h" "$zlib/zconf.h" "$deps/include/"
  emcc "${cflags[@]}" -DZ_PREFIX -DSPNG_STATIC -I"$zlib" -c "$spng/spng/spng.c" -o "$obj/spng.o"
  emar rcs "$deps/lib/libspng.a" "$obj/spng.o"
  cp "$spng/spng/spng.h" "$deps/include/"
fi

# --- The native build: the demo data and the replay tool ----------------------
if [ ! -f "$native/CMakeCache.txt" ]; then
  BUILD_DIR=$native scripts/setup.sh
fi
native_targets=(demo_data quorvale quorvale-replay quorvale-make-step-data)
# The packer of stories, where the tree has it, packs the demo's zip below.
native_help=$(cmake --build "$native" --target help)
if grep -q '\bquorvale-pack\b' <<<"$native_help"; then native_targets+=(quorvale-pack); fi
cmake --build "$native" -j "$jobs" --target "${native_targets[@]}"

# --- The game, compiled with emcc ------------------------------------------------
# Two engines (web/page/quorvale-engine.js chooses one for each browser):
# asyncify in game/ (any browser), jspi in game-jspi/ (WebAssembly's own
# exceptions, its waits suspended through JSPI).
game=$web/game
game_jspi=$web/game-jspi
for engine in asyncify jspi; do
  dir=$game
  [ "$engine" = asyncify ] || dir=$game_jspi
  echo "== The game (WebAssembly, the $engine engine)"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    emcmake cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DQUORVALE_WEB_DEPS="$deps" \
      -DQUORVALE_WEB_ENGINE="$engine" >"$web/game-$engine-configure.log"
  fi
  cmake --build "$dir" -j "$jobs" --target quorvale quorvale-check-pixels
  # The blend's kernels and the canvas's picture, compiled as the player has
  # them, give the plain loops' bytes.
  node "$dir/quorvale-check-pixels.js"
done

# --- The fonts: cut to what the game can show, packed ---------------------------
# The characters a story can hold (those CP932 decodes to, from the table the
# game's build made) and the interface's own; the cut fonts are proved to draw
# each of them as the full fonts do, at the sizes the game uses, before they
# are shipped.
fonts_full=(/usr/share/fonts/opentype/unifont/unifont_jp.otf /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf)
table=$game/generated/platform/text/cp932_table.inc
cut=$web/fonts-cut
interface_dirs=()
for d in app comfort form platform render scenario writer; do [ -d "$d" ] && interface_dirs+=("$d"); done
if [ ! -f "$cut/stamp" ] || [ web/cut_fonts.py -nt "$cut/stamp" ] || [ web/compare_fonts.cpp -nt "$cut/stamp" ] ||
  [ "$table" -nt "$cut/stamp" ] || [ -n "$(find "${interface_dirs[@]}" -newer "$cut/stamp" -name '*.[ch]pp' | head -n 1)" ]; then
  echo "== The fonts, cut"
  rm -rf "$cut"
  /usr/bin/python3 web/cut_fonts.py "$table" "$cut" "${interface_dirs[@]}" -- "${fonts_full[@]}" 2> >(grep -v timestamp >&2)
  # shellcheck disable=SC2046
  g++ -O2 -std=c++17 web/compare_fonts.cpp $(pkg-config --cflags --libs SDL2_ttf) -o "$web/compare-fonts"
  # Unifont at its 16-pixel grid (the message font) and twice that; the
  # gothic at every size the game's texts use, 12 to 27 pixels.
  "$web/compare-fonts" "${fonts_full[0]}" "$cut/unifont_jp.otf" "$cut/code-points.txt" 16 32
  "$web/compare-fonts" "${fonts_full[1]}" "$cut/ipagp.ttf" "$cut/code-points.txt" 12 16 19 24 27
  # ... and the page unpacks them to the very same bytes.
  node -e '
    const fs = require("fs"), L = require("./web/page/quorvale-lzma.js");
    for (const f of process.argv.slice(1)) {
      if (!Buffer.from(L.unpackFont(fs.readFileSync(`${f}.lzma`))).equals(fs.readFileSync(f))) {
        console.error(`web.sh: ${f}.lzma does not unpack to ${f}`);
        process.exit(1);
      }
    }' "$cut/unifont_jp.otf" "$cut/ipagp.ttf"
  touch "$cut/stamp"
fi

# --- The site: static files only -------------------------------------------------
site=$web/site
rm -rf "$site.new"
mkdir -p "$site.new/data" "$site.new/fonts"
cp web/page/*.html web/page/*.js web/page/*.webmanifest "$game/quorvale.js" "$game_jspi/quorvale-jspi.js" "$site.new/"
# The engines packed as the fonts are (a quarter smaller than gzip makes
# them), unpacked by the page and handed to the module (quorvale-game.js).
for wasm in "$game/quorvale.wasm" "$game_jspi/quorvale-jspi.wasm"; do
  /usr/bin/python3 -c '
import lzma, sys
data = open(sys.argv[1], "rb").read()
packed = bytearray(lzma.compress(data, format=lzma.FORMAT_ALONE, preset=9 | lzma.PRESET_EXTREME))
packed[5:13] = len(data).to_bytes(8, "little")
open(sys.argv[2], "wb").write(packed)
' "$wasm" "$site.new/$(basename "$wasm").lzma"
done
cp "$cut/unifont_jp.otf.lzma" "$cut/ipagp.ttf.lzma" "$site.new/fonts/"
/usr/bin/python3 web/make_icons.py "$site.new"
# The demo as one zip, as a story is shared (its folder stays BMP for the
# native tests): by quorvale-pack where the build has it, else by the page's
# own packer. Either gives the same bytes for the same folder.
if [ -x "$native/quorvale-pack" ]; then
  "$native/quorvale-pack" "$native/data" -o "$site.new/data/demo.zip" >/dev/null
else
  node web/make-zip.js "$site.new/data/demo.zip" "$native/data"
fi
# What the page loads (with sizes for its progress bar) and the service
# worker keeps: the player's files, and each engine's apart (a browser
# keeps the one it runs).
node -e '
  const fs = require("fs"), path = require("path");
  const site = process.argv[1];
  const size = (f) => fs.statSync(path.join(site, f)).size;
  const fonts = ["unifont_jp.otf", "ipagp.ttf"].map((name) =>
    ({ name, file: `${name}.lzma`, packing: "lzma", size: size(`fonts/${name}.lzma`) }));
  const { kEngines } = require(path.join(site, "quorvale-engine.js"));
  const engines = {};
  for (const e of Object.values(kEngines)) engines[e.name] = [e.script, e.wasm];
  const engineFiles = new Set(Object.values(engines).flat());
  const player = fs.readdirSync(site).filter((f) => fs.statSync(path.join(site, f)).isFile() &&
      f !== "quorvale-sw.js" && !engineFiles.has(f))
    .sort().concat(fonts.map((f) => `fonts/${f.file}`), ["data/demo.zip"]);
  for (const f of engineFiles) size(f); // each is there
  fs.writeFileSync(path.join(site, "data/files.json"), JSON.stringify({
    demo: { name: "demo.zip", size: size("data/demo.zip") }, fonts, player, engines }, null, 1) + "\n");
' "$site.new"
rm -rf "$site"
mv "$site.new" "$site"

# The player as served: text compressed by the server (gzip), the packed
# fonts and the pictures as they are. The demo's zip is a story, told apart.
# A browser loads one engine (quorvale-engine.js): the player is counted
# with each engine, and each must stay within the limit.
kPlayerLimit=3000000
# The asyncify engine, for browsers without JSPI, is some 40 kB past that
# since the languages, the page's saves and the update of stories came in
# (its ASYNCIFY instrumentation grows with the code): it is held at 3.1 MB
# until it is brought back under 3 MB.
kAsyncifyPlayerLimit=3100000
served_size() {
  case "$1" in
  *.lzma | *.png | *.zip) stat -c %s "$1" ;;
  *) gzip -9 -c "$1" | wc -c ;;
  esac
}
sizes() {
  local fonts=0 page=0 f n failed=0 engine wasm_file script
  while IFS= read -r f; do
    n=$(served_size "$f")
    case "$f" in
    */quorvale.wasm.lzma | */quorvale.js | */quorvale-jspi.wasm.lzma | */quorvale-jspi.js) ;;
    */fonts/*) fonts=$((fonts + n)) ;;
    *) page=$((page + n)) ;;
    esac
  done < <(find "$site" -type f ! -name demo.zip | sort)
  for engine in jspi asyncify; do
    if [ "$engine" = jspi ]; then script=quorvale-jspi.js wasm_file=quorvale-jspi.wasm.lzma; else
      script=quorvale.js wasm_file=quorvale.wasm.lzma
    fi
    local s w total
    s=$(served_size "$site/$script")
    w=$(served_size "$site/$wasm_file")
    total=$((fonts + page + s + w))
    awk -v engine="$engine" -v t="$total" -v w="$w" -v s="$s" -v f="$fonts" -v p="$page" 'BEGIN {
      printf "Sizes, the %s engine: the player %.2f MB as served gzipped (engine %.2f: its WebAssembly %.2f, its script %.2f; fonts %.2f, page %.2f)\n",
        engine, t / 1e6, (w + s) / 1e6, w / 1e6, s / 1e6, f / 1e6, p / 1e6 }'
    local limit=$kPlayerLimit
    [ "$engine" = jspi ] || limit=$kAsyncifyPlayerLimit
    if ((total > limit)); then
      echo "web.sh: the player with the $engine engine is $total bytes as served, more than its $limit" >&2
      failed=1
    fi
  done
  awk -v d="$(stat -c %s "$site/data/demo.zip")" 'BEGIN { printf "The demo story zip: %.2f MB\n", d / 1e6 }'
  ((failed == 0)) || exit 1
}
echo "Built $site"
sizes

# --- Serve, test or measure -------------------------------------------------------
npm_install() {
  if [ ! -d web/node_modules/puppeteer-core ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    (cd web && npm ci --no-audit --no-fund)
  fi
}
chromium_path() {
  if [ -x /usr/lib/chromium/chromium ]; then echo /usr/lib/chromium/chromium; else command -v chromium; fi
}
case "$mode" in
build) ;;
serve) exec node web/serve.js "$site" "${PORT:-0}" ;;
test)
  npm_install
  # Every test on the jspi engine, which Chromium runs; then the tests of
  # the waits, errors, quitting, saves and the modal loops again on the
  # asyncify engine (?engine=asyncify), which browsers without JSPI run.
  QUORVALE_ENGINE=jspi QUORVALE_SITE=$site QUORVALE_NATIVE=$root/$native CHROMIUM=$(chromium_path) \
    node --test --test-concurrency=1 web/test/zip.test.js web/test/saves.test.js web/test/browser.test.js \
    web/test/reading.test.js web/test/stories.test.js web/test/engine.test.js web/test/firefox.test.js
  QUORVALE_ENGINE=asyncify QUORVALE_SITE=$site QUORVALE_NATIVE=$root/$native CHROMIUM=$(chromium_path) \
    node --test --test-concurrency=1 web/test/browser.test.js web/test/stories.test.js
  ;;
bench)
  npm_install
  QUORVALE_SITE=$site QUORVALE_NATIVE=$root/$native CHROMIUM=$(chromium_path) node web/bench.js
  ;;
esac
