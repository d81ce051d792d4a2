# Thin front for CMake: make, make run, make test, make bench.
BUILD ?= build
JOBS ?= $(shell nproc)
# What the build must date (the copyright year) takes the time of the last commit, so that the same
# sources give the same bytes on any day.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

.PHONY: all build configure packages run test bench clean

all: build

packages:
	@sh cmake/install-host-packages.sh

configure: packages
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release

build: configure
	@cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

run: build
	@sh tests/run-setup.sh $(BUILD)

test: build
	@sh tests/run-tests.sh $(BUILD) $(JOBS)

bench: build
	@sh tests/bench/run-bench.sh $(BUILD) $(JOBS)

clean:
	rm -rf $(BUILD)
