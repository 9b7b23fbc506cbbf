# Two commands do all the set-up on a fresh Debian machine:
#   make run    builds and starts the program on a bundled example
#   make test   builds and runs every test, then again under ASan and UBSan
#   make install PREFIX=...   installs the programs and their desktop files
#   make package   builds the Debian package rodida_VERSION_ARCH.deb
# Missing build packages are installed with apt-get first (see DEBS).

# linuxcnc-uspace holds rs274, LinuxCNC's interpreter: the import flattens through it and the
# tests compare with it. qt6-l10n-tools compiles the window's German (lupdate, lrelease);
# qt6-translations-l10n holds Qt's own German for its standard dialogs.
DEBS := cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev \
        zlib1g-dev libgl-dev clang-format xvfb xauth linuxcnc-uspace qt6-l10n-tools \
        qt6-translations-l10n
BUILD := build
ASAN_BUILD := build-asan
EXAMPLE := examples/contour-g41-g42.cnc
JOBS := $(shell nproc)

.PHONY: deps configure build test test-plain test-asan run install package bench fuzz format \
        golden clean

deps:
	@missing=""; for p in $(DEBS); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing Debian packages needed for the build:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRODIDA_SANITIZE=ON

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The tests compare English texts: LANGUAGE=en keeps a German desktop's findings English there
# (the language tests set their own).
test-plain: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen LANGUAGE=en ctest --output-on-failure -j $(JOBS)

test-asan: $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen LANGUAGE=en ASAN_OPTIONS=detect_leaks=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

test: test-plain test-asan

run: build
	./scripts/run-example.sh $(BUILD) $(EXAMPLE)

# Both programs, the desktop entry, the icon, the .cnc file type and the man pages under PREFIX
# (DESTDIR=... stages them for a package). A desktop picks up the new file type after
# `update-mime-database PREFIX/share/mime` and `update-desktop-database PREFIX/share/applications`.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, left in this folder: a Release build of its own with Debian's hardening
# flags, packed by cpack (packaging/), then lintian's and appstreamcli's verdicts on it.
PACKAGE_BUILD := build-package
PACKAGE_DEBS := cmake ninja-build g++ qt6-base-dev zlib1g-dev libgl-dev dpkg-dev file lintian \
                appstream
package:
	@$(MAKE) --no-print-directory deps DEBS="$(PACKAGE_DEBS)"
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DRODIDA_TESTS=OFF \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	rm -f $(PACKAGE_BUILD)/*.deb
	cd $(PACKAGE_BUILD) && cpack
	cp $(PACKAGE_BUILD)/*.deb .
	lintian $(PACKAGE_BUILD)/*.deb
	appstreamcli validate --no-net $(PACKAGE_BUILD)/*.metainfo.xml
	@echo "Install it with: sudo apt install ./$$(cd $(PACKAGE_BUILD) && echo *.deb)"

golden: build
	RODIDA_UPDATE_GOLDEN=1 $(BUILD)/tests/rodida_tests --gtest_filter='*/Golden.*'

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# The benchmarks need no Qt: without qt6-base-dev the core's figures are made alone.
BENCH_DEBS := cmake ninja-build g++ libbenchmark-dev
BENCH_GUI ?= $(shell dpkg-query -W -f='$${Status}' qt6-base-dev 2>/dev/null | \
                     grep -q "install ok installed" && echo ON || echo OFF)
# Each fuzz target's runs per second, measured over this many seconds when clang-14 is there,
# in a session that starts from the seeds alone.
BENCH_FUZZ_SECONDS ?= 60
bench:
	@$(MAKE) --no-print-directory deps DEBS="$(BENCH_DEBS)"
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DRODIDA_BENCH=ON \
	  -DRODIDA_TESTS=OFF -DRODIDA_GUI=$(BENCH_GUI)
	cmake --build build-bench -j $(JOBS)
	@# The fuzz figures come even when the bench's own part has failed. A fuzz build or run that
	@# fails is told (its output was filtered away, and the bench ended with status 1 unexplained).
	@./bench/run.sh build-bench; status=$$?; \
	if command -v clang++-14 > /dev/null; then \
	  $(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(BENCH_FUZZ_SECONDS) \
	    FUZZ_CORPUS=build-fuzz/bench-corpus 2>&1 | grep '^fuzz target' || \
	  { echo "fuzz target: the fuzz build or run failed (make fuzz shows why)"; status=1; }; \
	else echo "fuzz target: needs clang-14 (make fuzz installs it and prints its runs per second)"; fi; \
	exit $$status

# Fuzzing needs clang (Debian's clang-14 and its runtime).
FUZZ_SECONDS ?= 120
fuzz: | deps
	@command -v clang++-14 >/dev/null || { SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  echo "Installing clang-14 for fuzzing"; $$SUDO apt-get install -y -qq clang-14 libclang-rt-14-dev; }
	CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DRODIDA_FUZZ=ON -DRODIDA_GUI=OFF -DRODIDA_TESTS=OFF
	cmake --build build-fuzz -j $(JOBS)
	./fuzz/run.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_CORPUS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(PACKAGE_BUILD) build-bench build-fuzz
