# The two commands a fresh machine needs: `make run` and `make test`.
JOBS ?= $(shell nproc)
BUILD ?= build
SANITIZE ?= OFF
ARGS ?=
# The sanitizer pass is compiled with clang: it builds the sanitized tree in well under the
# time GCC takes (which the optimised pass keeps), and a second compiler reads the code too.
SANITIZER_CXX ?= clang++
# A test that runs longer than this many seconds has hung: it fails with its name. The longest
# takes about 17 s on two cores (the benchmark smoke run, which keeps its own limit).
TEST_TIMEOUT ?= 120

.PHONY: run test deps build build-debug bench fuzz format format-check clean

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTUMBLEWICK_SANITIZE=$(SANITIZE) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/tumblewick $(ARGS)

# Tests run twice: an optimised build, then a sanitizer (ASan + UBSan) build. Each phase's wall
# time is printed as it ends and all of them at the end.
TIMES := $(BUILD)/make-test-times.txt
PHASE := @scripts/phase $(TIMES)
CTEST := ctest --output-on-failure -j $(JOBS) --timeout $(TEST_TIMEOUT)
test: deps
	$(PHASE) --start
	$(PHASE) "format check" $(MAKE) --no-print-directory format-check
	$(PHASE) "configure" sh -c 'cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null'
	$(PHASE) "optimised build" cmake --build $(BUILD) -j $(JOBS)
	$(PHASE) "optimised tests" sh -c 'cd $(BUILD) && $(CTEST)'
	$(PHASE) "sanitizer configure" sh -c 'cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DTUMBLEWICK_SANITIZE=ON -DTUMBLEWICK_BENCH=OFF -DCMAKE_CXX_COMPILER=$(SANITIZER_CXX) >/dev/null'
	$(PHASE) "sanitizer build" cmake --build $(BUILD)-asan -j $(JOBS)
	$(PHASE) "sanitizer tests" sh -c 'cd $(BUILD)-asan && $(CTEST)'
	$(PHASE) --summary

bench: build
	./$(BUILD)/bench/tumblewick_bench $(ARGS)

# libFuzzer targets (clang, ASan + UBSan) into build-fuzz/fuzz/; README says how to run them.
fuzz: deps
	@cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DTUMBLEWICK_SANITIZE=ON -DTUMBLEWICK_FUZZ=ON -DTUMBLEWICK_TESTS=OFF -DTUMBLEWICK_BENCH=OFF >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_save_decoder fuzz_save_text fuzz_meta_save fuzz_template fuzz_script fuzz_chat_line

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

# Fails, naming each file and line, when a tracked C++ file is not as `make format` leaves it.
format-check:
	@git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD) $(BUILD)-asan
