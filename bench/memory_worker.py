"""Peak memory of one compile, for every engine alike.

Run by bench/run.py in a child process with the allocation counter preloaded
(LD_PRELOAD) and PYTHONMALLOC=malloc, so the bytes that Python, C++ and Rust allocate
all pass through one malloc. Reads (template name, size, engine) triples as JSON from
standard input and writes the peak bytes held above the start of each call.
"""

import ctypes
import json
import os
import sys

from engines import LANGUAGE, compiler
from shapes import SHAPES
from templates import ALL

TEMPLATES = {template.name: template for template in ALL}


def peak_bytes(counter, call):
    call()  # first call: imports, caches and the peer's lazy set-up stay out
    start = counter.quarn_alloc_mark()
    result = call()
    peak = counter.quarn_alloc_peak()
    del result
    return peak - start


def source_of(kind, name, size, engine):
    if kind == "shape":
        return SHAPES[name](size)
    return TEMPLATES[name].sources(size)[LANGUAGE[engine]]


def main():
    counter = ctypes.CDLL(os.environ["QUARN_ALLOC_COUNTER"])
    counter.quarn_alloc_mark.restype = ctypes.c_longlong
    counter.quarn_alloc_peak.restype = ctypes.c_longlong
    results = []
    for kind, name, size, engine in json.load(sys.stdin):
        call = compiler(engine, source_of(kind, name, size, engine), accept_errors=kind == "shape")
        results.append(peak_bytes(counter, call))
    json.dump(results, sys.stdout)


if __name__ == "__main__":
    main()
