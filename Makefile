# Quorvane Desktop. `make run` and `make test` set up a fresh Debian 12 machine first.
BUILD ?= desktop/build
JOBS ?= $(shell nproc)

.PHONY: setup web native run test bench clean

setup:
	scripts/setup

web: setup
	cd web && npm run build --silent

native: web
	cmake -S desktop -B $(BUILD) -G Ninja >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: native
	$(BUILD)/quorvane

test: native
	scripts/test $(BUILD)

bench: native
	scripts/bench $(BUILD)

clean:
	rm -rf $(BUILD) dist
