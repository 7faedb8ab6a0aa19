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

.PHONY: deps configure build run test bench check-content clean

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

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	./$(BUILD)/babycare --headless --check-content

bench: build
	./$(BUILD)/babycare_bench $(ARGS)

check-content: build
	./$(BUILD)/babycare --headless --check-content

clean:
	rm -rf build build-sanitize
