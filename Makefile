# Quorvane Desktop. `make run` and `make test` set up a fresh Debian 12 machine first.
BUILD ?= desktop/build
JOBS ?= $(shell nproc)

.PHONY: setup web configure program native run layers test bench clean

setup:
	scripts/setup

# Rebuilds the front end only when its inputs changed; dist/ keeps its files otherwise.
web: setup
	scripts/build-web

# Ninja re-runs CMake by itself when a CMake file changed; configure only a new build folder.
# Make looks for the folder's build.ninja itself, so that a configured folder costs no shell.
configure: web
	@$(if $(wildcard $(BUILD)/build.ninja),,cmake -S desktop -B $(BUILD) -G Ninja >/dev/null)

# The program and its extraction helper, without the tests and benchmarks. Ninja is called
# itself: `cmake --build` would only start it, one more process on every run.
program: configure
	ninja -C $(BUILD) -j $(JOBS) quorvane quorvane-extract

native: configure
	ninja -C $(BUILD) -j $(JOBS)

run: program
	$(BUILD)/quorvane

# The folder order of desktop/src, in its includes and its links, checked on its own.
layers: setup
	scripts/check-layers $(BUILD)

# The order is checked before anything is built, so that a breach fails in seconds rather than
# after the compile: the build starts only once the check has passed, with `make -j` too.
test: layers
	@$(MAKE) --no-print-directory native
	scripts/test $(BUILD)

bench: native
	scripts/bench $(BUILD)

clean:
	rm -rf $(BUILD) dist web/node_modules/.build-stamp
