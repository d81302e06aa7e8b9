"""Compile-time benchmark of quarnhtml against Jinja2, Mako and MiniJinja.

    pip install '.[bench]' && python bench/run.py

Prints, in one run:
1. per template (small, about 300 bytes, and large, about 50 KB), for each engine the
   time per compile, MB/s, the ratio of the peer's time to Quarn's and the peak memory
   of one call;
2. a scaling table: Quarn's time per byte from 1 KB to 4 MB for each shape of text;
3. the tree-sitter floor: the parses each compile makes, timed alone with one parser,
   and the ratio of the whole compile to them;
4. for each template, each peer's time over Quarn's, from the times of section 1.

The floor and the memory figures come from two small native helpers that the first run
builds with CMake under build/bench. `--short` is the quick setting that CI runs.
`--check` renders every template with every engine and compares the pages.
"""

import argparse
import html
import json
import os
import re
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from engines import ENGINES, LANGUAGE, ROOT, compiler, missing_peers, render  # noqa: E402
from shapes import SHAPES, SHORT_SIZES, SIZES  # noqa: E402
from templates import ALL, DATA, LAYOUTS, SHARED  # noqa: E402

SIZES_OF_TEMPLATES = ("small", "large")


# Timing ---------------------------------------------------------------------------


def seconds_per_call(call, budget):
    """Best time of one call: calls are batched until a batch lasts a fifth of the
    budget, then the fastest of five batches counts."""
    start = time.perf_counter()
    call()
    first = time.perf_counter() - start
    if first >= budget / 5:
        return min([first] + [_timed(call, 1) for _ in range(2)])
    calls = max(1, int(budget / 5 / max(first, 1e-7)))
    return min(_timed(call, calls) for _ in range(5)) / calls


def _timed(call, calls):
    start = time.perf_counter()
    for _ in range(calls):
        call()
    return time.perf_counter() - start


# Native helpers --------------------------------------------------------------------


def build_native(jobs):
    """Builds the floor tool and the allocation counter; returns their paths."""
    # Link the installed build's compiler when its build folder is still there, so the
    # floor measures the very compiler the timings call and nothing is built twice.
    found = subprocess.run(
        [sys.executable, str(ROOT / "tools" / "installed_build.py"), str(ROOT / "build")],
        capture_output=True, text=True, check=True, cwd="/",
    ).stdout.strip()
    build = ROOT / "build" / ("bench-linked" if found else "bench")
    configure = [
        "cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
        "-DQUARN_BUILD_BENCH=ON", "-DQUARN_BUILD_MODULE=OFF", "-DQUARN_BUILD_TESTS=OFF",
        f"-DQUARN_COMPILER_FROM={found}", f"-DPython_EXECUTABLE={sys.executable}",
        f"-DQUARN_WARNINGS_AS_ERRORS={os.environ.get('QUARN_WARNINGS_AS_ERRORS', 'OFF')}",
    ]
    if found or not (build / "CMakeCache.txt").exists():
        print("Building the benchmark's native helpers ...", flush=True)
        subprocess.run(configure, check=True, stdout=subprocess.DEVNULL)
    parallel = ["--parallel", str(jobs)] if jobs else []
    subprocess.run(
        ["cmake", "--build", str(build), *parallel, "--target",
         "quarn_bench_floor", "quarn_bench_alloc"],
        check=True, stdout=subprocess.DEVNULL,
    )
    return build / "quarn_bench_floor", build / "libquarn_bench_alloc.so"


def peak_memory(counter, measurements):
    """Peak bytes of one call for each (kind, name, size, engine), from the worker."""
    environment = dict(os.environ, LD_PRELOAD=str(counter), PYTHONMALLOC="malloc",
                       QUARN_ALLOC_COUNTER=str(counter))
    worker = Path(__file__).resolve().parent / "memory_worker.py"
    done = subprocess.run(
        [sys.executable, str(worker)], input=json.dumps(measurements), env=environment,
        capture_output=True, text=True, check=True,
    )
    return json.loads(done.stdout)


def floor_figures(tool, sources, budget):
    """For each name: parses, parsed bytes, ns per compile, ns per replay, early stop."""
    with tempfile.TemporaryDirectory() as folder:
        paths = []
        for name, source in sources.items():
            path = Path(folder) / name
            path.write_text(source, encoding="utf-8")
            paths.append(str(path))
        done = subprocess.run(
            [str(tool), str(budget)] + paths, capture_output=True, text=True, check=True
        )
    figures = {}
    for line in done.stdout.splitlines():
        path, parses, parsed, compile_ns, floor_ns, early = line.split("\t")
        figures[Path(path).name] = (
            int(parses), int(parsed), float(compile_ns), float(floor_ns), early == "1"
        )
    return figures


