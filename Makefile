# Thin front for CMake: make, make run, make test, make bench.
BUILD ?= build
JOBS ?= $(shell nproc)
# What the build must date (the copyright year) takes the time of the last commit, so that the same
# sources give the same bytes on any day.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

.PHONY: all build configure packages run test bench sign verify clean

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

# make sign SIGN_PFX=FILE: build/signed/SylvSetup.exe, around the signed uninstaller, signed itself.
# The password comes from the environment (SIGN_PASSWORD), never from this command line.
sign: build
	@[ -n "$(SIGN_PFX)" ] && [ -f "$(SIGN_PFX)" ] || { echo "make sign needs SIGN_PFX=FILE, the certificate's .pfx file" >&2; exit 2; }
	@rm -rf $(BUILD)/signed
	@SIGN_PFX="$(abspath $(SIGN_PFX))" cmake --build $(BUILD) -j $(JOBS) --target sylv_signed_setup -- --no-print-directory
	@echo "Signed: $(BUILD)/signed/SylvSetup.exe (with the signed $(BUILD)/signed/uninstall.exe inside)"

# make verify SETUP=FILE: whether a published setup (signed or not) was built from these sources.
verify: build
	@[ -n "$(SETUP)" ] && [ -f "$(SETUP)" ] || { echo "make verify needs SETUP=FILE, the published SylvSetup.exe" >&2; exit 2; }
	@sh cmake/verify-setup.sh $(BUILD) "$(abspath $(SETUP))"

clean:
	rm -rf $(BUILD)
