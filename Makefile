# The front door. `make play` and `make test` work on a fresh Debian or Ubuntu machine:
# both install what is missing, build, then play or test.
# CXX=clang++ builds into its own folder, so both compilers' builds can sit side by side.
ifneq ($(findstring clang,$(CXX)),)
BUILD      ?= build-clang
CMAKE_CC   := CC=clang
else
BUILD      ?= build
CMAKE_CC   :=
endif
SAN_BUILD  ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz harness runs, and how many run at once.
FUZZ_S     ?= 60
FUZZ_PAR   ?= 4
SOAK_MIN   ?= 10
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja
CTEST_ARGS ?= --output-on-failure -j $(JOBS) --timeout 300

.PHONY: deps build play test test-sanitize bench fuzz soak clean

deps:
	@scripts/install-deps

# The benchmark programs are built only for `make bench` (they link the whole game each).
$(BUILD)/build.ninja:
	$(CMAKE_CC) CXX="$(CXX)" cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DPB_BUILD_BENCH=OFF

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/physbox $(ARGS)

test: build
	cd $(BUILD) && ctest $(CTEST_ARGS)

$(SAN_BUILD)/build.ninja:
	cmake -S . -B $(SAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
	  -DCMAKE_C_FLAGS_DEBUG=-g1 -DPB_SANITIZE=ON -DPB_BUILD_BENCH=OFF

# The suite again under AddressSanitizer and UndefinedBehaviorSanitizer, with line tables only
# for debug information (reports keep file and line; the build is quicker). The scripted runs of
# the binary (script.*, window.*) run in `make test` only: under the sanitizers each boot takes
# tens of seconds, and the in-process game tests already drive the same paths there.
SAN_CTEST_ARGS ?= -E '^(script|window)\.'
test-sanitize: deps $(SAN_BUILD)/build.ninja
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest $(CTEST_ARGS) $(SAN_CTEST_ARGS)

bench: deps $(BUILD)/build.ninja
	cmake -S . -B $(BUILD) -DPB_BUILD_BENCH=ON > /dev/null
	cmake --build $(BUILD) -j $(JOBS)
	@scripts/run-bench $(BUILD)

$(FUZZ_BUILD)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPB_FUZZ=ON \
	  -DPB_BUILD_TESTS=OFF -DPB_BUILD_BENCH=OFF

# libFuzzer harnesses of the loaders and parsers (clang, ASan, UBSan), built lean (only what they
# link), then each run for FUZZ_S seconds; a crash fails with its reproducer in $(FUZZ_BUILD)/crashes/.
fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all
	FUZZ_S=$(FUZZ_S) FUZZ_PAR=$(FUZZ_PAR) scripts/run-fuzz $(FUZZ_BUILD)

# A long seeded play cycle over every sandbox map (SOAK_MIN game-minutes, release build).
soak: build
	SOAK_MIN=$(SOAK_MIN) scripts/soak $(BUILD)/physbox

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