# Tables ----------------------------------------------------------------------------


def microseconds(seconds):
    return f"{seconds * 1e6:,.1f}"


def kilobytes(count):
    return "-" if count is None else f"{count / 1024:,.1f}"


def print_table(headers, rows):
    """Columns as wide as their widest cell; the first left-aligned, the rest right."""
    widths = [max(len(str(cell)) for cell in column) for column in zip(headers, *rows)]
    aligns = ["<"] + [">"] * (len(headers) - 1)

    def line(cells):
        return "  ".join(f"{str(cell):{align}{width}}" for cell, align, width in
                         zip(cells, aligns, widths)).rstrip()

    print(line(headers))
    print(line(["-" * width for width in widths]))
    for row in rows:
        print(line(row))


def compare_engines(engines, budget, counter):
    """Section 1; returns {(template, size, engine): seconds per call}."""
    times = {}
    for template in ALL:
        for size in SIZES_OF_TEMPLATES:
            sources = template.sources(size)
            for engine in engines:
                if LANGUAGE[engine] in sources:
                    call = compiler(engine, sources[LANGUAGE[engine]])
                    times[template.name, size, engine] = seconds_per_call(call, budget)
    memory = {}
    if counter:
        keys = list(times)
        measurements = [("template", name, size, engine) for name, size, engine in keys]
        memory = dict(zip(keys, peak_memory(counter, measurements)))

    print("1. Template source to something that can render (one call)")
    print("   peer/quarn: the peer's time over Quarn's, so above 1 means Quarn is faster\n")
    for template in ALL:
        for size in SIZES_OF_TEMPLATES:
            sources = template.sources(size)
            quarn = times[template.name, size, "quarn"]
            rows = []
            for engine in engines:
                key = template.name, size, engine
                if key not in times:
                    continue
                source = sources[LANGUAGE[engine]]
                rows.append([
                    engine, f"{len(source):,}", microseconds(times[key]),
                    f"{len(source.encode()) / times[key] / 1e6:,.1f}",
                    "-" if engine == "quarn" else f"{times[key] / quarn:,.2f}",
                    kilobytes(memory.get(key)),
                ])
            print(f"{template.name}, {size}")
            print_table(["engine", "bytes", "us/call", "MB/s", "peer/quarn", "peak KB"], rows)
            print()
    return times


def scaling(sizes, budget, limit, counter):
    """Section 2."""
    print("2. Scaling: Quarn's time per byte (ns/B) by text size")
    print(f"   a shape stops growing once one call takes over {limit:g} s\n")
    table = {}
    memory_jobs = []
    for shape, make in SHAPES.items():
        per_byte = []
        for size in sizes:
            if per_byte and per_byte[-1] is None:
                per_byte.append(None)
                continue
            source = make(size)
            call = compiler("quarn", source, accept_errors=True)
            start = time.perf_counter()
            call()
            if time.perf_counter() - start > limit:
                per_byte.append(None)
                continue
            per_byte.append(seconds_per_call(call, budget) / len(source.encode()) * 1e9)
        table[shape] = per_byte
        measured = [size for size, value in zip(sizes, per_byte) if value is not None]
        if measured:
            memory_jobs.append(("shape", shape, measured[-1], "quarn"))
    peaks = dict(zip((job[1] for job in memory_jobs),
                     peak_memory(counter, memory_jobs) if counter else []))
    rows = []
    for shape, per_byte in table.items():
        measured = [value for value in per_byte if value is not None]
        spread = f"{max(measured) / min(measured):.2f}" if measured else "-"
        largest = [size for size, value in zip(sizes, per_byte) if value is not None]
        peak = peaks.get(shape)
        memory = "-" if peak is None else f"{peak / len(SHAPES[shape](largest[-1]).encode()):.1f}"
        rows.append([shape] + ["stopped" if value is None else f"{value:,.1f}"
                               for value in per_byte] + [spread, memory])
    headers = ["shape"] + [_size_name(size) for size in sizes] + ["max/min", "peak/B"]
    print_table(headers, rows)
    print("   max/min: slowest over fastest time per byte; peak/B: peak memory of one call")
    print("   at the largest size measured, over the text's size\n")


