# Carrywise: the two everyday commands are `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)

.PHONY: deps configure build run test test-sanitize bench fuzz format-check clean

deps:
	@scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/app/carrywise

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

test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCARRYWISE_SANITIZE=ON -DCARRYWISE_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=$(SANITIZER_OPTIONS):abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j$(JOBS)

bench: build
	./$(BUILD)/bench/carrywise_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

# libFuzzer runs of every fuzz target, FUZZ_TIME seconds each, in a clang build of their
# own; new inputs gather in $(FUZZ_BUILD)/fuzz/corpus-<name>, the starting corpus stays untouched.
FUZZ_BUILD ?= build-fuzz
FUZZ_TIME  ?= 30
FUZZ_TARGETS := paramfile settings clubsfile

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DCARRYWISE_BENCH=OFF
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
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
