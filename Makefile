# Quick start: `make run` plays the game, `make test` runs every test.
BUILD      ?= build
ASAN_BUILD ?= build-asan
PREFIX     ?= /usr/local
CMAKE_GEN  := -G Ninja

.PHONY: deps build run test test-unit test-asan format format-check bench install package clean

deps:
	@tools/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD)

run: build
	./$(BUILD)/gloomtide

# Every test of the optimised build (end-to-end ones included), then the
# unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test: format-check build test-asan
	ctest --test-dir $(BUILD) --output-on-failure --timeout 600

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DGLOOMTIDE_SANITIZE=ON

test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -L unit -j2 --timeout 900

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
	@for dir in $(BUILD) $(ASAN_BUILD); do \
	  if [ -d "$$dir" ]; then \
	    find "$$dir" -mindepth 1 -maxdepth 1 ! -name ini.ini ! -name ini.ini.bak ! -name 'ini.ini.bak.*' \
	      -exec rm -rf {} +; \
	  fi; \
	done
