# The two commands for a fresh machine: `make play` and `make test`.
BUILD      ?= build
SAN_BUILD  ?= build-san
TSAN_BUILD ?= build-tsan
WEB_BUILD  ?= build-web
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: deps build web bench-web play test test-plain test-sanitize test-tsan bench bench-window format format-check clean

deps:
	bash scripts/install-deps.sh

# Tests that need a real window run under a virtual X server.
XVFB       := xvfb-run -a -s "-screen 0 1280x2000x24"

CONFIGURE_BUILD = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOLITAIRE_WERROR=ON \
                  -DSOLITAIRE_DISPLAY_TESTS=ON $(CMAKE_ARGS)

build: deps
	$(CONFIGURE_BUILD)
	cmake --build $(BUILD) -j$(JOBS)

# The web app's home-screen icons, drawn by the desktop build's app_icons tool.
.PHONY: web-icons
web-icons: deps
	$(CONFIGURE_BUILD)
	cmake --build $(BUILD) -j$(JOBS) --target web_icons

# The game for the browser: WebAssembly with Debian's emscripten, the page in $(WEB_BUILD)/site.
# Optimised for speed, not size: under -Os a throttled drag's median frame took 1.5 ms against 1.0 and
# the first frame 860 ms against 510, for 100 kB less of compressed download.
web: deps web-icons
	eval "$$(bash scripts/web-toolchain.sh $(WEB_BUILD))" && \
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DSOLITAIRE_WERROR=ON \
	        -DSOLITAIRE_WEB_ICON_DIR=$(CURDIR)/$(BUILD)/web-icons $(CMAKE_ARGS) && \
	cmake --build $(WEB_BUILD) -j$(JOBS)

play: build
	./$(BUILD)/solitaire $(ARGS)

test: format-check test-plain test-sanitize

# The browser tests (ctest's WebBrowser) play the page that `make web` builds.
test-plain: build web
	$(XVFB) ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# The same tests again under AddressSanitizer and UndefinedBehaviorSanitizer, with library assertions.
test-sanitize: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSOLITAIRE_WERROR=ON -DSOLITAIRE_SANITIZE=ON \
	      -DSOLITAIRE_ASSERTIONS=ON -DSOLITAIRE_BENCH=OFF \
	      -DSOLITAIRE_TEST_SERVERS_DIR=$(CURDIR)/$(BUILD)/test-servers $(CMAKE_ARGS)
	cmake --build $(SAN_BUILD) -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=0 ctest --test-dir $(SAN_BUILD) --output-on-failure -j$(JOBS)

# The account screen's start-up check ends on a worker thread: its tests again under ThreadSanitizer.
# Not part of `make test`: a third full build.
test-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSOLITAIRE_WERROR=ON -DSOLITAIRE_TSAN=ON \
	      -DSOLITAIRE_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(TSAN_BUILD) -j$(JOBS) --target solitaire_tests
	TSAN_OPTIONS="halt_on_error=1 $(TSAN_OPTIONS)" ./$(TSAN_BUILD)/tests/solitaire_tests --gtest_filter='Account*:HintKeeper*'

bench: build
	./$(BUILD)/bench/solitaire_bench

# The game's window beside a bare SDL2 window: first drawn frame, peak memory, idle and drag CPU.
# startprobe needs a black root window (-br) to tell the first drawn frame.
bench-window: build
	xvfb-run -a -s "-screen 0 1280x1024x24 -br" ./$(BUILD)/bench/solitaire_window_bench

# The browser build's numbers in headless chromium, beside a bare canvas page (bench/web/WebBench.js).
bench-web: web
	bash scripts/install-test-servers.sh $(WEB_BUILD)/web-tests scripts/web-tests
	node bench/web/WebBench.js --site $(WEB_BUILD)/site --modules $(WEB_BUILD)/web-tests/node_modules \
	     --fixtures tests/web

# The project's .clang-format over every C++ file: `make format` rewrites, `make format-check` lists
# the files that differ and fails.
CLANG_FORMAT ?= clang-format
FORMAT_FILES  = $(shell git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
                  'bench/*.cpp' 'bench/*.h' 'tools/*.cpp' 'tools/*.h')

format: deps
	$(CLANG_FORMAT) -i $(FORMAT_FILES)

format-check: deps
	@bad=$$(for f in $(FORMAT_FILES); do \
	          $(CLANG_FORMAT) --dry-run -Werror "$$f" >/dev/null 2>&1 || echo "$$f"; done); \
	if [ -n "$$bad" ]; then echo "Not formatted (run make format):"; echo "$$bad"; exit 1; fi

# The web build on http://127.0.0.1:8080/ (PORT=... for another), with the MIME types browsers insist on.
.PHONY: serve-web
PORT ?= 8080
serve-web:
	python3 scripts/serve-web.py --port $(PORT) $(WEB_BUILD)/site

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(TSAN_BUILD) $(WEB_BUILD)
