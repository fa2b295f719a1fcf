# Two commands do everything on a fresh Debian 12 machine: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: setup run test build-dev build-release bench format clean fuzz killtest randomtap killplay playthrough screenshots web web-serve web-test

setup:
	@scripts/setup

build-dev: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

build-release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

## Set up, build with sanitizers and run every test.
test: build-dev
	@ctest --preset dev -j $(JOBS)

## Set up, build and start the game.
run: build-release
	@./build/release/turf $(ARGS)

## Build and run every benchmark (optimised build).
bench: build-release
	@cd build/release && for b in bench/bench_*; do echo "== $$b"; ./$$b || exit 1; done

## The browser build: the desktop build's content packed with the game compiled to WebAssembly, in
## build/web (index.html). The libraries are built once from Debian's sources into build/web-deps.
web: build-release
	@scripts/web/setup
	@scripts/web/build-deps build/web-deps
	@scripts/web/pack-content build/release/content build/web-content build/release/tools/synth/turf_synth
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS)
	@echo "web: build/web/index.html ($$(du -sh build/web | cut -f1) in all); make web-serve to play it"

## Serves the browser build on http://127.0.0.1:8080 for a quick look.
web-serve: web
	@echo "web: http://127.0.0.1:8080/"
	@python3 -m http.server --bind 127.0.0.1 --directory build/web 8080

## Plays the browser build in headless Chromium: loads, menu in the browser's language, new game,
## intro, a save kept across a reload; prints its figures and leaves screenshots in build/web-test.
web-test: web
	@scripts/web/test

format:
	@find src tests bench tools -name '*.h' -o -name '*.cpp' | xargs -r clang-format -i

clean:
	@rm -rf build

## Build the libFuzzer targets (clang, ASan, UBSan) in build/fuzz; `scripts/fuzz SECONDS` runs them all.
fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target fuzz_all

## Kill a saving and new-game-starting process 10,000 times and print the figures.
killtest: build-dev
	@TURF_KILLS=10000 ./build/dev/tests/test_game --gtest_filter='SaveKill.*' | grep -E 'figures|OK|FAILED'

## A random player on the whole game under the sanitizers: EVENTS touches (20,000 by default) from SEED;
## prints the screens it reached, and on a failure the seed and the event to replay it by. START=7.4
## begins the game at a place as --start-at does (chapter 7's last episode: an ending, the credits).
SEED ?= $(shell date +%s)
EVENTS ?= 20000
START ?=
randomtap: build-dev
	@SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TURF_TAP_SEED=$(SEED) TURF_TAP_EVENTS=$(EVENTS) \
		TURF_TAP_START=$(START) \
		./build/dev/tests/test_play --gtest_filter='RandomTap.TheGameHoldsTogether*' --gtest_brief=1

## Play the whole game by itself once per seed (SEEDS=20 from FIRST=1), headless on the optimised build,
## and print each seed's ending and times, then how often each ending was reached.
SEEDS ?= 20
FIRST ?= 1
playthrough: build-release
	@scripts/playthrough --binary build/release/turf --seeds $(SEEDS) --first $(FIRST)

## Pictures of every distinct view of a whole game at 1080x1920, 1080x2340 and 1440x2560 in
## docs/screenshots/ with a README table; compare them after a change to the look.
screenshots: build-release
	@scripts/screenshots --binary build/release/turf

## Whole games killed at random moments and continued, KILLS times (300 by default): prints the kills,
## loads, resumes at the last save and mismatches.
KILLS ?= 300
killplay: build-dev
	@SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TURF_PLAY_KILLS=$(KILLS) \
		./build/dev/tests/test_play --gtest_filter='KillPlay.*' --gtest_brief=1
