# Carrywise: the two everyday commands are `make run` and `make test`.
#
# Each command installs the packages of its own purpose (scripts/install-deps.sh) and builds in a
# folder of its own, so that switching between them never reconfigures or rebuilds the other:
#   build-run    the program and its help file, warnings shown but not fatal   (make run)
#   build        the program, the tests and fuzz replays, warnings are errors  (make test)
#   build-asan   the tests with AddressSanitizer and UndefinedBehaviorSanitizer (make test-sanitize)
#   build-bench  the program and the benchmarks                                (make bench)
#   build-fuzz   the fuzz targets, built with clang                            (make fuzz)
RUN_BUILD   ?= build-run
BUILD       ?= build
ASAN_BUILD  ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD  ?= build-fuzz
JOBS        ?= $(shell nproc)
# CI also builds the benchmarks with the tests, so that they keep compiling.
TEST_BENCH  ?= OFF

# What only the program needs: no test, benchmark or fuzz libraries at configure time.
PROGRAM_ONLY := -DCARRYWISE_TESTS=OFF -DCARRYWISE_BENCH=OFF -DCARRYWISE_FUZZ=OFF

.PHONY: program run build test test-sanitize bench fuzz format-check clean

program:
	@scripts/install-deps.sh run
	cmake -S . -B $(RUN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(PROGRAM_ONLY) \
	  -DCARRYWISE_WERROR=OFF
	cmake --build $(RUN_BUILD) -j$(JOBS) --target carrywise

run: program
	./$(RUN_BUILD)/app/carrywise

build:
	@scripts/install-deps.sh test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCARRYWISE_TESTS=ON \
	  -DCARRYWISE_FUZZ=ON -DCARRYWISE_BENCH=$(TEST_BENCH) -DCARRYWISE_WERROR=ON
	cmake --build $(BUILD) -j$(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

# The leak checker of GCC 12's sanitizer runtime (and of clang 14's) reads the ranges of
# glibc 2.36's dynamic TLS blocks from its own interception of __tls_get_addr, and with
# threads and libraries loaded at run time it can read a nonsense range at exit and crash
# ("Tracer caught signal 11") after every test passed. In the test programs that depends on
# which libraries Qt and the print system load, so a desktop's packages show it where a
# minimal machine does not; the probe test sanitizer_dynamic_tls shows it on any machine.
# Without the interception the leak check stays on for every test: glibc allocates those
# blocks with malloc, blocks held only through dynamic TLS still count as reached, and a
# block that nothing reaches is still reported (sanitizer_reports_leaks).
SANITIZER_OPTIONS := detect_leaks=1:intercept_tls_get_addr=0

test-sanitize:
	@scripts/install-deps.sh test
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCARRYWISE_SANITIZE=ON \
	  -DCARRYWISE_TESTS=ON -DCARRYWISE_FUZZ=ON -DCARRYWISE_BENCH=OFF -DCARRYWISE_WERROR=ON
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=$(SANITIZER_OPTIONS):abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j$(JOBS)

bench:
	@scripts/install-deps.sh bench
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCARRYWISE_TESTS=OFF \
	  -DCARRYWISE_FUZZ=OFF -DCARRYWISE_BENCH=ON -DCARRYWISE_WERROR=ON
	cmake --build $(BENCH_BUILD) -j$(JOBS) --target carrywise_bench
	./$(BENCH_BUILD)/bench/carrywise_bench --benchmark_repetitions=5 \
	  --benchmark_report_aggregates_only=true

# libFuzzer runs of every fuzz target, FUZZ_TIME seconds each, in a clang build of their
# own; new inputs gather in $(FUZZ_BUILD)/fuzz/corpus-<name>, the starting corpus stays untouched.
FUZZ_TIME  ?= 30
FUZZ_TARGETS := paramfile settings clubsfile

fuzz:
	@scripts/install-deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DCARRYWISE_TESTS=OFF -DCARRYWISE_FUZZ=ON \
	  -DCARRYWISE_BENCH=OFF -DCARRYWISE_WERROR=ON
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@set -e; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/fuzz/corpus-$$t; \
	  echo "== fuzz_$$t ($(FUZZ_TIME) s)"; \
	  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=$(SANITIZER_OPTIONS) \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  ./$(FUZZ_BUILD)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_TIME) -max_len=4096 \
	    -artifact_prefix=$(FUZZ_BUILD)/fuzz/ \
	    $(FUZZ_BUILD)/fuzz/corpus-$$t fuzz/corpus/$$t; \
	done

format-check:
	@scripts/install-deps.sh format
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf $(RUN_BUILD) $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
