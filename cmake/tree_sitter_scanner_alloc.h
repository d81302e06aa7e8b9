/* Forced into the grammar's external scanner, which allocates its state with calloc
   and frees it with free: both go to the runtime's allocator instead. */
#include <stdlib.h>

#include "tree_sitter/alloc.h"

#define calloc ts_calloc
#define free ts_free