def _size_name(size):
    return f"{size // (1024 * 1024)} MB" if size >= 1024 * 1024 else f"{size // 1024} KB"


def floor(tool, times, budget):
    """Section 3."""
    sources = {f"{template.name}.{size}": template.sources(size)["quarn"]
               for template in ALL for size in SIZES_OF_TEMPLATES}
    figures = floor_figures(tool, sources, budget)
    print("3. The tree-sitter floor: the parses each compile makes, timed alone")
    print("   compile: the whole compile in C++; transpile: the same through Python\n")
    rows = []
    for template in ALL:
        for size in SIZES_OF_TEMPLATES:
            parses, parsed, compile_ns, floor_ns, early = figures[f"{template.name}.{size}"]
            transpile_ns = times[template.name, size, "quarn"] * 1e9
            ratio = compile_ns / floor_ns if floor_ns else None
            rows.append([
                f"{template.name}, {size}", parses, f"{parsed:,}",
                f"{floor_ns / 1e3:,.1f}", f"{compile_ns / 1e3:,.1f}", f"{transpile_ns / 1e3:,.1f}",
                "-" if ratio is None else f"{ratio:.2f}",
                "-" if not floor_ns else f"{transpile_ns / floor_ns:.2f}",
                "yes" if early else "no",
            ])
    print_table(["template", "parses", "bytes", "floor us", "compile us", "transpile us",
                 "compile/floor", "transpile/floor", "early stop"], rows)
    print()


def peer_ratios(engines, times):
    """Section 4: each peer's time over Quarn's, template by template."""
    peers = [engine for engine in engines if engine != "quarn"]
    print("4. Each peer's time over Quarn's for one compile of the same template "
          "(section 1's times; above 1, Quarn is faster)\n")
    rows = []
    for template in ALL:
        for size in SIZES_OF_TEMPLATES:
            quarn = times[template.name, size, "quarn"]
            rows.append([f"{template.name}, {size}"] + [
                f"{times[template.name, size, peer] / quarn:,.2f}"
                if (template.name, size, peer) in times else "-"
                for peer in peers
            ])
    print_table(["template"] + [f"{peer}/quarn" for peer in peers], rows)


# Render check ----------------------------------------------------------------------


def normalized(page):
    """The page with insignificant whitespace removed (around tags and in runs) and
    character references resolved (MiniJinja escapes '/' too)."""
    page = re.sub(r"\s+", " ", page).strip()
    return html.unescape(re.sub(r"\s*(<[^>]*>)\s*", r"\1", page))


def check(engines):
    failures = 0
    for template, size in ((template, size) for template in SHARED for size in SIZES_OF_TEMPLATES):
        sources = template.sources(size)
        pages = {engine: normalized(render(engine, template.name, sources, LAYOUTS, DATA))
                 for engine in engines}
        differing = [engine for engine, page in pages.items() if page != pages["quarn"]]
        for engine in differing:
            print(f"{template.name}, {size}: {engine} differs from quarn\n  quarn: "
                  f"{pages['quarn']}\n  {engine}: {pages[engine]}")
        if not differing:
            print(f"{template.name}, {size}: the {len(pages)} engines render the same page")
        failures += len(differing)
    return failures


# Entry -----------------------------------------------------------------------------


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--short", action="store_true",
                        help="quick setting: short timings, sizes up to 16 KB")
    parser.add_argument("--check", action="store_true",
                        help="only render every template with every engine and compare")
    parser.add_argument("--jobs", type=int, default=None,
                        help="parallel jobs for building the native helpers (default: the "
                             "build tool's own, or CMAKE_BUILD_PARALLEL_LEVEL)")
    parser.add_argument("--no-native", action="store_true",
                        help="skip the floor and the memory figures (no CMake build)")
    arguments = parser.parse_args()

    missing = missing_peers()
    if missing:
        print(f"Missing peers: {', '.join(missing)} (pip install '.[bench]'); "
              "comparing with the others only.\n")
    engines = [engine for engine in ENGINES if engine not in missing]
    if arguments.check:
        sys.exit(1 if check(engines) else 0)

    budget = 0.05 if arguments.short else 0.5
    tool = counter = None
    if not arguments.no_native:
        tool, counter = build_native(arguments.jobs)
    times = compare_engines(engines, budget, counter)
    scaling(SHORT_SIZES if arguments.short else SIZES, budget,
            0.5 if arguments.short else 5.0, counter)
    if tool:
        floor(tool, times, budget)
    peer_ratios(engines, times)


if __name__ == "__main__":
    main()
