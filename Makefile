# Two commands do everything on a fresh Debian 12 machine: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: setup run test build-dev build-release bench format clean fuzz killtest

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
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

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
