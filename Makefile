# The two commands of the README: `make demo` and `make test`. Both install what is missing first.
SHELL := /bin/bash
NATIVE_BUILD := build/native
CLANG_BUILD := build/clang
PROGRAM := tesmar-dam-panel
CPP_SOURCES = $(shell git ls-files '*.cpp' '*.h')
# The web engine refuses to start as root without this; a normal user needs nothing.
export QTWEBENGINE_DISABLE_SANDBOX := 1

.PHONY: demo demo-terminal test dist package deps page native simulator format format-check \
        check-clang check-tidy clang-build-dir \
        test-native test-panel test-simulator test-windows test-blender-addon test-package \
        test-e2e bench soak

# Blender with the Tesmar DAM add-on and the panel from dist/, on the services simulator.
demo: dist
	node scripts/demo-blender.mjs

# The same without Blender: this terminal acts as the host.
demo-terminal: dist
	node scripts/demo-host.mjs

# The native build that runs the tests takes compiler warnings as errors, and keeps the setting for
# later builds (switching back would rebuild everything). A build that never ran the tests only
# shows warnings.
test: NATIVE_OPTIONS := -DDAMPANEL_WARNINGS_AS_ERRORS=ON
test: package
	@failed=""; \
	for suite in format-check check-clang check-tidy test-native test-windows test-panel test-simulator \
	    test-blender-addon test-package test-e2e; do \
	  echo "=== $$suite"; \
	  $(MAKE) --no-print-directory $$suite || failed="$$failed $$suite"; \
	done; \
	if [ -n "$$failed" ]; then echo "FAILED:$$failed"; exit 1; fi; \
	echo "All test suites passed."

# Fuzzing, the native tests under sanitizers and the kill runs: long, so not part of `make test`.
soak: dist
	./scripts/soak.sh

deps:
	./scripts/install-deps.sh

page: deps
	node scripts/build-page.mjs

native: page
	cmake -S . -B $(NATIVE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(NATIVE_OPTIONS) >/dev/null
	cmake --build $(NATIVE_BUILD) -j$$(nproc)

# The folder a host starts the program in: the program, logs/config.xml and the window icon; and
# the Blender add-on as the zip an artist installs.
dist: native
	rm -rf dist
	mkdir -p dist/logs dist/icon
	cp $(NATIVE_BUILD)/host/$(PROGRAM) dist/
	cp host/shipped/config.xml dist/logs/config.xml
	cp resources/plugin/icons/plugin@2x.png dist/icon/plugin_402x.png
	python3 scripts/pack-blender-addon.py dist/tesmar_dam.zip

# The Debian package an administrator installs: dist/tesmar-dam-panel_<version>_amd64.deb.
package: dist
	./scripts/build-deb.sh

simulator: deps
	node simulator/main.mjs

format: deps
	clang-format -i $(CPP_SOURCES)
	npx prettier --write --log-level warn .

format-check:
	clang-format --dry-run --Werror $(CPP_SOURCES)
	npx prettier --check --log-level warn .

# The native tree compiled with Clang, warnings as errors, not linked: code that only GCC accepts
# fails here. The resource collections (generated data, no code of ours) are left out.
check-clang: clang-build-dir
	ninja -C $(CLANG_BUILD) -k 0 -j$$(nproc) \
	  $$(ninja -C $(CLANG_BUILD) -t targets all | grep -oE '^[^:]+\.cpp\.o' | grep -v '/qrc_')

# clang-tidy (configured in .clang-tidy) over every source file of host/ that this system compiles,
# with the compile commands of the Clang build; any finding fails.
check-tidy: clang-build-dir
	run-clang-tidy -p $(CLANG_BUILD) -j$$(nproc) -quiet '^$(CURDIR)/host/' >$(CLANG_BUILD)/tidy.log 2>&1 \
	  || { grep -vE '^(clang-tidy|[0-9]+ warnings? generated|Suppressed|Use -header-filter)' $(CLANG_BUILD)/tidy.log; exit 1; }
	@echo "clang-tidy: no findings in host/"

clang-build-dir:
	cmake -S . -B $(CLANG_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DDAMPANEL_WARNINGS_AS_ERRORS=ON >/dev/null

test-native:
	cd $(NATIVE_BUILD) && ctest --output-on-failure

test-windows:
	./scripts/test-windows-platform.sh

test-panel:
	npx vitest run --config panel/vitest.config.mjs

test-simulator:
	npx vitest run --config simulator/vitest.config.mjs

# The Blender add-on's parts that run without Blender.
test-blender-addon:
	python3 -m unittest discover -s blender/tests -t blender

# What ships: the version's copies, and the Debian package (as root also installed and removed).
test-package:
	python3 -m unittest discover -s tests/package -t .

test-e2e:
	npx vitest run --config tests/e2e/vitest.config.mjs
