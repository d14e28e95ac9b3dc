# Quick start: `make run` plays the game, `make test` runs every test.
BUILD      ?= build
ASAN_BUILD ?= build-asan
PREFIX     ?= /usr/local
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
CMAKE_GEN  := -G Ninja

.PHONY: deps build run test test-unit test-asan fuzz-build fuzz test-fuzz format format-check bench install package clean

deps:
	@tools/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD)

run: build
	./$(BUILD)/gloomtide

# Every test of the optimised build (end-to-end ones included), then the
# unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer,
# and every fuzz target once over its corpus.
test: format-check build test-asan test-fuzz
	ctest --test-dir $(BUILD) --output-on-failure --timeout 600

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DGLOOMTIDE_SANITIZE=ON

test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -L unit -j2 --timeout 900

# The readers' fuzz targets, built by clang with libFuzzer and the sanitizers.
$(FUZZ_BUILD)/build.ninja: | deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOOMTIDE_FUZZ=ON

fuzz-build: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD)

test-fuzz: fuzz-build
	ctest --test-dir $(FUZZ_BUILD) --output-on-failure --timeout 600

# Fuzzes each target for FUZZ_SECONDS, starting from its corpus in the tree.
fuzz: fuzz-build
	fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Formats every C++ file of the tree; `make test` fails on one that is not.
format: deps
	tools/format

format-check: deps
	tools/format --check

bench: build
	bench/run-all $(BUILD)

# Installs the game under PREFIX; DESTDIR, if set, stages the install.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package: $(BUILD)/gloomtide_<version>_amd64.deb.
package: build
	cmake --build $(BUILD) --target package

# Removes the build output, but never a score file: the build's game keeps
# ini.ini (and copies of damaged ones, ini.ini.bak*) beside itself.
clean:
	@for dir in $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD); do \
	  if [ -d "$$dir" ]; then \
	    find "$$dir" -mindepth 1 -maxdepth 1 ! -name ini.ini ! -name ini.ini.bak ! -name 'ini.ini.bak.*' \
	      -exec rm -rf {} +; \
	  fi; \
	done
