# Zentrova: `make run` builds and starts the game, `make test` builds and runs every test.
BUILD := build
ASAN_BUILD := build-asan
TSAN_BUILD := build-tsan
JOBS := $(shell nproc)
# WERROR=ON turns every compiler warning into an error in each build below, as CI does
# (`make test WERROR=ON`); left unset, each build folder keeps what it was configured with.
STRICT := $(if $(WERROR),-DZENTROVA_WERROR=$(WERROR))
# More arguments for each ctest run of `make test`: CTEST_FLAGS='-LE x11' leaves out the tests
# that start an X server of their own (Xvfb), CTEST_FLAGS='-LE server' those that start sound
# servers of their own (PulseAudio, PipeWire).
CTEST_FLAGS ?=
# The sanitizer stage needs no display and no session bus, so it runs without the caller's:
# libdbus, asked for a bus by SDL, leaks a buffer when it tries to start one on a display.
NO_DESKTOP := env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS

.PHONY: deps test-deps build build-tests run test test-threads bench fuzz package format-check tidy clean

# What building and playing need; test-deps adds what testing, fuzzing and regenerating need.
deps:
	tools/install-deps
test-deps:
	tools/install-deps --test

# The game alone; a build folder that `make test` has configured keeps its tests.
build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(STRICT)
	cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/zentrova

# The game with its tests and benchmarks, in the same build folder.
build-tests: test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTROVA_TESTS=ON -DZENTROVA_BENCH=ON $(STRICT)
	cmake --build $(BUILD) -j$(JOBS)

test: build-tests
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS) $(CTEST_FLAGS)
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZENTROVA_SANITIZE=ON -DZENTROVA_WINDOWS=OFF -DZENTROVA_TESTS=ON -DZENTROVA_BENCH=OFF $(STRICT)
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	$(NO_DESKTOP) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j$(JOBS) $(CTEST_FLAGS)
	$(MAKE) test-threads

# The sound tests under ThreadSanitizer: the audio thread, SDL's threads and the callers of Roll.
# Only what they need is built.
test-threads: test-deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTROVA_THREAD_SANITIZE=ON -DZENTROVA_WINDOWS=OFF -DZENTROVA_TESTS=ON -DZENTROVA_BENCH=OFF $(STRICT)
	cmake --build $(TSAN_BUILD) -j$(JOBS) --target system_tests without_sdl_tests server_playback_tests server_stream_tests server_paths_tests roll_sound
	$(NO_DESKTOP) ctest --test-dir $(TSAN_BUILD) --output-on-failure -j$(JOBS) -L sound $(CTEST_FLAGS)

# The core's benchmarks, then the window benchmarks offscreen (less those that watch an X
# server's screen) and on an X server with a window manager of their own, where a player meets
# the windows.
bench: build-tests
	$(BUILD)/bench/zentrova_bench
	env QT_QPA_PLATFORM=offscreen $(BUILD)/bench/zentrova_window_bench --benchmark_filter=-OnScreen
	env QT_QPA_PLATFORM=xcb tests/support/on_x_display $(BUILD)/bench/zentrova_window_bench

# Each fuzz target for FUZZ_SECONDS, from the corpus under fuzz/corpus/.
FUZZ_SECONDS ?= 10
fuzz: test-deps
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DZENTROVA_FUZZ=ON -DZENTROVA_WINDOWS=OFF -DZENTROVA_TESTS=ON -DZENTROVA_BENCH=OFF $(STRICT)
	cmake --build build-fuzz -j$(JOBS)
	fuzz/run build-fuzz $(FUZZ_SECONDS)

# The C++ files of git and those not yet added to it (ignored ones aside).
CXX_FILES = git ls-files -z --cached --others --exclude-standard -- $(1)

# Every C++ file as .clang-format lays it out; `clang-format -i FILE` mends one that is not.
format-check: test-deps
	$(call CXX_FILES,'*.cpp' '*.h') | xargs -0 clang-format --dry-run --Werror

# The checks of .clang-tidy over the game's own code, compiled as the build folder compiles it
# (its compile_commands.json); a finding fails, and its headers are checked with it.
tidy: build-tests
	$(call CXX_FILES,'app/*.cpp' 'core/*.cpp' 'system/*.cpp' 'windows/*.cpp') | xargs -0 -n1 -P$(JOBS) clang-tidy -p $(BUILD) --quiet

# A Debian package of the game, built with CPack.
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) build-fuzz
