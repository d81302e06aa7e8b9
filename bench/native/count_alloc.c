/* Preloaded into the benchmark's memory worker (with PYTHONMALLOC=malloc, so that Python
 * objects come from malloc too): counts the bytes held through the malloc family and
 * their high-water mark, for every allocator in the process alike, native or Python.
 * The worker reads them through ctypes. */
#define _GNU_SOURCE
#include <errno.h>
#include <malloc.h>
#include <stdatomic.h>
#include <stddef.h>
#include <unistd.h>

extern void* __libc_malloc(size_t size);
extern void* __libc_calloc(size_t count, size_t size);
extern void* __libc_realloc(void* pointer, size_t size);
extern void* __libc_memalign(size_t alignment, size_t size);
extern void __libc_free(void* pointer);

static atomic_llong live_bytes;
static atomic_llong peak_bytes;

static void count_new(void* pointer) {
  if (!pointer) return;
  const long long now =
      atomic_fetch_add(&live_bytes, (long long)malloc_usable_size(pointer)) +
      (long long)malloc_usable_size(pointer);
  long long peak = atomic_load(&peak_bytes);
  while (now > peak && !atomic_compare_exchange_weak(&peak_bytes, &peak, now)) {
  }
}

static void count_gone(void* pointer) {
  if (pointer) atomic_fetch_sub(&live_bytes, (long long)malloc_usable_size(pointer));
}

void* malloc(size_t size) {
  void* pointer = __libc_malloc(size);
  count_new(pointer);
  return pointer;
}

void* calloc(size_t count, size_t size) {
  void* pointer = __libc_calloc(count, size);
  count_new(pointer);
  return pointer;
}

void* realloc(void* pointer, size_t size) {
  const long long before = pointer ? (long long)malloc_usable_size(pointer) : 0;
  void* moved = __libc_realloc(pointer, size);
  if (moved || size == 0) atomic_fetch_sub(&live_bytes, before);
  count_new(moved);
  return moved;
}

void free(void* pointer) {
  count_gone(pointer);
  __libc_free(pointer);
}

void* memalign(size_t alignment, size_t size) {
  void* pointer = __libc_memalign(alignment, size);
  count_new(pointer);
  return pointer;
}

void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

void* valloc(size_t size) { return memalign((size_t)sysconf(_SC_PAGESIZE), size); }

void* pvalloc(size_t size) {
  const size_t page = (size_t)sysconf(_SC_PAGESIZE);
  return memalign(page, (size + page - 1) / page * page);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
  void* pointer = memalign(alignment, size);
  if (!pointer) return ENOMEM;
  *out = pointer;
  return 0;
}

/* Starts a measurement: the high-water mark drops to what is held now, which it returns. */
long long quarn_alloc_mark(void) {
  const long long now = atomic_load(&live_bytes);
  atomic_store(&peak_bytes, now);
  return now;
}

long long quarn_alloc_peak(void) { return atomic_load(&peak_bytes); }
