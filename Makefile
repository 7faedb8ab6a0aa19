# The two set-up commands: `make run` plays the game, `make test` builds and runs the tests.
# Both install the Debian packages in deps/debian.txt first (when any is missing).

BUILD ?= build
SANITIZE ?= 0
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

ifeq ($(SANITIZE),1)
  BUILD := $(BUILD)-sanitize
  CMAKE_FLAGS += -DBABYCARE_SANITIZE=ON
endif

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test bench check-content check-format format clean

deps:
	@missing=$$(for p in $$(grep -v '^\s*#' deps/debian.txt); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing: $$missing"; \
	    $(SUDO) apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/babycare $(ARGS)

# Fails when .clang-format would change any source file; `make format` rewrites them.
SOURCES = { git ls-files --cached --others --exclude-standard -- 'src/*.[ch]pp' 'tests/*.[ch]pp' 'bench/*.[ch]pp' 2>/dev/null || find src tests bench -name '*.[ch]pp'; }

check-format: deps
	@bad=$$($(SOURCES) | xargs clang-format --dry-run 2>&1 | grep -o '^[^:]*:[0-9]*:[0-9]*: warning' | cut -d: -f1 | sort -u); \
	if [ -n "$$bad" ]; then echo "These files need clang-format (run 'make format'):"; echo "$$bad"; exit 1; fi

format:
	@$(SOURCES) | xargs clang-format -i

test: check-format build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	./$(BUILD)/babycare --headless --check-content

# Interleaved repetitions, so every ratio comes with its spread across rounds.
BENCH_ARGS ?= --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
bench: build
	./$(BUILD)/babycare_bench $(BENCH_ARGS) $(ARGS)

check-content: build
	./$(BUILD)/babycare --headless --check-content

clean:
	rm -rf build build-sanitize
